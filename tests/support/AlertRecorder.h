#pragma once

// A dialog factory that notes the message of each alert shown through it
// and answers every alert with the first button.

#include <string>
#include <vector>

#include "QMDialogFactory.h"

namespace qmtest {

class AlertRecorder : public QMNullDialogFactory {
public:
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        alerts.push_back(message);
        return 0;
    }
    std::vector<std::string> alerts;
};

}  // namespace qmtest
