#include "QMQuillmateCommandFactory.h"

#include "QMApplicationLauncher.h"
#include "QMCommandIDs.h"
#include "QMDisabledCommand.h"

QMCommandTable& QMQuillmateCommandFactory::Table() {
    static QMCommandTable table;
    return table;
}

QMCommand QMQuillmateCommandFactory::CreateCommand(int32_t commandID) {
    switch (commandID) {
        // Without a document window there is nothing to save, find or go to.
        // FIXME: Save gets the save command without a document once the
        // document commands are built; it disables the item the same way.
        case QMCommandIDs::kSave:
        case QMCommandIDs::kFind:
        case QMCommandIDs::kGoTo: return QMCommand(new QMDisabledCommand);
        case QMCommandIDs::kScriptSharingLink: return QMCommand(new QMConnectCommand);
        default: return Table().Make(commandID, nullptr);
    }
}

bool QMConnectCommand::Execute() {
    if (QMApplicationLauncher* launcher = QMApplicationLauncher::Instance()) launcher->OpenURL(kAddress);
    return true;
}
