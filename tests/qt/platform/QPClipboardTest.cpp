/*
 * Sends text and private binary data through QPClipboard and reads them back, partly through Qt's
 * own clipboard to see what other programs would exchange with it. The fixture registers the
 * formats first and then empties the clipboard, because the application's clipboard is shared by
 * all tests and keeps its content between them. Private data must come back byte for byte, while
 * plain text is converted between the code page and Unicode and gains a terminating zero.
 */
#include "QPClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include "QMClipboardFormats.h"

namespace {

class QPClipboardTest : public testing::Test {
protected:
    void SetUp() override {
        QMRegisterClipboardFormats();
        fClipboard.Clear();
    }
    QPClipboard fClipboard;
};

}  // namespace

TEST_F(QPClipboardTest, CustomFormatsCarryTheirNames) {
    EXPECT_EQ(QPClipboard::MimeName(QMClipboardFormats::ScriptText()),
              "application/x-qt-windows-mime;value=\"Quillmate 6.0\"");
    EXPECT_EQ(QPClipboard::MimeName(QMClipboardFormats::Scenes()),
              "application/x-qt-windows-mime;value=\"QM5 Scenes\"");
}

TEST_F(QPClipboardTest, RoundTripOfBothPrivateFormatsAndPlainText) {
    // The explicit length, 4 + 5 + 2 = 11, keeps the leading zero bytes; without it the string
    // would end at the first one and be empty.
    const std::string script("\x00\x00\x00\x05hello\xFF\x80", 11);
    const std::string scenes(2500, '\x93');
    fClipboard.SetData(QMClipboardFormats::ScriptText(), script);
    fClipboard.SetData(QMClipboardFormats::Scenes(), scenes);
    fClipboard.SetText("Caf\xE9 \x93quoted\x94");

    EXPECT_TRUE(fClipboard.IsFormatAvailable(QMClipboardFormats::ScriptText()));
    EXPECT_TRUE(fClipboard.IsFormatAvailable(QMClipboardFormats::Scenes()));
    EXPECT_TRUE(fClipboard.IsFormatAvailable(QMClipboardFormats::PlainText()));
    EXPECT_EQ(fClipboard.GetData(QMClipboardFormats::ScriptText()), script);
    EXPECT_EQ(fClipboard.GetData(QMClipboardFormats::Scenes()), scenes);
    // The 13 characters stored come back as 14 bytes, the last being the terminating zero. The
    // private formats above get no such byte.
    EXPECT_EQ(fClipboard.GetData(QMClipboardFormats::PlainText()), std::string("Caf\xE9 \x93quoted\x94\0", 14));
    // Other programs see Unicode text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Café “quoted”"));
}

TEST_F(QPClipboardTest, TextComesBackFromOtherProgramsInTheCodePage) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("naïve — ok"));
    // Ten characters plus the zero make 11. The zero is added even though Qt's clipboard was given
    // none.
    EXPECT_EQ(fClipboard.GetData(QMClipboardFormats::PlainText()), std::string("na\xEFve \x97 ok\0", 11));
}

TEST_F(QPClipboardTest, MissingFormatsAndClear) {
    EXPECT_FALSE(fClipboard.IsFormatAvailable(QMClipboardFormats::Scenes()));
    EXPECT_EQ(fClipboard.GetData(QMClipboardFormats::Scenes()), "");
    // With no text on the clipboard the result is truly empty, without even the terminating zero.
    EXPECT_EQ(fClipboard.GetData(QMClipboardFormats::PlainText()), "");
    // A number nobody registered is never on the clipboard and cannot be set.
    const auto unknown = QMFourCharCode::QMFourCharCodeFromNumber(0xFFFE);
    fClipboard.SetData(unknown, "x");
    EXPECT_FALSE(fClipboard.IsFormatAvailable(unknown));

    fClipboard.SetData(QMClipboardFormats::Scenes(), "s");
    fClipboard.Clear();
    EXPECT_FALSE(fClipboard.IsFormatAvailable(QMClipboardFormats::Scenes()));
}

TEST_F(QPClipboardTest, TextStoresItsTerminatingZero) {
    EXPECT_EQ(fClipboard.GetTextSize("abc"), 4u);
}
