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

class QMTarnbeckSaveWithCommentDialogFactory : public QMAbstractSingleton<QMTarnbeckSaveWithCommentDialogFactory> {
public:
    // Runs the dialog modally with the comment and the draft name filled in;
    // its OK hands the texts to the delegate. Nothing while the program has
    // no such dialog.
    virtual void RunDialog(std::shared_ptr<QMSaveWithCommentDlgDelegate> delegate, const std::string& comment,
                           const std::string& draftName);
};

// Registered while the program has no such dialog.
class QMNullTarnbeckSaveWithCommentDialogFactory : public QMTarnbeckSaveWithCommentDialogFactory {};
