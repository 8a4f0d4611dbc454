#pragma once

// The window layer's base of the text documents (the script, the plain
// text and the rich text): a core document held by the platform document
// that keeps its file, saved as the program's XML document. It holds the
// save sequence they share: in place when the document may be, else
// through the save dialog with the XML format; the safe save of the base
// (a failed save keeps the old file), then the file becomes the
// document's, its name the title, and the dated backup copy is made while
// backups are on.

#include <memory>
#include <string>

#include "QPDocument.h"

class QPTxDocument : public QPDocument {
public:
    ~QPTxDocument() override;

    // Saves into the document's own file when it may and the document is
    // not read-only, else asks for a name; answers whether the document
    // was saved.
    bool SaveDocument();
    // Asks for a file name (the save dialog) and saves there; answers
    // whether the document was saved.
    bool SaveAsPrompt() override;
    // Saves into the file at the path, which becomes the document's file
    // and gives the title; then the backup copy.
    bool SaveToPath(const std::string& path);
    // Writes the core document as the program's XML document.
    void WriteDocument(QMFile& file) override;

protected:
    explicit QPTxDocument(std::unique_ptr<QMDocument> document);

    // The name the save dialog proposes.
    virtual std::string ProposedSaveName() const { return GetTitle(); }
    // What the writer is told when the XML format is not available.
    virtual std::string CannotSaveMessage() const {
        return "This document cannot be saved: the document format is not available";
    }
};
