/*
 * Puts a question to the user through whichever dialog factory is registered at the moment of the
 * call. The instance is fetched anew each time and not kept, so a factory registered later is
 * picked up. Without one the caller gets the backed-out answer at once and needs no null check of
 * its own.
 */
#include "QMAlert.h"

#include "QMDialogFactory.h"

// The unnamed number is dropped here, because the factory's RunAlert takes no such argument.
int ShowAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type, int,
              const std::string& firstButton, const std::string& secondButton) {
    QMDialogFactory* factory = QMDialogFactory::Instance();
    if (!factory) return kQMAlertCancel;
    return factory->RunAlert(message, detail, buttons, type, firstButton, secondButton);
}

QMInputDialogResult ShowInputDialog(const std::string& prompt, const std::string& caption, const std::string& text,
                                    const std::string& okButton, Filter& filter) {
    QMDialogFactory* factory = QMDialogFactory::Instance();
    if (!factory) return QMInputDialogResult();
    return factory->RunInputDialog(prompt, caption, text, okButton, filter);
}

int ShowThreeButtonDialog(const std::string& caption, const std::string& message, const std::string& ignored,
                          const std::string& firstButton, const std::string& secondButton,
                          const std::string& thirdButton) {
    QMDialogFactory* factory = QMDialogFactory::Instance();
    if (!factory) return kQMThreeButtonEscape;
    return factory->RunThreeButtonDialog(caption, message, ignored, firstButton, secondButton, thirdButton);
}
