#include "QMTarnbeckAddDialogFactory.h"

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"
#include "QMStringUtilities.h"

bool IsProjectTitleInvalid(const std::string& title) {
    return title.empty() || title.find_first_of("*:.\"<?>\\|/") != std::string::npos;
}

void QMTarnbeckAddDialog::Initialize() {
    SetProjectTitle(StripExtension(fDocument.GetDisplayName()));
    SelectProjectTitle();
}

bool QMTarnbeckAddDialog::IsTitleInvalid() const { return IsProjectTitleInvalid(GetProjectTitle()); }

bool QMTarnbeckAddDialog::OnAdd() {
    if (IsTitleInvalid()) {
        ShowAlert("Invalid Project Title",
                  "Title cannot be empty or contain any of the characters:\n * : . \" < ? > \\ | /",
                  kQMAlertButtonsOK, ErrorDialogType());
        SelectProjectTitle();
        return false;
    }
    if (fAdd) fAdd(GetProjectTitle() + ".qmx", GetDraftName(), GetComment());
    return true;
}
