#pragma once

// The dialog that asks for a draft name and a comment: before a save to the
// cloud, before an older version becomes the current draft, and to edit a
// version's draft name and comment. What its OK does is the delegate's,
// which the command that opens the dialog hands to the factory; the window
// layer's factory makes the window around it. Held program-wide.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"

// What the dialog's OK does, and the texts it shows for it.
class QMSaveWithCommentDlgDelegate {
public:
    virtual ~QMSaveWithCommentDlgDelegate() = default;
    virtual void Commit(const std::string& comment, const std::string& draftName) = 0;
    virtual std::string GetCaption() const = 0;
    virtual std::string GetOKText() const = 0;
};

// The comment dialog's model; the window implements the texts.
class QMSaveWithCommentDlg {
public:
    explicit QMSaveWithCommentDlg(std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate)
        : fDelegate(std::move(delegate)) {}
    virtual ~QMSaveWithCommentDlg() = default;
    QMSaveWithCommentDlg(const QMSaveWithCommentDlg&) = delete;
    QMSaveWithCommentDlg& operator=(const QMSaveWithCommentDlg&) = delete;

    // Hands the texts to the delegate.
    virtual void Commit();
    virtual bool RunModal() = 0;
    virtual std::string GetComment() const = 0;
    virtual void SetComment(const std::string& comment) { fPresetComment = comment; }
    virtual std::string GetDraftName() const = 0;
    virtual void SetDraftName(const std::string& draftName) { fPresetDraftName = draftName; }
    QMSaveWithCommentDlgDelegate* GetDelegate() const { return fDelegate.get(); }

protected:
    std::string fPresetComment;
    std::string fPresetDraftName;

private:
    std::shared_ptr<QMSaveWithCommentDlgDelegate> fDelegate;
};

class QMTarnbeckSaveWithCommentDialogFactory : public QMAbstractSingleton<QMTarnbeckSaveWithCommentDialogFactory> {
public:
    // The dialog whose OK commits through the delegate; null while the
    // program has no such dialog.
    virtual std::unique_ptr<QMSaveWithCommentDlg> CreateDialog(std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate);
};

// Registered while the program has no such dialog.
class QMNullTarnbeckSaveWithCommentDialogFactory : public QMTarnbeckSaveWithCommentDialogFactory {};
