// The one-key field: a key press replaces the field with the key's name.

#include "QPOneKeyEditText.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(QPOneKeyEditTextTest, KeyModeShowsTheKeyPressed) {
    struct Case {
        Qt::Key key;
        const char* shown;
    };
    const Case cases[] = {
        {Qt::Key_F12, "F12"}, {Qt::Key_A, "A"},   {Qt::Key_7, "7"},     {Qt::Key_Backspace, ""},
        {Qt::Key_Delete, ""}, {Qt::Key_Left, "Q"}, {Qt::Key_Home, "Q"}, {Qt::Key_Comma, "Q"},
    };
    // A fresh field for each case keeps one key's result out of the next.
    for (const Case& c : cases) {
        QPOneKeyEditText field;
        // The starting "Q" tells the outcomes apart: Backspace and Delete empty the field, while
        // Left, Home and Comma are ignored and leave "Q".
        field.SetKeyText("Q");
        QTest::keyClick(&field, c.key);
        EXPECT_EQ(field.text().toStdString(), c.shown) << c.key;
        EXPECT_EQ(field.GetKeyText(), c.shown) << c.key;
    }
}

TEST(QPOneKeyEditTextTest, ANewKeyIsAnnouncedAndHeldAlone) {
    QPOneKeyEditText field;
    QSignalSpy changes(&field, &QLineEdit::textChanged);
    QTest::keyClick(&field, Qt::Key_B);
    QTest::keyClick(&field, Qt::Key_C);
    EXPECT_EQ(field.text(), "C");
    // One change for each key: replacing "B" with "C" must not pass through an announced empty
    // text, which would make the count 3.
    EXPECT_EQ(changes.count(), 2);
}

TEST(QPOneKeyEditTextTest, CharacterModeTakesPrintableCharactersInCapitals) {
    QPOneKeyEditText field(QPOneKeyEditText::Mode::kCharacters);
    QTest::keyClicks(&field, "x");
    EXPECT_EQ(field.text(), "X");
    QTest::keyClicks(&field, ";");
    EXPECT_EQ(field.text(), ";");
    // Space is not taken, so the field keeps the ";" it had.
    QTest::keyClick(&field, Qt::Key_Space);
    EXPECT_EQ(field.text(), ";");
}

}  // namespace
