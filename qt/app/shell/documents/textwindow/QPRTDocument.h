#pragma once

// The window layer's rich text document: a core rich text document
// (QMRTDocument) held by the platform document that keeps its file. It
// opens the program's XML text documents (.qmx, "DocumentType" "Text")
// and the binary form of a rich text (kind 2), and saves back in the form
// it was opened from: XML for an XML file or a new document, the binary
// form for a binary one. Save As always writes XML, the program's own
// format, and the document keeps that form from then on.

#include <memory>
#include <string>

#include "QPTxDocument.h"

class QMRTDocument;
class QMRTText;

class QPRTDocument : public QPTxDocument {
public:
    // A new, empty rich text on pages.
    QPRTDocument();
    // Over a rich text that another document owns and stores (a script's
    // title page).
    explicit QPRTDocument(std::shared_ptr<QMRTText> shared);
    ~QPRTDocument() override;

    QMRTDocument& GetRTDocument() const;
    // Why the last open failed; empty after a successful one.
    const std::string& GetOpenProblem() const { return fOpenProblem; }
    // Whether the file holds a rich text this program opens, in either
    // form; false for a script, for anything else and for a missing file.
    static bool IsRichTextFile(const std::string& path);

    // Save As writes XML; the binary form is kept when it does not save.
    bool SaveAsPrompt() override;
    // The binary form for a document opened from one, else XML.
    void WriteDocument(QMFile& file) override;
    std::string WriteToBytes() const override;

    bool IsBinaryForm() const { return fBinary; }

protected:
    // The text documents' export list.
    QMSaveAsFormatList GetSaveAsExports() const override;
    // As SaveAsPrompt: XML from then on.
    bool SaveAsToPath(const std::string& path) override;
    bool OpenFile(const QMFile& file) override;
    // A template read from its file keeps no path: it is a new document.
    void SetPathName(const std::string& path) override;

private:
    bool OpenXML(const QMFile& file);
    // Pages on, as the window shows them; the document follows the
    // changes of its text.
    void PrepareDisplay();

    std::string fOpenProblem;
    bool fBinary = false;
};

namespace QPRTDocumentTexts {
inline constexpr const char* kNotARichText = "it is neither a text document nor a readable XML document";
}  // namespace QPRTDocumentTexts
