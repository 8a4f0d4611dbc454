/*
 * Checks that clipboard formats and a window message are registered under their agreed names.
 * Registered numbers are not fixed, so the tests look up the name behind a number.
 */
#include "QMClipboardFormats.h"

#include <gtest/gtest.h>

#include "QMRegisteredNames.h"
#include "QMWindowMessages.h"

TEST(QMClipboardFormats, RegisteredUnderTheirNames) {
    QMRegisterClipboardFormats();
    EXPECT_EQ(QMRegisteredNames::NameOf(QMClipboardFormats::Scenes().GetValue()), "QM5 Scenes");
    EXPECT_EQ(QMRegisteredNames::NameOf(QMClipboardFormats::ScriptText().GetValue()), "Quillmate 6.0");
    // Plain text is the system's predefined format 1 and needs no registration.
    EXPECT_EQ(QMClipboardFormats::PlainText().GetValue(), 1u);
    // Registering again changes nothing.
    const auto scenes = QMClipboardFormats::Scenes();
    QMRegisterClipboardFormats();
    EXPECT_EQ(QMClipboardFormats::Scenes(), scenes);
}

TEST(QMWindowMessages, EveryRegistrationOfTheNameGetsOneNumber) {
    const uint32_t message = QMTreeItemDoubleClickedMessage();
    // Zero is ruled out first, since two failed registrations would also compare equal.
    EXPECT_NE(message, 0u);
    // Another unit registering the same name directly gets the same number.
    EXPECT_EQ(QMRegisteredNames::Register("QMTreeItemDoubleClicked"), message);
}
