#pragma once

// Program-wide shortcuts to the alerts of the older dialog factory, and the
// check of the number of backups entered in the options.

#include <string>

#include "QMDialogType.h"

// Both pass their arguments unchanged to the older dialog factory and
// answer the button pressed; without that factory nothing is shown and
// they answer as if the user had backed out: the alert Cancel, the
// three-button question what Escape gives.
int ShowMessageBoxAlert(const std::string& message, const std::string& detail, int buttons,
                        const QMDialogType& type, int extra, const std::string& firstButton,
                        const std::string& secondButton);
int ShowMessageBoxThreeButtonDialog(const std::string& caption, const std::string& message,
                                    const std::string& ignored, const std::string& firstButton,
                                    const std::string& secondButton, const std::string& thirdButton);

// True when lowest <= value <= highest. Otherwise tells the user "Enter a
// number of backups between <lowest> and <highest>." in an information
// alert and answers false.
bool CheckBackupCount(int value, int lowest, int highest);
