#pragma once

// The alerts and the three-button question over Qt's message box: the
// message box of a button set, the two-button box with custom texts, and
// the question with three custom buttons. Each runs modally over the
// active window and answers as the platform-neutral alerts do (QMAlert.h).
// Texts are in the program's code page.

#include <QString>

#include <string>

// The box of a button set (0 and any value above 3 OK, 1 OK/Cancel,
// 2 Yes/No, 3 Yes/No/Cancel) with the icon of the message-box icon value
// (16 stop, 32 question, 48 warning, 64 information, anything else none).
// OK answers 2 in the Yes/No set and 0 otherwise, Cancel 1, Yes 2, No 3;
// closing the box answers what its escape button answers.
int QPRunButtonSetBox(const std::string& text, int buttons, int iconValue);

// Two buttons with the texts given (QPTwoButtonDialog); the first answers
// as OK does in the button set, the second (and Escape) Cancel. An icon
// value that is not one of the four shows the information icon.
int QPRunTwoButtonBox(const std::string& text, int buttons, int iconValue, const std::string& firstButton,
                      const std::string& secondButton);

// The same with a text as it is shown, in any letters (the code page of
// the other texts cannot show every letter).
int QPRunTwoButtonBox(const QString& text, int buttons, int iconValue, const std::string& firstButton,
                      const std::string& secondButton);

// Three buttons from left to right answering 1, 2 and 3; Escape and
// closing the box answer 2. An empty caption shows the product name.
int QPRunThreeButtonBox(const std::string& caption, const std::string& message, const std::string& firstButton,
                        const std::string& secondButton, const std::string& thirdButton);
