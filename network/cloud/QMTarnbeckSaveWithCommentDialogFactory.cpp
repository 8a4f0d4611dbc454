#include "QMTarnbeckSaveWithCommentDialogFactory.h"

void QMSaveWithCommentDlg::Commit() {
    if (fDelegate) fDelegate->Commit(GetComment(), GetDraftName());
}

std::unique_ptr<QMSaveWithCommentDlg> QMTarnbeckSaveWithCommentDialogFactory::CreateDialog(
    std::shared_ptr<QMSaveWithCommentDlgDelegate>) {
    return nullptr;
}
