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

#include "QMSaveAsFormat.h"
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
    // File > Save As: the dialog offers the document's own format first,
    // then the formats it exports to (GetSaveAsExports). The own format
    // saves as SaveAsPrompt does; an export writes the file and the
    // document keeps its own file, title and unsaved changes, so the
    // answer is then false (the document itself was not saved).
    bool SaveAsCommand();
    // Saves into the file at the path, which becomes the document's file
    // and gives the title; then the backup copy.
    bool SaveToPath(const std::string& path);
    // Writes the core document as the program's XML document.
    void WriteDocument(QMFile& file) override;
    std::string WriteToBytes() const override;

    // The foreign file a new document was converted from (an import); it
    // is not the document's file, but the name and folder that Save As
    // proposes come from it.
    void SetConvertedFrom(const std::string& path) { fConvertedFrom = path; }
    const std::string& GetConvertedFrom() const { return fConvertedFrom; }
    // The folder of the document's file, else of the file it was converted
    // from; empty for a new document.
    std::string GetFolder() const;

protected:
    explicit QPTxDocument(std::unique_ptr<QMDocument> document);

    // The document's Save (the autosave's among them) saves as Ctrl+S
    // does: the title and the backup copy follow.
    bool SaveInPlace(std::string path) override { return SaveToPath(path); }

    // The exports File > Save As offers besides the document's own format;
    // none by default.
    virtual QMSaveAsFormatList GetSaveAsExports() const { return {}; }
    // Saves in the own format into the path chosen in Save As.
    virtual bool SaveAsToPath(const std::string& path) { return SaveToPath(path); }

    // The name the save dialog proposes, with the folder it starts in: the
    // document's file without its extension; for a document converted from
    // another file, that file's name in its folder; for a new one, its
    // title in the documents folder.
    virtual std::string ProposedSaveName() const;
    // What the writer is told when the XML format is not available.
    virtual std::string CannotSaveMessage() const {
        return "This document cannot be saved: the document format is not available";
    }

private:
    std::string fConvertedFrom;
};
