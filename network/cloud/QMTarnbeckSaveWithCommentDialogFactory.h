#pragma once

// Makes the dialog that asks for a draft name and a comment: before a save
// to the cloud, before an older version becomes the current draft, and to
// edit a version's draft name and comment. Held program-wide.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMTarnbeckVersion.h"

class QMDocument;
class QMSaveWithCommentDlg;

class QMTarnbeckSaveWithCommentDialogFactory : public QMAbstractSingleton<QMTarnbeckSaveWithCommentDialogFactory> {
public:
    // Null while the program has no such dialog.
    virtual std::unique_ptr<QMSaveWithCommentDlg> CreateSaveDialog(QMDocument& document);
    virtual std::unique_ptr<QMSaveWithCommentDlg> CreateRollbackDialog(const std::string& fileName,
                                                                       const QMTarnbeckVersion& version);
    virtual std::unique_ptr<QMSaveWithCommentDlg> CreateModifyCommentDialog(const std::string& fileName,
                                                                            const QMTarnbeckVersion& version);
};

// Registered while the program has no such dialog.
class QMNullTarnbeckSaveWithCommentDialogFactory : public QMTarnbeckSaveWithCommentDialogFactory {};
