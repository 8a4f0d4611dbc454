/*
 * Passes a command's title, enabled state and mark straight on to the QAction that shows it, and
 * keeps the command identifier in the action's data, from which the menu and shortcut code reads
 * it back.
 */
#include "QPCommandUIObject.h"

#include <QAction>
#include <QVariant>

#include "QMApp.h"
#include "QMCommandIDs.h"
#include "QMStringUtilities.h"
#include "QPConvert.h"

namespace {

bool IsRibbonShown() {
    const QMApp* app = QMApp::GetApp();
    // Without an application object the classic form is used.
    return app && app->IsRibbonInterface();
}

}  // namespace

void QPCommandUIObject::SetText(const std::string& text) {
    std::string shown = text;
    if (IsRibbonShown()) {
        shown = RemoveCharacter(shown, '&');
    } else if (GetCommandId() == QMCommandIDs::kRedo) {
        // Only text for the shortcut column; it binds no key.
        shown += "\tCtrl+Y";
    } else if (GetCommandId() == QMCommandIDs::kUndo) {
        shown += "\tCtrl+Z";
    }
    fAction.setText(QPToQString(shown));
}

void QPCommandUIObject::Enable(bool enabled) { fAction.setEnabled(enabled); }

void QPCommandUIObject::SetCheck(bool checked) {
    fAction.setCheckable(true);
    fAction.setChecked(checked);
}

void QPCommandUIObject::SetRadio(bool on) {
    fAction.setCheckable(true);
    fAction.setChecked(on);
}

// An action whose data was never set answers 0.
int32_t QPCommandUIObject::CommandIdOf(const QAction& action) { return action.data().toInt(); }

void QPCommandUIObject::SetCommandId(QAction& action, int32_t commandID) { action.setData(QVariant(commandID)); }
