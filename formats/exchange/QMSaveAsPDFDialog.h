#pragma once

// File > Save As PDF: the dialog that asks for the PDF file and writes the
// whole document into it (QMSaveAsPDFDialogImpFactory makes the platform's
// dialog). The PDF takes every page whatever the last printout chose: the
// print options and the script's page range are cleared while the dialog
// runs and put back afterwards, also when the save fails. For a script the
// dialog asks whether the title page goes first; the answer is kept in the
// preference "Include title page in PDF" (on when missing).

#include <memory>
#include <string>

class QMDocument;
class QMSPDocument;
class QMSaveAsPDFDialogImp;

class QMSaveAsPDFDialog {
public:
    virtual ~QMSaveAsPDFDialog();
    QMSaveAsPDFDialog(const QMSaveAsPDFDialog&) = delete;
    QMSaveAsPDFDialog& operator=(const QMSaveAsPDFDialog&) = delete;

    // True when the writer saved; false when they cancelled or the program
    // has no such dialog.
    virtual bool Run();

    static bool GetIncludeTitlePage();
    static void SetIncludeTitlePage(bool include);

protected:
    QMSaveAsPDFDialog(QMDocument& document, std::unique_ptr<QMSaveAsPDFDialogImp> imp);

private:
    QMDocument& fDocument;
    std::shared_ptr<QMSaveAsPDFDialogImp> fImp;
};

class QMSaveScriptAsPDFDialog : public QMSaveAsPDFDialog {
public:
    QMSaveScriptAsPDFDialog(QMSPDocument& document, const std::string& defaultName);
};

class QMSaveTextAsPDFDialog : public QMSaveAsPDFDialog {
public:
    QMSaveTextAsPDFDialog(QMDocument& document, const std::string& defaultName);
};

// The document's Save As PDF: the script or text dialog, whichever fits,
// with the name of the document's file (without its extension) to start
// from; answers whether the writer saved.
bool QMSaveDocumentAsPDF(QMDocument& document);
