/*
 * Passes an alert on to the registered dialog factory, leaving out the unnamed number, which that
 * factory's RunAlert has no parameter for.
 */
#include "QMAlert.h"

#include "QMDialogFactory.h"

int ShowAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type, int,
              const std::string& firstButton, const std::string& secondButton) {
    QMDialogFactory* factory = QMDialogFactory::Instance();
    if (!factory) return kQMAlertOK;
    return factory->RunAlert(message, detail, buttons, type, firstButton, secondButton);
}
