/*
 * Lets the page layout dialog run on an editable document; Execute repeats the check that greys
 * the menu item, so a direct call cannot bypass it.
 */
#include "QMRTPageLayoutCommand.h"

#include "QMCommandUIObject.h"
#include "QMDocument.h"

bool QMPageLayoutCommand::IsEnabled() { return !fDocument.IsReadOnly(); }

bool QMPageLayoutCommand::Execute() {
    QMPageLayoutDialogFactory* dialogs = QMPageLayoutDialogFactory::Instance();
    if (!dialogs || !IsEnabled()) return false;
    if (dialogs->RunPageLayoutDialog(fDocument)) fDocument.SetModified(true);
    return true;
}

bool QMPageLayoutCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(IsEnabled());
    return true;
}
