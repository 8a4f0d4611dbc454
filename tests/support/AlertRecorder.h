#pragma once

// A dialog factory that notes the message of each alert shown through it
// and answers every alert with the first button; every other dialog is
// the null factory's.

#include <string>
#include <vector>

#include "QMDialogFactory.h"

namespace qmtest {

// Over another factory (the program's own dialogs, say) the rest of its
// dialogs stay that factory's.
template <class Factory>
class AlertRecorderOver : public Factory {
public:
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        alerts.push_back(message);
        return 0;
    }
    std::vector<std::string> alerts;
};

using AlertRecorder = AlertRecorderOver<QMNullDialogFactory>;

}  // namespace qmtest
