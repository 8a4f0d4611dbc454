/*
 * Turns a command identifier into a command for one text pane, trying the most specific source
 * first. A script pane looks at its own paste, then its own table, and then falls back on the
 * general pane factory with its separate table. The read-only path filters view and editing
 * commands before it joins the same chain.
 */
#include "QMPaneCommandFactories.h"

#include "QMClipboardCommands.h"
#include "QMCommandIDs.h"
#include "QMDisabledCommand.h"
#include "QMTextPane.h"

namespace {

bool IsViewCommand(int32_t id) {
    return id == QMCommandIDs::kSpeedView || id == QMCommandIDs::kPageView || id == QMCommandIDs::kNormalView;
}

// What a read-only script must not do: change its text.
bool IsEditingCommand(int32_t id) {
    switch (id) {
        case QMCommandIDs::kCut:
        case QMCommandIDs::kCopy:
        case QMCommandIDs::kPaste:
        case QMCommandIDs::kErase:
        case QMCommandIDs::kDualDialogue:
        case QMCommandIDs::kInsertNonSpeakingCharacter: return true;
        default: return false;
    }
}

}  // namespace

QMCommandTable& QMTextPaneCommandFactoryImp::Table() {
    static QMCommandTable table;
    return table;
}

QMCommand QMTextPaneCommandFactoryImp::CreateCommand(int32_t commandID, QMTextPane& pane) {
    QMTextInterface* text = pane.GetTextInterface();
    switch (commandID) {
        case QMCommandIDs::kCut: return QMCommand(new QMCutCommand(text));
        case QMCommandIDs::kCopy: return QMCommand(new QMCopyCommand(text));
        case QMCommandIDs::kPaste: return QMCommand(new QMPasteCommand(text));
        case QMCommandIDs::kErase: return QMCommand(new QMClearCommand(text));
        case QMCommandIDs::kSelectAll: return QMCommand(new QMSelectAllCommand(text));
        // The table is reached only for identifiers without a case above, so a maker added for Cut
        // or Select All here is not used.
        default: return Table().Make(commandID, &pane);
    }
}

QMCommandTable& QMScriptPaneCommandFactory::Table() {
    static QMCommandTable table;
    return table;
}

QMCommandTable& QMScriptPaneCommandFactory::ReadOnlyTable() {
    static QMCommandTable table;
    return table;
}

QMCommand QMScriptPaneCommandFactory::CreateCommand(int32_t commandID, QMTextPane& pane) {
    if (commandID == QMCommandIDs::kPaste) return QMCommand(new QMScriptPasteCommand(pane.GetTextInterface()));
    // Contains is asked first because an empty answer from Make would end the search before the
    // general factory had its turn.
    if (Table().Contains(commandID)) return Table().Make(commandID, &pane);
    return QMTextPaneCommandFactoryImp::CreateCommand(commandID, pane);
}

QMCommand QMScriptPaneCommandFactory::CreateReadOnlyCommand(int32_t commandID, QMTextPane& pane) {
    if (IsViewCommand(commandID)) {
        if (ReadOnlyTable().Contains(commandID)) return ReadOnlyTable().Make(commandID, &pane);
        return QMCommand(new QMDisabledCommand);
    }
    if (IsEditingCommand(commandID)) return QMCommand(new QMDisabledCommand);
    // The qualified name switches off virtual dispatch. QMSecureScriptPaneCommandFactory overrides
    // CreateCommand to call this method, so a plain call would recurse without end.
    return QMScriptPaneCommandFactory::CreateCommand(commandID, pane);
}
