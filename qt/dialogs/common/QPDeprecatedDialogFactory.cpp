/*
 * Forwards the older factory calls to the shared message-box functions and makes the status-bar
 * progress display. RunAlert selects between a standard button set and two custom buttons.
 */
#include "QPDeprecatedDialogFactory.h"

#include "QPMessageBoxes.h"
#include "QPStatusBarProgress.h"

int QPDeprecatedDialogFactory::RunAlert(const std::string& message, const std::string& detail, int buttons,
                                        const QMDialogType& type, int, const std::string& firstButton,
                                        const std::string& secondButton) {
    // The line break is added even when detail is empty: "Saved" with no detail is passed on as
    // "Saved" and a line break.
    if (firstButton.empty() && secondButton.empty())
        return QPRunButtonSetBox(message + "\n" + detail, buttons, type.GetIconValue());
    // One filled button text is enough to come here, and both texts are passed on unchanged, with
    // two spaces joining message and detail.
    return QPRunTwoButtonBox(message + "  " + detail, buttons, type.GetIconValue(), firstButton, secondButton);
}

int QPDeprecatedDialogFactory::RunThreeButtonDialog(const std::string& caption, const std::string& message,
                                                    const std::string&, const std::string& firstButton,
                                                    const std::string& secondButton,
                                                    const std::string& thirdButton) {
    return QPRunThreeButtonBox(caption, message, firstButton, secondButton, thirdButton);
}

std::unique_ptr<QMProgressDisplay> QPDeprecatedDialogFactory::CreateProgressUpdater() {
    return std::make_unique<QPStatusBarProgress>();
}
