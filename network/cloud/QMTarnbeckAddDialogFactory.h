#pragma once

// Shows the dialog that adds a document to the cloud service as a new
// project: the window layer's factory makes the window over the model
// below; the command that opens it says what Add does. Held program-wide.

#include <functional>
#include <string>
#include <utility>

#include "QMAbstractSingleton.h"

class QMDocument;

// The add-project dialog's model: the title it opens with, and what Add
// does with the texts the window hands it.
class QMTarnbeckAddDialog {
public:
    // What Add does with the file name (the project title and ".qmx"), the
    // draft name and the comment: the command that opened the dialog sends
    // the request.
    using Add = std::function<void(const std::string& fileName, const std::string& draftName,
                                   const std::string& comment)>;
    QMTarnbeckAddDialog(const QMDocument& document, Add add);

    // The document's name without its extension.
    const std::string& GetInitialProjectTitle() const { return fInitialTitle; }
    // Sends the request; false for an invalid title, after an alert that
    // says why: the dialog stays, with the title selected for retyping.
    bool OnAdd(const std::string& title, const std::string& draftName, const std::string& comment) const;

private:
    std::string fInitialTitle;
    Add fAdd;
};

// True when the title is empty or holds one of * : . " < ? > \ | /
bool IsProjectTitleInvalid(const std::string& title);

class QMTarnbeckAddDialogFactory : public QMAbstractSingleton<QMTarnbeckAddDialogFactory> {
public:
    // Runs the dialog modally with the draft name and comment filled in.
    virtual void ShowAddDialogWithTexts(QMDocument& document, const std::string& draftName, const std::string& comment,
                                        QMTarnbeckAddDialog::Add add) {
        (void)document, (void)draftName, (void)comment, (void)add;
    }
};

// Registered while the program has no such dialog.
class QMNullTarnbeckAddDialogFactory : public QMTarnbeckAddDialogFactory {};
