#pragma once

// Shows the dialog that adds a document to the cloud service as a new
// project: the window layer's factory makes the window around the model
// below; the command that opens it says what Add does. Held program-wide.

#include <functional>
#include <string>
#include <utility>

#include "QMAbstractSingleton.h"

class QMDocument;

// The add-project dialog's model. The window implements the texts.
class QMTarnbeckAddDialog {
public:
    // What Add does with the file name (the project title and ".qmx"), the
    // draft name and the comment: the command that opened the dialog sends
    // the request.
    using Add = std::function<void(const std::string& fileName, const std::string& draftName,
                                   const std::string& comment)>;
    QMTarnbeckAddDialog(QMDocument& document, Add add) : fDocument(document), fAdd(std::move(add)) {}
    virtual ~QMTarnbeckAddDialog() = default;

    virtual bool DoModal() = 0;
    virtual void SetProjectTitle(const std::string& title) = 0;
    virtual std::string GetProjectTitle() const = 0;
    virtual std::string GetDraftName() const = 0;
    virtual std::string GetComment() const = 0;
    virtual void SelectProjectTitle() = 0;

    void Initialize();
    bool IsTitleInvalid() const;
    // Sends the request; false (the dialog stays) for an invalid title.
    bool OnAdd();

protected:
    QMDocument& fDocument;

private:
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
