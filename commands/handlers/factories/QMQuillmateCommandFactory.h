#pragma once

// The commands the application answers when no document window does: the
// navigator windows, the tutorials, the link to the online script-sharing
// service, and Find, Go To and Save, which are disabled without a document.
// Made on the stack for each request; an identifier it does not know gives
// an empty command.

#include <cstdint>

#include "QMCommandImp.h"
#include "QMCommandTable.h"

class QMQuillmateCommandFactory {
public:
    QMCommand CreateCommand(int32_t commandID);

    // The commands of the subsystems above this one (the navigator
    // windows, the tutorials), added at start-up.
    static QMCommandTable& Table();
};

// Opens the online script-sharing service's page in the desktop's browser.
class QMConnectCommand : public QMCommandImp {
public:
    // The page the link opens.
    static constexpr const char* kAddress = "https://www.quillmate.com/share";
    bool Execute() override;
};
