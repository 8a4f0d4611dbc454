/*
 * Forwards the folder question to the platform dialog that the bound factory made, and turns its
 * integer result into a cancelled flag; a missing dialog counts as cancelled.
 */
#include "QMChooseDirectoryDialog.h"

#include "QMDialogFactory.h"

QMChooseDirectoryDialog::QMChooseDirectoryDialog(const QMDirectory& start, const std::string& prompt) {
    if (QMDialogFactory* factory = QMDialogFactory::Instance())
        fImp = factory->CreateChooseDirectoryDialog(start, prompt);
}

QMChooseDirectoryDialog::~QMChooseDirectoryDialog() = default;

bool QMChooseDirectoryDialog::Run() { return !fImp || fImp->Run() != 0; }

QMDirectory& QMChooseDirectoryDialog::GetDirectory(QMDirectory& target) {
    return fImp ? fImp->GetDirectory(target) : target;
}
