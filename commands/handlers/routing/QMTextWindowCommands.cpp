/*
 * Offers a command, or its menu item's update, to the handler and the two factories in turn and
 * stops at the first true. A later factory makes its command only after the earlier ones have
 * declined.
 */
#include "QMTextWindowCommands.h"

#include "QMCommand.h"
#include "QMTextPaneCommandFactory.h"
#include "QMTxCmdHandler.h"
#include "QMTxCommandFactory.h"

bool QMTextWindowCommands::DoCommand(int32_t commandID) {
    if (fHandler && fHandler->ExecuteCommand(commandID)) return true;
    if (fFactory.CreateCommand(commandID, fPane).Execute()) return true;
    QMTxCommandFactory* engine = QMTxCommandFactory::Instance();
    // Without an engine factory the identifier counts as not taken.
    return engine && engine->CreateCommand(commandID, fPane, fWindow).Execute();
}

bool QMTextWindowCommands::UpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    if (fHandler && fHandler->UpdateCommandUI(commandID, item)) return true;
    if (fFactory.CreateCommand(commandID, fPane).UpdateCommandUI(item)) return true;
    QMTxCommandFactory* engine = QMTxCommandFactory::Instance();
    return engine && engine->CreateCommand(commandID, fPane, fWindow).UpdateCommandUI(item);
}
