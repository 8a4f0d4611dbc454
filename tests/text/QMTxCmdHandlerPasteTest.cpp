/*
 * Checks how the command handler pastes from the clipboard, deletes a range together with a spare
 * blank, and changes fonts through the font chooser. The tests work on the base fixture's text and
 * read its undo manager to see which action was recorded. The clipboard and the font chooser are
 * global instances that are replaced with fakes here. The fixture installs the fake clipboard
 * before a test body runs and destroys both instances afterwards, so neither fake stays installed
 * for the next test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMClipboardImp.h"
#include "QMCommandIDs.h"
#include "QMCommonDialogFactory.h"
#include "QMException.h"
#include "QMFontStyle.h"
#include "QMTxCmdHandler.h"
#include "QMTxScrapText.h"
#include "TextEditSupport.h"
#include "MapClipboard.h"

namespace {


// A font chooser in which the writer picks 14 points and bold, then
// confirms or cancels.
class PasteChooser : public QMCommonDialogFactory {
public:
    explicit PasteChooser(bool confirm) : fConfirm(confirm) {}
    // The descriptor is changed before the answer is returned, even on a cancel, so a handler that
    // applied it without looking at the result would turn the text bold and fail the test.
    bool ChooseFont(QMFontDesc& descriptor) override {
        ++shown;
        descriptor.SetSize(14);
        descriptor.SetStyle(QMFontStyle::kBold);
        return fConfirm;
    }
    int shown = 0;

private:
    bool fConfirm;
};

class QMTxCmdHandlerPasteTest : public texttest::TextEditTest {
protected:
    QMTxCmdHandlerPasteTest() : clipboard(new MapClipboard) { QMClipboardImp::SetInstance(clipboard); }
    ~QMTxCmdHandlerPasteTest() override {
        QMClipboardImp::DestroyInstance();
        QMCommonDialogFactory::DestroyInstance();
    }
    // The text is stored with a closing zero byte, so even an empty string puts one byte of data
    // on the clipboard.
    void PutPlain(const std::string& text) {
        clipboard->SetData(QMClipboardFormats::PlainText(), text + std::string(1, '\0'));
    }

    MapClipboard* clipboard;
    QMTxCmdHandler handler{&text};
};

TEST_F(QMTxCmdHandlerPasteTest, PlainTextReplacesTheSelectionWithParagraphsForLines) {
    Put("FADE IN: old");
    Select(9, 12);
    PutPlain("one\r\ntwo\nthree\rfour");
    const std::optional<QMGenericRange<int>> pasted = handler.PastePlainText();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(Text(), "FADE IN: one\rtwo\rthree\rfour");
    // The three line ends, "\r\n", "\n" and "\r", each become one "\r", which makes the pasted
    // text 18 characters long: the range runs from 9 to 9 + 18 = 27.
    EXPECT_EQ(pasted->GetStart(), 9);
    EXPECT_EQ(pasted->GetEnd(), 27);
    EXPECT_EQ(Selection(), std::make_pair(27, 27));
    EXPECT_EQ(undoMgr.actions, std::vector<int32_t>{QMTxUndoAction::kPaste});
}

TEST_F(QMTxCmdHandlerPasteTest, NothingOnTheClipboardOrAReadOnlyTextPastesNothing) {
    Put("Scene");
    Select(5, 5);
    EXPECT_FALSE(handler.Paste());
    PutPlain("");
    EXPECT_FALSE(handler.PastePlainText());
    PutPlain("more");
    text.SetReadOnly(true);
    EXPECT_FALSE(handler.Paste());
    EXPECT_EQ(Text(), "Scene");
    EXPECT_TRUE(undoMgr.actions.empty());
}

TEST_F(QMTxCmdHandlerPasteTest, StyledTextComesBeforePlainText) {
    Put("Scene");
    Select(5, 5);
    QMTxText source(nullptr, nullptr);
    const std::string copied = " two";
    TxInsertText(source.GetEngineDocument(), reinterpret_cast<const uint8_t*>(copied.data()), int32_t(copied.size()),
                 0, kTxInsertBulk, 0, 0);
    // Both formats are on the clipboard with different words, so the resulting text shows which
    // one was taken.
    PutObjectOnClipboard(QMClipboardFormats::ScriptText(), *source.CopyRange(QMRangeSpec(0, 4)));
    PutPlain("plain");
    const std::optional<QMGenericRange<int>> pasted = handler.Paste();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(Text(), "Scene two");
    EXPECT_EQ(undoMgr.actions.front(), QMTxUndoAction::kPaste);
}

TEST_F(QMTxCmdHandlerPasteTest, DamagedStyledTextIsReportedAndChangesNothing) {
    Put("Scene");
    Select(0, 5);
    // The explicit length keeps all six bytes; without it the string would stop at the first zero
    // byte and be empty.
    clipboard->SetData(QMClipboardFormats::ScriptText(), std::string("\x00\x00\x00\x40\x00\x00", 6));
    EXPECT_THROW(handler.PasteEngineText(), QMException);
    EXPECT_EQ(Text(), "Scene");
}

TEST_F(QMTxCmdHandlerPasteTest, SmartDeleteTakesTheBlankThatWouldBeLeftOver) {
    Put("one two three");
    // Removing only 4 to 7 would leave two blanks between "one" and "three", so one of them has to
    // go as well.
    EXPECT_TRUE(handler.DeleteSmart(QMRangeSpec(4, 7)));
    EXPECT_EQ(Text(), "one three");
    EXPECT_EQ(undoMgr.actions, std::vector<int32_t>{QMTxUndoAction::kDelete});
    text.SetReadOnly(true);
    EXPECT_FALSE(handler.DeleteSmart(QMRangeSpec(0, 3)));
    EXPECT_EQ(Text(), "one three");
}

TEST_F(QMTxCmdHandlerPasteTest, TheFontChooserChangesTheSelectionOnlyWhenConfirmed) {
    Put("Scene one");
    Select(0, 5);
    auto* cancelling = new PasteChooser(false);
    QMCommonDialogFactory::SetInstance(cancelling);
    EXPECT_FALSE(handler.ExecuteCommand(QMCommandIDs::kFont));
    EXPECT_EQ(cancelling->shown, 1);
    EXPECT_TRUE(undoMgr.actions.empty());
    EXPECT_FALSE(text.GetCharFormat(QMRangeSpec(0, 5)).GetStyle() & QMFontStyle::kBold);

    QMCommonDialogFactory::DestroyInstance();
    auto* confirming = new PasteChooser(true);
    QMCommonDialogFactory::SetInstance(confirming);
    EXPECT_TRUE(handler.ExecuteCommand(QMCommandIDs::kFont));
    const QMFontDesc chosen = text.GetCharFormat(QMRangeSpec(0, 5));
    EXPECT_EQ(chosen.GetSize(), 14);
    EXPECT_TRUE(chosen.GetStyle() & QMFontStyle::kBold);
    EXPECT_FALSE(text.GetCharFormat(QMRangeSpec(6, 9)).GetStyle() & QMFontStyle::kBold);
    EXPECT_EQ(undoMgr.actions, std::vector<int32_t>{QMTxUndoAction::kFont});

    text.SetReadOnly(true);
    EXPECT_FALSE(handler.ShowFontDialog());
    EXPECT_EQ(confirming->shown, 1) << "a read-only text asks nothing";
}

}  // namespace
