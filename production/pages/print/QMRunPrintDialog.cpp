/*
 * Creates the document's print dialog and runs it on a local copy of the spec, since RunDialog
 * cannot take the const one.
 */
#include "QMRunPrintDialog.h"

#include <memory>

#include "QMCommonDialogFactory.h"
#include "QMPrintDialog.h"
#include "QMPrintSpec.h"

bool QMRunPrintDialog(QMDocument* document, const QMPrintSpec& spec) {
    QMCommonDialogFactory* factory = QMCommonDialogFactory::Instance();
    if (!factory) return false;
    const std::unique_ptr<QMPrintDialog> dialog = factory->CreatePrintDialog(document);
    QMPrintSpec shared = spec;
    return dialog && dialog->RunDialog(shared);
}
