/*
 * Checks a project title before the texts go to the caller's function: a bad title raises an alert
 * and returns false, while a good one goes on as a file name with .qmx added.
 */
#include "QMTarnbeckAddDialogFactory.h"

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"
#include "QMStringUtilities.h"

bool IsProjectTitleInvalid(const std::string& title) {
    return title.empty() || title.find_first_of("*:.\"<?>\\|/") != std::string::npos;
}

QMTarnbeckAddDialog::QMTarnbeckAddDialog(const QMDocument& document, Add add)
    : fInitialTitle(StripExtension(document.GetDisplayName())), fAdd(std::move(add)) {}

bool QMTarnbeckAddDialog::OnAdd(const std::string& title, const std::string& draftName,
                                const std::string& comment) const {
    if (IsProjectTitleInvalid(title)) {
        ShowAlert("Invalid Project Title",
                  "Title cannot be empty or contain any of the characters:\n * : . \" < ? > \\ | /",
                  kQMAlertButtonsOK, ErrorDialogType());
        return false;
    }
    // An empty function is skipped, and the answer is still true.
    if (fAdd) fAdd(title + ".qmx", draftName, comment);
    return true;
}
