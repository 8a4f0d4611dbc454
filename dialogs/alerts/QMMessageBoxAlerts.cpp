/*
 * Forwards alerts and three-button questions to the older dialog factory and checks a number
 * against a range. The forwarding calls look the factory up each time and answer as backed out
 * when it is absent. The range check reports through ShowAlert instead, which does not go through
 * the older factory.
 */
#include "QMMessageBoxAlerts.h"

#include "QMAlert.h"
#include "QMDeprecatedDialogFactory.h"
#include "QMDialogTypes.h"

int ShowMessageBoxAlert(const std::string& message, const std::string& detail, int buttons,
                        const QMDialogType& type, int extra, const std::string& firstButton,
                        const std::string& secondButton) {
    QMDeprecatedDialogFactory* factory = QMDeprecatedDialogFactory::Instance();
    if (!factory) return kQMAlertCancel;
    return factory->RunAlert(message, detail, buttons, type, extra, firstButton, secondButton);
}

int ShowMessageBoxThreeButtonDialog(const std::string& caption, const std::string& message,
                                    const std::string& ignored, const std::string& firstButton,
                                    const std::string& secondButton, const std::string& thirdButton) {
    QMDeprecatedDialogFactory* factory = QMDeprecatedDialogFactory::Instance();
    if (!factory) return kQMThreeButtonEscape;
    return factory->RunThreeButtonDialog(caption, message, ignored, firstButton, secondButton, thirdButton);
}

bool CheckBackupCount(int value, int lowest, int highest) {
    // Both ends are allowed: with 1 to 9, the values 1 and 9 pass and 0 is refused.
    if (lowest <= value && value <= highest) return true;
    const std::string message = "Enter a number of backups between " + std::to_string(lowest) + " and " +
                                std::to_string(highest) + ".";
    // The answer is ignored since OK is the sole button; the value is refused even if nothing
    // could be shown.
    ShowAlert(message, "", kQMAlertButtonsOK, InformationDialogType());
    return false;
}
