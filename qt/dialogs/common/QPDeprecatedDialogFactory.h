#pragma once

// The older dialog factory over Qt: the same boxes as QPDialogFactory,
// with the older way of joining the texts (QMDeprecatedDialogFactory.h).

#include "QMDeprecatedDialogFactory.h"

class QPDeprecatedDialogFactory : public QMDeprecatedDialogFactory {
public:
    int RunAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
                 int extra, const std::string& firstButton, const std::string& secondButton) override;
    int RunThreeButtonDialog(const std::string& caption, const std::string& message, const std::string& ignored,
                             const std::string& firstButton, const std::string& secondButton,
                             const std::string& thirdButton) override;
    std::unique_ptr<QMProgressDisplay> CreateProgressUpdater() override;
};
