/*
 * Runs the handler's commands on a small text and checks three things after them: the text's
 * formats, the state of the menu items, and the undo actions recorded. A command goes in through
 * ExecuteCommand or a direct call, while Update asks for the state of the same item through a fake
 * that notes what it is told. Values that a writer would type come from a fake prompt, whose
 * answer a test sets before it runs the command. Most state is shared within a test, so later
 * checks often rest on what an earlier command left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMException.h"
#include "QMExitHandlers.h"
#include "QMFontStyle.h"
#include "QMTxCmdHandler.h"
#include "QMTxCommands.h"
#include "TextEditSupport.h"
#include "TxDocumentAreas.h"

namespace {

using texttest::PostRecorder;

// Stands in for a menu item and keeps what it is told. The three states start empty, so calling
// value() on one that the handler never set throws and fails the test instead of passing as false.
class FakeItem : public QMCommandUIObjectImp {
public:
    void SetText(const std::string& t) override { text = t; }
    std::string GetText() const override { return text; }
    void Enable(bool on) override { enabled = on; }
    void SetCheck(bool on) override { checked = on; }
    void SetRadio(bool on) override { radio = on; }
    std::string text;
    std::optional<bool> enabled, checked, radio;
};

struct ItemState {
    std::optional<bool> enabled, checked, radio;
};

class AnswerPrompt : public QMNumberPrompt {
public:
    // Notes the current value and the limits it was offered, in that order, so std::get<2> of
    // asked is the maximum. An empty answer stands for a writer who cancels.
    std::optional<int32_t> AskNumber(const std::string&, const std::string&, int32_t current, int32_t minimum,
                                     int32_t maximum) override {
        asked = {current, minimum, maximum};
        return answer;
    }
    std::optional<int32_t> answer;
    std::tuple<int32_t, int32_t, int32_t> asked{};
};

// A text with a zoom of its own, for the zoom items.
class HandlerZoomText : public QMTxText {
public:
    using QMTxText::QMTxText;
    // Both overrides touch only the field and post nothing, so the posts seen in the zoom test do
    // not come from here.
    int32_t GetZoom() override { return zoom; }
    void SetZoom(int32_t percent) override { zoom = percent; }
    int32_t zoom = 100;
};

class QMTxCmdHandlerTest : public texttest::TextEditTest {
protected:
    QMTxCmdHandlerTest() {
        QMBuildProgramRangeSpecs();
        // The order is top, left, bottom, right, so the page is 612 wide and 792 high.
        const TxRect page{0, 0, 792, 612};
        TxSetAreaRects(text.GetEngineDocument(), &page, nullptr);
    }
    ~QMTxCmdHandlerTest() override { QMExitHandlers::RunAll(); }

    // Each call uses a fresh item, so no state carries over from an earlier update. The handler
    // must also answer true for the id, or the check fails with that id in the message.
    ItemState Update(int32_t id) {
        auto imp = std::make_shared<FakeItem>();
        QMCommandUIObject item(imp);
        EXPECT_TRUE(handler.UpdateCommandUI(id, item)) << id;
        return {imp->enabled, imp->checked, imp->radio};
    }
    ItemState Update(QMCommandImp& command) {
        auto imp = std::make_shared<FakeItem>();
        QMCommandUIObject item(imp);
        command.UpdateCommandUI(item);
        return {imp->enabled, imp->checked, imp->radio};
    }
    int32_t StyleAt(int32_t start, int32_t end) { return text.GetCharFormat(QMRangeSpec(start, end)).GetStyle(); }

    // The prompt is declared before the handler, which is given its address, so it is built first
    // and destroyed last.
    AnswerPrompt prompt;
    QMTxCmdHandler handler{&text, &prompt};
};

TEST_F(QMTxCmdHandlerTest, BoldAddsOnAPlainSelectionAndRemovesOnAWhollyBoldOne) {
    Put("one two");
    Select(0, 3);
    EXPECT_FALSE(Update(QMCommandIDs::kBold).checked.value());
    ASSERT_TRUE(handler.ExecuteCommand(QMCommandIDs::kBold));
    EXPECT_EQ(StyleAt(0, 3) & QMFontStyle::kBold, QMFontStyle::kBold);
    EXPECT_EQ(StyleAt(4, 7) & QMFontStyle::kBold, 0);
    EXPECT_TRUE(Update(QMCommandIDs::kBold).checked.value());
    EXPECT_EQ(undoMgr.actions.back(), QMTxUndoAction::kStyle);

    // The selection is now bold throughout, so the same command takes the style away. One undo
    // must bring it back, which shows that the removal was recorded as a single step.
    ASSERT_TRUE(handler.ExecuteCommand(QMCommandIDs::kBold));
    EXPECT_EQ(StyleAt(0, 3) & QMFontStyle::kBold, 0);
    EXPECT_FALSE(Update(QMCommandIDs::kBold).checked.value());
    undoMgr.UndoLast();
    EXPECT_EQ(StyleAt(0, 3) & QMFontStyle::kBold, QMFontStyle::kBold) << "one undo step";
}

TEST_F(QMTxCmdHandlerTest, PlainTextIsCheckedOnlyWithoutAnyStyleAnywhere) {
    Put("one two");
    Select(0, 7);
    EXPECT_TRUE(Update(QMCommandIDs::kPlainText).checked.value());
    // Only the "t" of "two" becomes italic. The whole text is then neither plain nor italic
    // throughout, so both items must be unchecked.
    Select(4, 5);
    handler.ExecuteCommand(QMCommandIDs::kItalic);
    Select(0, 7);
    EXPECT_FALSE(Update(QMCommandIDs::kPlainText).checked.value()) << "italic in part of it";
    EXPECT_FALSE(Update(QMCommandIDs::kItalic).checked.value()) << "italic not valid throughout";

    ASSERT_TRUE(handler.ExecuteCommand(QMCommandIDs::kPlainText));
    EXPECT_EQ(StyleAt(0, 7), 0);
    EXPECT_TRUE(Update(QMCommandIDs::kPlainText).checked.value());
}

TEST_F(QMTxCmdHandlerTest, ToggleCaseSwapsLettersKeepsDigitsAndEachCharactersFormat) {
    Put("aB1c end");
    Select(1, 2);
    // Only the "B" at 1 to 2 is bold. After the case change the "b" in its place must still be
    // bold and its neighbours not, which would fail if the four characters were replaced as one
    // run with one format.
    handler.ToggleStyle(QMFontStyle::kBold);
    Select(0, 4);
    ASSERT_TRUE(handler.ExecuteCommand(QMCommandIDs::kToggleCase));
    EXPECT_EQ(Text(), "Ab1C end");
    EXPECT_EQ(StyleAt(1, 2) & QMFontStyle::kBold, QMFontStyle::kBold);
    EXPECT_EQ(StyleAt(0, 1) & QMFontStyle::kBold, 0);
    EXPECT_EQ(StyleAt(2, 4) & QMFontStyle::kBold, 0);
    EXPECT_EQ(undoMgr.actions.back(), QMTxUndoAction::kCase);
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "aB1c end");
}

TEST_F(QMTxCmdHandlerTest, ParagraphItemsCheckTheirOwnValueOnly) {
    Put("line");
    Select(0, 0);
    struct Case {
        int32_t run, checkedItem, otherItem;
    };
    for (const Case& c :
         {Case{QMCommandIDs::kOneAndHalfSpace, QMCommandIDs::kOneAndHalfSpace, QMCommandIDs::kSingleSpace},
          Case{QMCommandIDs::kCenter, QMCommandIDs::kCenter, QMCommandIDs::kAlignLeft},
          Case{QMCommandIDs::kLoose, QMCommandIDs::kLoose, QMCommandIDs::kRegular}}) {
        SCOPED_TRACE(c.run);
        // A new recorder for each case means the list holds only the posts of that one command, so
        // a second "Text Changed" would show up.
        PostRecorder posts({"Text Changed"});
        ASSERT_TRUE(handler.ExecuteCommand(c.run));
        EXPECT_EQ(posts.Names(), std::vector<std::string>{"Text Changed"});
        EXPECT_TRUE(Update(c.checkedItem).checked.value());
        EXPECT_FALSE(Update(c.otherItem).checked.value());
    }
    // 0x18000 is 98304, or 1.5 times 65536: the spacing set by the first case, still there after
    // the two commands that followed.
    EXPECT_EQ(text.GetParagraphFormat(QMRangeSpec(0, 0)).GetSpacing(), 0x18000);
}

TEST_F(QMTxCmdHandlerTest, PageBreakTogglesTheParagraphAtTheSelectionStart) {
    Put("one\rtwo\rthree");
    // "two" covers 4 to 7 and "three" starts at 8, so the selection begins in the second paragraph
    // and ends in the third. Only the second may get the page break.
    Select(5, 10);
    ASSERT_TRUE(handler.ExecuteCommand(QMCommandIDs::kPageBreak));
    EXPECT_TRUE(text.GetParagraphFormat(QMRangeSpec(5, 5)).GetNewPage());
    EXPECT_FALSE(text.GetParagraphFormat(QMRangeSpec(9, 9)).GetNewPage()) << "only where the selection starts";
    Select(5, 5);
    EXPECT_TRUE(Update(QMCommandIDs::kPageBreak).checked.value());
    ASSERT_TRUE(handler.ExecuteCommand(QMCommandIDs::kPageBreak));
    EXPECT_FALSE(text.GetParagraphFormat(QMRangeSpec(5, 5)).GetNewPage());
    EXPECT_EQ(undoMgr.actions.back(), QMTxUndoAction::kPageBreak);
}

TEST_F(QMTxCmdHandlerTest, SpaceBeforeMarksItsLineCountAndOtherClampsTheAnswer) {
    Put("line");
    Select(0, 0);
    // The ids follow each other by line count, so adding 2 to kSpaceBefore0 gives the item for two
    // lines.
    ASSERT_TRUE(handler.ExecuteCommand(QMCommandIDs::kSpaceBefore0 + 2));
    EXPECT_TRUE(Update(QMCommandIDs::kSpaceBefore0 + 2).radio.value());
    EXPECT_FALSE(Update(QMCommandIDs::kSpaceBefore0 + 1).radio.value());
    EXPECT_FALSE(Update(QMCommandIDs::kSpaceBeforeOther).checked.value());

    struct Case {
        int32_t answer, lines;
    };
    // An answer above 30 becomes 30 and one below 0 becomes 0. The 7 has to stay last, since the
    // checks after the loop expect seven lines, a count without an item of its own.
    for (const Case& c : {Case{31, 30}, Case{-2, 0}, Case{7, 7}}) {
        prompt.answer = c.answer;
        ASSERT_TRUE(handler.ExecuteCommand(QMCommandIDs::kSpaceBeforeOther));
        EXPECT_EQ(text.GetLinesOfSpaceBefore(QMRangeSpec(0, 0)), c.lines) << c.answer;
    }
    EXPECT_EQ(std::get<2>(prompt.asked), 30);
    EXPECT_TRUE(Update(QMCommandIDs::kSpaceBeforeOther).checked.value()) << "7 lines is not an item";

    prompt.answer.reset();
    EXPECT_FALSE(handler.ExecuteCommand(QMCommandIDs::kSpaceBeforeOther));
    EXPECT_EQ(text.GetLinesOfSpaceBefore(QMRangeSpec(0, 0)), 7) << "cancelled";
}

TEST_F(QMTxCmdHandlerTest, AFontSizeThatIsNoNumberChangesNothingAndTellsTheWriter) {
    Put("words");
    Select(0, 5);
    const int32_t before = text.GetCharFormat(QMRangeSpec(0, 5)).GetSize();
    // Among these are a number followed by letters, zero, a negative number and one too large for
    // 32 bits. Each must throw and leave the size alone, while blanks around a good number are
    // accepted further down.
    for (const char* bad : {"twelve", "", "12pt", "0", "-1", "99999999999"}) {
        SCOPED_TRACE(bad);
        try {
            handler.SetFontSize(bad);
            ADD_FAILURE() << "accepted";
        } catch (const QMException& e) {
            EXPECT_NE(std::string(e.what()).find("font size"), std::string::npos);
        }
        EXPECT_EQ(text.GetCharFormat(QMRangeSpec(0, 5)).GetSize(), before);
    }
    EXPECT_TRUE(handler.SetFontSize(" 18 "));
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(0, 5)).GetSize(), 18);
    QMFontSizeMenuCommand item(&text, "18");
    EXPECT_TRUE(Update(item).checked.value());
}

TEST_F(QMTxCmdHandlerTest, ALongSelectionReportsTheFontOfItsFirstTenThousandCharacters) {
    Put(std::string(15000, 'x'));
    // The other font starts at 12000, beyond the first 10000 characters. The handler's answer
    // therefore has one valid font, while asking the text itself for all 15000 characters meets
    // both fonts and reports none as valid.
    text.SetCharFormat(QMFontDesc::QMFontDescWithName("Liberation Mono"), QMRangeSpec(12000, 13000),
                       QMPrepareUndo::kNo);
    Select(0, 15000);
    EXPECT_TRUE(handler.GetCharFormat().IsFontValid());
    EXPECT_FALSE(text.GetCharFormat(QMRangeSpec(0, 15000)).IsFontValid());
}

TEST_F(QMTxCmdHandlerTest, ReadOnlyTextGreysOutEveryEditingCommandAndRefusesItsAction) {
    Put("aB1c");
    Select(0, 4);
    text.SetReadOnly(true);
    const int32_t styleBefore = StyleAt(0, 4);
    struct Case {
        int32_t id;
        bool enabled;
    };
    const Case cases[] = {
        {QMCommandIDs::kBold, false},
        {QMCommandIDs::kSmallCaps, false},
        {QMCommandIDs::kPlainText, false},
        {QMCommandIDs::kToggleCase, false},
        {QMCommandIDs::kAlignRight, false},
        {QMCommandIDs::kDoubleSpace, false},
        {QMCommandIDs::kTight, false},
        {QMCommandIDs::kSpaceBefore0 + 1, false},
        {QMCommandIDs::kSpaceBeforeOther, false},
        {QMCommandIDs::kPageBreak, false},
        {QMCommandIDs::kFont, false},
        {QMCommandIDs::kInvisibles, true},
        {QMCommandIDs::kFindSelection, true},
        {QMTxCommandID::kNotHandled, true},
    };
    // With an answer ready, a false result from kSpaceBeforeOther must come from the read-only
    // text and not from a cancelled prompt.
    prompt.answer = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Update(c.id).enabled.value(), c.enabled);
        if (!c.enabled) {
            EXPECT_FALSE(handler.ExecuteCommand(c.id));
        }
    }
    EXPECT_FALSE(handler.SetFontName("Liberation Mono"));
    // The size is a valid one, so the call has to return false here instead of throwing as it does
    // for a bad number.
    EXPECT_FALSE(handler.SetFontSize("18"));
    EXPECT_FALSE(handler.SetTextColor(QMColor(0, 0, 0)));
    QMFontMenuCommand font(&text, "Liberation Mono");
    EXPECT_FALSE(Update(font).enabled.value());
    EXPECT_FALSE(font.Execute());
    EXPECT_EQ(Text(), "aB1c");
    EXPECT_EQ(StyleAt(0, 4), styleBefore);
    EXPECT_TRUE(undoMgr.undo.empty());
    EXPECT_EQ(text.GetParagraphFormat(QMRangeSpec(0, 0)).GetAlignment(), 0);
}

TEST(QMScalingMenuCommand, ChecksOnlyTheTextsExactZoomAndRefusesZero) {
    // The scopes come before the text because locals are destroyed in reverse order: the text goes
    // first, while the engine is still running.
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    HandlerZoomText text(nullptr, nullptr);
    EXPECT_EQ(QMScalingMenuCommand::PercentOfCommand(33673), 125);
    EXPECT_EQ(QMScalingMenuCommand::PercentOfCommand(33676), 0) << "1.5 Space, not a zoom";

    QMScalingMenuCommand zoom125(&text, nullptr, 125);
    QMScalingMenuCommand zoom100(&text, nullptr, 100);
    PostRecorder posts({"Appearance Changed", "Check to see if max scroll changed"});
    auto checked = [](QMCommandImp& command) {
        auto imp = std::make_shared<FakeItem>();
        QMCommandUIObject item(imp);
        command.UpdateCommandUI(item);
        return imp->checked.value();
    };
    EXPECT_TRUE(checked(zoom100));
    EXPECT_FALSE(checked(zoom125));
    ASSERT_TRUE(zoom125.Execute());
    EXPECT_EQ(text.zoom, 125);
    EXPECT_TRUE(checked(zoom125));
    EXPECT_FALSE(checked(zoom100));
    EXPECT_EQ(posts.Names(), (std::vector<std::string>{"Appearance Changed", "Check to see if max scroll changed"}));

    // Zero is what PercentOfCommand gives for an id that is not a zoom, so running such a command
    // must fail and leave the zoom at 125.
    QMScalingMenuCommand zero(&text, nullptr, 0);
    EXPECT_FALSE(zero.Execute());
    EXPECT_EQ(text.zoom, 125);
}

}  // namespace
