/*
 * Passes a job's status text and its cancel queries on to a dialog that may be null.
 */
#include "QMIndeterminateProgressScope.h"

#include "QMDialogFactory.h"
#include "QMProgressDialog.h"

QMIndeterminateProgressScope::QMIndeterminateProgressScope(const std::string& text, const std::string& caption) {
    // The factory takes the caption first, this constructor the text; both are strings, so a swap
    // would still compile.
    if (QMDialogFactory* factory = QMDialogFactory::Instance())
        fDialog = factory->CreateIndeterminateProgressDialog(caption, text);
}

// Defined here, where the dialog's type is complete, as unique_ptr needs it to delete the dialog.
QMIndeterminateProgressScope::~QMIndeterminateProgressScope() = default;

void QMIndeterminateProgressScope::SetStatusText(const std::string& text) {
    if (fDialog) fDialog->SetStatusText(text);
}

bool QMIndeterminateProgressScope::IsCancelRequested() { return fDialog && fDialog->IsCancelRequested(); }
