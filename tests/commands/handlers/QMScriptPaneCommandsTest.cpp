#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "QMChangeCurrentElementCommand.h"
#include "QMChangeDisplayModeCommand.h"
#include "DocumentTestSupport.h"
#include "QMInputFilter.h"
#include "QMParDataObject.h"
#include "QMScriptPaneCommandHandler.h"
#include "QMUndoMgrImp.h"
#include "QMUserLiason.h"

namespace {

// Installs itself as the shared instance for its lifetime and puts the earlier one back on
// destruction. The earlier pointer is read in the initializer list, before SetInstance replaces
// it; nested counters must therefore end in reverse order of creation.
class BeepCounter : public QMNullUserLiason {
public:
    BeepCounter() : fPrevious(Instance()) { SetInstance(this); }
    ~BeepCounter() override { SetInstance(fPrevious); }
    void Beep(int) override { ++beeps; }
    int beeps = 0;

private:
    QMUserLiason* fPrevious;
};

// Paragraph starts: 0 "INT. HALL - DAY", 16 "Rain.", 22 "Wind.", 28 "Dust.", 34 "Fog."
class QMScriptPaneCommandsTest : public testing::Test {
protected:
    QMScriptPaneCommandsTest() {
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"}, {"Rain.", "Action"}, {"Wind.", "Action"},
                                {"Dust.", "Action"}, {"Fog.", "Action"}});
        // Bookmarks "Rain." and "Dust." only, so there is an unmarked paragraph before, between
        // and after them for the navigation tests to skip or start from.
        for (const int32_t at : {16, 28}) text.GetSceneNumberMgr()->SetParDataText(QMParDataKind::kBookmark, "b", at);
    }
    int32_t Start() { return text.GetSelectionRange().GetStart(); }
    // Replaces the whole text, so the fixture's paragraphs and offsets no longer apply afterwards.
    // The empty selection at 0 makes the name come from the paragraph instead of from selected
    // text.
    std::string Suggest(const std::string& paragraph) {
        text.InsertText(paragraph, QMRangeSpec(0, text.GetTextLength()));
        text.SetSelection({0, 0});
        return handler.SuggestBookmarkName();
    }

    cmdtest::UndoableScript script;
    QMSPDocument& document = script.document;
    QMSPText& text = document.GetSPText();
    QMScriptPaneCommandHandler handler{text};
    // Declared last, so it is destroyed first and the previous instance is back before the handler
    // and the document go away.
    BeepCounter beeps;
};

}  // namespace

// Answers the bookmark's name prompt with one name.
class NamingDialogs : public doctest::RecordingDialogs {
public:
    QMInputDialogResult RunInputDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                                       Filter&) override {
        return QMInputDialogResult(QMInputDialogResult::kConfirmed, "Dawn");
    }
};

TEST_F(QMScriptPaneCommandsTest, ANewBookmarkIsOneUndoStep) {
    NamingDialogs dialogs;
    // Offset 23 is inside "Wind.", yet the bookmark is expected at 22: it belongs to the
    // paragraph's start, not to the caret.
    text.SetSelection({23, 23});
    handler.NewBookmark();
    ASSERT_EQ(text.GetSceneNumberMgr()->GetParDataText(QMParDataKind::kBookmark, 22), "Dawn");
    auto& undo = *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr());
    // Exactly one step also means that the fixture's own text and bookmarks have left nothing on
    // the undo stack.
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo();
    EXPECT_EQ(text.GetSceneNumberMgr()->GetParDataText(QMParDataKind::kBookmark, 22), "");
    EXPECT_EQ(text.GetSceneNumberMgr()->GetParDataText(QMParDataKind::kBookmark, 16), "b");
    undo.Redo();
    EXPECT_EQ(text.GetSceneNumberMgr()->GetParDataText(QMParDataKind::kBookmark, 22), "Dawn");
}

TEST_F(QMScriptPaneCommandsTest, NextAndPreviousBookmarkStopWithABeepAtTheEnds) {
    text.SetSelection({16, 16});  // at the start of a bookmarked paragraph: the next one
    handler.GoToBookmark(true);
    // The whole paragraph gets selected, return included: "Dust." fills 28 to 32, its return is at
    // 33, and the range ends at 34.
    EXPECT_EQ(text.GetSelectionRange(), (QMGenericRange<int>(28, 34)));
    handler.GoToBookmark(true);
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(Start(), 28);
    handler.GoToBookmark(false);
    EXPECT_EQ(Start(), 16);
    handler.GoToBookmark(false);
    EXPECT_EQ(beeps.beeps, 2);
    EXPECT_EQ(Start(), 16);
}

TEST_F(QMScriptPaneCommandsTest, GoingToTheNthBookmarkCountsFromTheTop) {
    text.SetSelection({34, 34});
    // The index counts from zero and ignores the caret, which starts below both bookmarks: 1 gives
    // 28, 0 gives 16. Index 2 is past the last one, so it beeps and leaves the selection at 16.
    handler.GoToBookmark(true, 1);
    EXPECT_EQ(Start(), 28);
    handler.GoToBookmark(true, 0);
    EXPECT_EQ(Start(), 16);
    handler.GoToBookmark(true, 2);
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(Start(), 16);
}

TEST_F(QMScriptPaneCommandsTest, SuggestedNamesFollowTheSentenceAndLengthRules) {
    struct Case {
        const char* paragraph;
        const char* name;
    };
    // Outer spaces are trimmed and the name ends after its first sentence. Anything longer than 28
    // characters is shortened and gets three dots: the third text, 42 long, is cut at the space
    // after 21 characters, while the fourth, 40 long without a space, is cut hard at 28.
    const Case cases[] = {
        {"  The rain stops. Then wind.  ", "The rain stops."},
        {"Mrs. Dale walks in", "Mrs. Dale walks in"},  // first mark at position 3: no cut
        {"abcdefghij klmnopqrst uvwxyzabcdefghijklmn", "abcdefghij klmnopqrst..."},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", "abcdefghijklmnopqrstuvwxyzab..."},
        {"abcdefghij klmnopqrstuvwxyza", "abcdefghij klmnopqrstuvwxyza"},  // 28: left as it is
    };
    for (const Case& c : cases) EXPECT_EQ(Suggest(c.paragraph), c.name) << c.paragraph;
    text.InsertText("One two three", QMRangeSpec(0, text.GetTextLength()));
    // A selection that isn't empty takes precedence over the paragraph: 4 to 7 covers just "two".
    text.SetSelection({4, 7});
    EXPECT_EQ(handler.SuggestBookmarkName(), "two");
}

TEST_F(QMScriptPaneCommandsTest, SelectSceneTakesTheWholeSceneAtTheCaret) {
    text.SetSelection({24, 24});
    handler.SelectCurrentScene();
    // The only scene heading is at 0, so the scene around offset 24 runs to the end of the text.
    EXPECT_EQ(text.GetSelectionRange(), (QMGenericRange<int>(0, text.GetTextLength())));
}

namespace {

// A pane whose scroll position is in screen pixels; scrolling moves by
// document pixels at its zoom. Speed view shows the text 200 pixels
// further up.
class ZoomedPane : public QMDisplayModePane {
public:
    QMDisplayMode GetDisplayMode() override { return mode; }
    bool AcceptsDisplayMode(QMDisplayMode m) override { return !locked || m != QMDisplayMode::kSpeed; }
    void SetDisplayMode(QMDisplayMode m) override {
        // The jump is 200 screen pixels at any zoom, which the command has to cancel through
        // ScrollBy, whose unit is document pixels.
        scroll += m == QMDisplayMode::kSpeed ? -200 : 200;
        mode = m;
    }
    bool IsShared() override { return shared; }
    int32_t GetVerticalScroll() override { return scroll; }
    // At zoom 75, taking back 200 screen pixels needs 267 document pixels: 267 * 0.75 = 200.25,
    // rounded to 200. Passing 200 unconverted would move the view by only 150.
    void ScrollBy(int32_t pixels) override { scroll += static_cast<int32_t>(std::lround(pixels * zoom / 100.0)); }
    void ScrollSelectionIntoView() override {}
    int32_t GetZoom() override { return zoom; }

    QMDisplayMode mode = QMDisplayMode::kPage;
    int32_t scroll = 900;
    int32_t zoom = 100;
    bool locked = false;
    bool shared = false;
};

}  // namespace

TEST(QMChangeDisplayModeCommandTest, SwitchingKeepsTheViewAtZoomsBelowAHundred) {
    for (const int32_t zoom : {75, 90, 100, 150}) {
        ZoomedPane pane;
        pane.zoom = zoom;
        ASSERT_TRUE(QMChangeDisplayModeCommand(pane, QMDisplayMode::kSpeed).Execute());
        EXPECT_EQ(pane.mode, QMDisplayMode::kSpeed);
        EXPECT_EQ(pane.scroll, 900) << zoom;
    }
    // A zoom of 0 is treated like 1 here: 300 * 100 / 1 = 30000.
    EXPECT_EQ(QMChangeDisplayModeCommand::ScrollCorrection(300, 0, 0), 30000);  // no division by zero
}

TEST(QMChangeDisplayModeCommandTest, LockedPagesRefuseSpeedViewAndASessionGreysAllModes) {
    ZoomedPane pane;
    pane.locked = true;
    cmdtest::Item item(33788);
    QMChangeDisplayModeCommand speed(pane, QMDisplayMode::kSpeed);
    speed.UpdateCommandUI(item.item);
    EXPECT_FALSE(item.imp->enabled);
    // Execute is called although the item is greyed, so the refusal has to hold in the command
    // itself and not just in the menu.
    speed.Execute();
    EXPECT_EQ(pane.mode, QMDisplayMode::kPage);
    pane.shared = true;
    QMChangeDisplayModeCommand page(pane, QMDisplayMode::kPage);
    page.UpdateCommandUI(item.item);
    EXPECT_FALSE(item.imp->enabled);
    // Greying doesn't clear the check mark, which still shows the pane's current mode.
    EXPECT_TRUE(item.imp->checked);
}

TEST_F(QMScriptPaneCommandsTest, AnElementByNameGoesToEveryParagraphOfTheSelectionAsOneUndoStep) {
    auto& undo = *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr());
    // The count is compared with this starting value, so the test doesn't depend on what was on
    // the stack before.
    const size_t steps = undo.GetUndoCount();
    text.SetSelection({18, 24});  // from inside "Rain." into "Wind."
    QMChangeCurrentElementCommand command(text, "Character");
    EXPECT_EQ(command.GetIndex(), text.GetElementList().IndexOfTypeCode(5));
    EXPECT_TRUE(command.Execute());
    // Both paragraphs that the selection touches change as a whole, from 4 (Action) to 5
    // (Character). "Dust." at 28 lies beyond the selection's end and keeps its 4.
    for (const int32_t at : {16, 22, 28})
        EXPECT_EQ(text.GetTypeCodeAt(at), at == 28 ? 4 : 5) << "paragraph at " << at;
    ASSERT_EQ(undo.GetUndoCount(), steps + 1);
    undo.Undo();
    for (const int32_t at : {16, 22}) EXPECT_EQ(text.GetTypeCodeAt(at), 4) << "paragraph at " << at;
}

TEST_F(QMScriptPaneCommandsTest, AnElementTheListLacksIsRefusedBeforeAnythingChanges) {
    text.SetSelection({16, 16});
    QMChangeCurrentElementCommand unknown(text, "Montage");
    // An unknown name doesn't fail on construction; it becomes index -1, and only Execute throws.
    EXPECT_EQ(unknown.GetIndex(), -1);
    EXPECT_THROW(unknown.Execute(), std::out_of_range);
    // GetCount() is one past the last valid index, so this checks the upper bound as the unknown
    // name checks the lower. The type code read at the end shows that neither attempt touched the
    // paragraph.
    QMChangeCurrentElementCommand beyond(text, text.GetElementList().GetCount());
    EXPECT_THROW(beyond.Execute(), std::out_of_range);
    EXPECT_EQ(text.GetTypeCodeAt(16), 4);
}
