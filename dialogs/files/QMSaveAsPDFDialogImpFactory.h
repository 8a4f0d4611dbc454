#pragma once

// Creates the dialogs that save a document as PDF: the platform asks for
// the PDF file (for a script, also whether its title page goes first) and
// writes it. Held program-wide; the window layer registers its dialogs.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"

class QMDocument;

// One save-as-PDF dialog, made for one use.
class QMSaveAsPDFDialogImp {
public:
    virtual ~QMSaveAsPDFDialogImp() = default;
    // Shows the dialog; true when the writer chose a file and the PDF was
    // written.
    virtual bool Run() = 0;
};

class QMSaveAsPDFDialogImpFactory : public QMAbstractSingleton<QMSaveAsPDFDialogImpFactory> {
public:
    // `document` outlives the dialog; an empty title shows the dialog's
    // own; the file name starts as `defaultName`. Null where the program
    // has no such dialog.
    virtual std::unique_ptr<QMSaveAsPDFDialogImp> CreateScriptPDFDialog(QMDocument&, const std::string& /*title*/,
                                                                        const std::string& /*defaultName*/) {
        return nullptr;
    }
    virtual std::unique_ptr<QMSaveAsPDFDialogImp> CreateTextPDFDialog(QMDocument&, const std::string& /*title*/,
                                                                      const std::string& /*defaultName*/) {
        return nullptr;
    }
};

// Registered while the program has no such dialog.
class QMNullSaveAsPDFDialogImpFactory : public QMSaveAsPDFDialogImpFactory {};
