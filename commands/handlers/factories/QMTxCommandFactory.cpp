#include "QMTxCommandFactory.h"

#include "QMTextPane.h"
#include "QMTxCmdHandler.h"
#include "QMTxCommands.h"

QMCommand QMTxCommandFactoryImp::CreateCommand(int32_t commandID, QMTextPane& pane, const void* window) {
    QMTextInterface* text = pane.GetTextInterface();
    if (const int32_t percent = QMScalingMenuCommand::PercentOfCommand(commandID); percent > 0)
        return QMCommand(new QMScalingMenuCommand(text, window, percent));
    if (commandID >= QMTxCommandID::kSpaceBefore0 && commandID <= QMTxCommandID::kSpaceBefore3)
        return QMCommand(new QMSpaceBeforeMenuCommand(text, commandID - QMTxCommandID::kSpaceBefore0));
    return QMCommand(new QMNotHandledCommand);
}
