/*
 * Makes the zoom and space-before commands from the identifier alone, reading the percentage or
 * line count out of it.
 */
#include "QMTxCommandFactory.h"

#include "QMCommandIDs.h"
#include "QMTextPane.h"
#include "QMTxCmdHandler.h"
#include "QMTxCommands.h"

QMCommand QMTxCommandFactoryImp::CreateCommand(int32_t commandID, QMTextPane& pane, const void* window) {
    QMTextInterface* text = pane.GetTextInterface();
    if (const int32_t percent = QMScalingMenuCommand::PercentOfCommand(commandID); percent > 0)
        return QMCommand(new QMScalingMenuCommand(text, window, percent));
    // The identifiers must stay consecutive, since the distance from kSpaceBefore0 is the number
    // of lines, 0 to 3.
    if (commandID >= QMCommandIDs::kSpaceBefore0 && commandID <= QMCommandIDs::kSpaceBefore3)
        return QMCommand(new QMSpaceBeforeMenuCommand(text, commandID - QMCommandIDs::kSpaceBefore0));
    return QMCommand(new QMNotHandledCommand);
}
