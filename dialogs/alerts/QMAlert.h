#pragma once

// Alerts: a message with an optional detail text, a button set, a dialog
// type and optional custom button texts, answered with the button pressed.
// Texts are in the program's code page.

#include <string>

#include "QMDialogType.h"
#include "QMInputFilter.h"

// Button sets: 0 (and any value above 3) OK alone, 1 OK and Cancel, 2 Yes
// and No, 3 Yes, No and Cancel.
inline constexpr int kQMAlertButtonsOK = 0;
inline constexpr int kQMAlertButtonsOKCancel = 1;
inline constexpr int kQMAlertButtonsYesNo = 2;
inline constexpr int kQMAlertButtonsYesNoCancel = 3;

// Answers. OK in the Yes/No set (the first of two custom buttons) answers
// Yes.
inline constexpr int kQMAlertOK = 0;
inline constexpr int kQMAlertCancel = 1;
inline constexpr int kQMAlertYes = 2;
inline constexpr int kQMAlertNo = 3;

// The three-button question answers 1, 2 or 3 for its buttons from left to
// right; Escape and closing it answer the second.
inline constexpr int kQMThreeButtonEscape = 2;

// Shows the alert through the program's dialog factory and answers the
// button pressed; without a dialog factory nothing is shown and the answer
// is Cancel.
int ShowAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
              int extra = 0, const std::string& firstButton = {}, const std::string& secondButton = {});

// Asks for one line of text through the program's dialog factory; without
// one nothing is shown and the answer is Cancel.
QMInputDialogResult ShowInputDialog(const std::string& prompt, const std::string& caption, const std::string& text,
                                    const std::string& okButton, Filter& filter);

// Asks the three-button question through the program's dialog factory;
// without one nothing is shown and the answer is what Escape gives.
int ShowThreeButtonDialog(const std::string& caption, const std::string& message, const std::string& ignored,
                          const std::string& firstButton, const std::string& secondButton,
                          const std::string& thirdButton);
