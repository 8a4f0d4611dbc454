// Key and mouse input through the key handler and the mouse listener of a
// text object: what a writer sees in the text, the selection and undo.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "QMAppPrefs.h"
#include "QMException.h"
#include "QMKeyEvent.h"
#include "QMMouseEvent.h"
#include "QMPrefsDataStore.h"
#include "QMPreferencesFactory.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QMTxKeyHandler.h"
#include "QMTxMouseListener.h"
#include "QPPreferencesFactory.h"
#include "QPPrefsDataStore.h"
#include "TextEditSupport.h"
#include "TxDocumentAreas.h"
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxSelection.h"
#include "TxSelectPoint.h"
#include "TxSelectionPoints.h"
#include "StubTextInterface.h"

namespace {

namespace Keys = QMKeyCodes;
using P = std::pair<int32_t, int32_t>;

constexpr QMModifiers kNone = QMModifiers::kNone;
constexpr QMModifiers kControl = QMModifiers::kControl;
constexpr QMModifiers kShift = QMModifiers::kShift;

// Tells the mouse events the text hears.
class MouseRecordingText : public QMTxText {
public:
    using QMTxText::QMTxText;
    // Only notes the click count and does not call the base class. The click test hears five
    // counts from five press-and-release pairs, so the text is told once for each click and not
    // again on the release.
    void HandleMouseEvent(QMMouseEvent& event) override { clicks.push_back(event.GetClickCount()); }
    std::vector<int32_t> clicks;
};

// Feeds hand-made key and mouse events to a real text object and reads back its text, selection
// and undo stack. The helpers work in text offsets; At turns an offset into the window point that
// a mouse event carries.
class QMTxInputTest : public testing::Test {
protected:
    QMTxInputTest() {
        // A letter-size page shown whole in the window: lines 612 points wide.
        const TxRect page{0, 0, 792, 612};
        // Page and window are the same rectangle, so the caret rectangles that At reads can serve
        // directly as mouse positions.
        TxSetAreaRects(text.GetEngineDocument(), &page, &page);
        text.SetDisplay(&display);
    }
    // The body runs before any member is destroyed, so the display is detached while both it and
    // the text still exist.
    ~QMTxInputTest() override { text.SetDisplay(nullptr); }

    // Answers what the handler answered.
    bool Key(uint32_t code, QMModifiers mods = kNone) {
        // Each key gets a handler of its own, here and in Type. Whatever joins several keys into
        // one undo step must therefore be kept outside the handler.
        QMKeyEvent event(mods, 0, QMKey::QMKeyFromCode(code));
        return QMTxKeyHandler(text, event).HandleKey();
    }
    bool Type(const std::string& chars) {
        bool all = true;
        for (const char c : chars) {
            const QMKeyEvent event(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0));
            // The handler call stands before the &&, so the remaining characters are still sent
            // after one is refused. The cast to unsigned char above keeps bytes over 0x7F from
            // turning negative.
            all = QMTxKeyHandler(text, event).HandleKey() && all;
        }
        return all;
    }
    // A point just right of the offset's caret, in the window.
    std::pair<int32_t, int32_t> At(int32_t offset) {
        // One unit in from the caret's left and top edges puts the point inside the line and
        // nearer to this offset than to the next one.
        const TxRect r = TxGetPointCaretRect(text.GetEngineDocument(), TxMakeSelectPoint(offset));
        return {r.left + 1, r.top + 1};
    }
    QMMouseEvent Mouse(int32_t offset, int32_t clicks, QMModifiers mods = kNone) {
        return QMMouseEvent(mods, 0, clicks, At(offset));
    }
    // A press and a release at the offset.
    void Click(int32_t offset, int32_t clicks, QMModifiers mods = kNone) {
        QMMouseEvent down = Mouse(offset, clicks, mods);
        QMMouseListener* tracker = mouse.MouseDown(down);
        // The press answers the listener that takes the rest of the gesture. A failed ASSERT
        // leaves only this helper, so the calling test runs on without the release.
        ASSERT_EQ(tracker, &mouse);
        QMMouseEvent up = Mouse(offset, clicks, mods);
        tracker->MouseUp(up);
    }
    // One press, one move and one release, the last two at the same offset. Tests that count
    // actions or display calls rely on there being exactly one move.
    void Drag(int32_t from, int32_t to) {
        QMMouseEvent down = Mouse(from, 1);
        QMMouseListener* tracker = mouse.MouseDown(down);
        QMMouseEvent move = Mouse(to, 1);
        tracker->MouseMoved(move);
        QMMouseEvent up = Mouse(to, 1);
        tracker->MouseUp(up);
    }

    std::string Text() {
        return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    // Goes straight to the engine, past the key handler, and leaves no step in undoMgr. Tests can
    // therefore expect one step after typing and none after refused keys.
    void Put(const std::string& chars) {
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(chars.data()),
                     int32_t(chars.size()), 0, kTxInsertBulk, 0, 0);
    }
    void Select(int32_t start, int32_t end) { TxSetSelectionRange(text.GetEngineDocument(), TxRange{start, end}); }
    P Selection() {
        const QMGenericRange<int> range = text.GetSelectionRange();
        return {range.GetStart(), range.GetEnd()};
    }

    // Members are built in this order and destroyed in reverse. The engine has to be up before the
    // text and outlive it, the text takes the addresses of undoMgr and listener, and the mouse
    // listener refers to the text.
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    texttest::DisplayRecorder display;
    texttest::FlagRecorder listener;
    texttest::StackUndoMgr undoMgr;
    MouseRecordingText text{&undoMgr, &listener};
    QMTxMouseListener mouse{text};
};

// Offset 5 lies between the blank and the return, so five letters move the caret to 10 and the
// return stays last.
TEST_F(QMTxInputTest, TypedKeysGoInAtTheCaretAndUndoAsOneStep) {
    Put("INT. \r");
    Select(5, 5);
    EXPECT_TRUE(Type("HOUSE"));
    EXPECT_EQ(Text(), "INT. HOUSE\r");
    EXPECT_EQ(Selection(), P(10, 10));
    text.NotifyListener(0, QMDelivery::kNow);
    // Five keys leave a single pending event, which NotifyListener delivers at once.
    EXPECT_EQ(listener.events, (std::vector<int32_t>{QMTextChange::kSelectionTouched}));
    ASSERT_EQ(undoMgr.undo.size(), 1u);
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "INT. \r");
}

TEST_F(QMTxInputTest, TypingOverASelectionKeepsItsParagraphMark) {
    struct Case {
        const char* what;
        uint32_t key;
        P selection;
        const char* after;
    };
    // In "abc\rcd" the return is at offset 3. Selecting {2, 4} covers "c\r", yet only the "c" is
    // replaced; {1, 4} likewise loses "bc" and keeps the return. {0, 4} is a paragraph from its
    // very start, so its return goes too. {5, 6} holds no return at all.
    const Case cases[] = {
        {"a character over the end of a paragraph", Keys::kCharacter, {2, 4}, "abx\rcd"},
        {"Backspace over the end of a paragraph", Keys::kBackspace, {1, 4}, "a\rcd"},
        {"Backspace over a whole paragraph", Keys::kBackspace, {0, 4}, "cd"},
        {"a character over the text end", Keys::kCharacter, {5, 6}, "abc\rcx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TxRange all{0, text.GetTextLength()};
        // Empties the text left by the case before, so each case starts from the same six
        // characters.
        TxDeleteText(text.GetEngineDocument(), &all, 0);
        Put("abc\rcd");
        Select(c.selection.first, c.selection.second);
        if (c.key == Keys::kCharacter) EXPECT_TRUE(Type("x"));
        else EXPECT_TRUE(Key(c.key));
        EXPECT_EQ(Text(), c.after);
    }
}

// "CUT TO: " is eight characters long, so the word is [8, 13) and the blank before it stays.
TEST_F(QMTxInputTest, ControlBackspaceDeletesTheWordBeforeTheCaret) {
    Put("CUT TO: house");
    Select(13, 13);
    EXPECT_TRUE(Key(Keys::kBackspace, kControl));
    EXPECT_EQ(Text(), "CUT TO: ");
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "CUT TO: house");
}

// The second paragraph runs from 8 to 13. Home goes to 8, Shift+End keeps 8 as the anchor and
// extends to 13, and Control+Home drops that selection and goes to the start of the text.
TEST_F(QMTxInputTest, HomeAndEndGoToTheLineEnds) {
    Put("one two\rthree");
    Select(10, 10);
    EXPECT_TRUE(Key(Keys::kHome));
    EXPECT_EQ(Selection(), P(8, 8));
    EXPECT_TRUE(Key(Keys::kEnd, kShift));
    EXPECT_EQ(Selection(), P(8, 13));
    EXPECT_TRUE(Key(Keys::kHome, kControl));
    EXPECT_EQ(Selection(), P(0, 0));
    EXPECT_EQ(Text(), "one two\rthree");
}

TEST_F(QMTxInputTest, AReadOnlyTextRefusesEditKeys) {
    Put("FADE OUT.");
    Select(9, 9);
    text.SetReadOnly(true);
    // A refused key is answered with false, not swallowed, and leaves neither text nor an undo
    // step behind.
    EXPECT_FALSE(Type("x"));
    EXPECT_FALSE(Key(Keys::kBackspace));
    EXPECT_FALSE(Key(Keys::kBackspace, kControl));
    EXPECT_EQ(Text(), "FADE OUT.");
    EXPECT_TRUE(undoMgr.undo.empty());
    // Moving the caret is no edit.
    EXPECT_TRUE(Key(Keys::kLeftArrow));
    EXPECT_EQ(Selection(), P(8, 8));
}

TEST_F(QMTxInputTest, TypingWhileDrawingIsSuspendedPreparesNoDisplay) {
    Put("ab");
    Select(2, 2);
    text.SuspendDrawing();
    EXPECT_TRUE(Type("c"));
    // Checked before drawing resumes, so the empty record speaks for the typing alone.
    EXPECT_EQ(display.calls, "");
    text.ResumeDrawing(QMRedraw::kNo);
    EXPECT_EQ(Text(), "abc");
}

TEST_F(QMTxInputTest, ClickCountsSelectCaretWordAndParagraph) {
    Put("one two three\rfour five");
    struct Case {
        int32_t clicks;
        QMModifiers mods;
        P selected;
    };
    // Offset 5 is inside "two", which is [4, 7). The paragraph selection takes in the return at 13
    // and so ends at 14, while the sentence selection stops in front of it at 13. A fourth click
    // selects no more than the third.
    const Case cases[] = {
        {1, kNone, {5, 5}},
        {2, kNone, {4, 7}},
        {3, kNone, {0, 14}},
        {4, kNone, {0, 14}},
        {1, kControl, {0, 13}},  // the sentence around the caret: here its paragraph
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        // Puts the caret elsewhere first, so that a click which did nothing could not pass on the
        // selection of the case before.
        Select(0, 0);
        Click(5, c.clicks, c.mods);
        EXPECT_EQ(Selection(), c.selected);
    }
    EXPECT_EQ(text.clicks, (std::vector<int32_t>{1, 2, 3, 4, 1}));
}

TEST_F(QMTxInputTest, ControlClickSelectsTheSentenceOnRelease) {
    Put("Bob runs. He stops. Then he waits.");
    Click(13, 1, kControl);
    // The sentence starts with the "H" at 10 and has its stop at 18. The blank at 19 belongs to
    // the selection, which therefore ends at 20.
    EXPECT_EQ(Selection(), P(10, 20));
    EXPECT_EQ(Text(), "Bob runs. He stops. Then he waits.");
}

TEST_F(QMTxInputTest, ShiftClickExtendsAndADragSelects) {
    Put("one two three four");
    Select(4, 4);
    // The caret at 4 stays as the anchor and the click supplies the other end. The drag after it
    // has no Shift and starts afresh at 2.
    Click(10, 1, kShift);
    EXPECT_EQ(Selection(), P(4, 10));
    Drag(2, 9);
    EXPECT_EQ(Selection(), P(2, 9));
}

TEST_F(QMTxInputTest, EveryGestureStepPreparesTheDisplayAndTheReleaseEndsIt) {
    Put("one two");
    Drag(1, 5);
    // One B each for the press, the move and the release, then a single E after the last of them.
    EXPECT_EQ(display.calls, "BBBE");
}

// Runs once; counts its runs.
class CountingAction : public QMMouseAction {
public:
    // The count lives with the test, because the listener owns the action and may drop it before
    // the test reads the result.
    explicit CountingAction(int* runs) : fRuns(runs) {}
    void Run(QMMouseEvent&) override { ++*fRuns; }

private:
    int* fRuns;
};

TEST_F(QMTxInputTest, AfterAPressAnActionTookDragsLeaveTheSelectionUntilRelease) {
    Put("one two three");
    int runs = 0;
    // A stale action from an earlier press does not run, and the press it
    // meets is taken: drags are ignored.
    mouse.SetClickAction(std::make_unique<CountingAction>(&runs));
    QMMouseEvent down = Mouse(2, 1);
    mouse.MouseDown(down);
    EXPECT_EQ(runs, 0);
    QMMouseEvent move = Mouse(9, 1);
    mouse.MouseMoved(move);
    // The move to 9 has no effect; the selection is still the caret that the press set at 2.
    EXPECT_EQ(Selection(), P(2, 2));
    QMMouseEvent up = Mouse(9, 1);
    mouse.MouseUp(up);
    // The next gesture drags again.
    Drag(2, 9);
    EXPECT_EQ(Selection(), P(2, 9));
}

// During a press the engine's after-drag hook hands the listener a click
// action, as a link or an embedded object under the press would.
int gActionRuns = 0;
// The hook is a plain function with no argument for the test's own data, so it finds the listener
// here. While this is null the hook does nothing.
QMTxMouseListener* gPressedListener = nullptr;
void SetActionOnPress(TxDocRef, int32_t verb, int32_t, int32_t, const TxSelectPoint*, const TxSelectPoint*) {
    if (verb == kTxTrackClick && gPressedListener)
        gPressedListener->SetClickAction(std::make_unique<CountingAction>(&gActionRuns));
}

TEST_F(QMTxInputTest, AnActionSetDuringThePressRunsOnceAndHoldsTheSelectionStill) {
    Put("one two three");
    TxDocumentHooks hooks;
    // The current hooks are read first and one slot is replaced, so the text's other hooks stay in
    // place.
    TxGetDocumentHooks(text.GetEngineDocument(), &hooks);
    hooks.slot[kTxHookAfterDrag] = TxRegisterProc(&SetActionOnPress);
    TxSetDocumentHooks(text.GetEngineDocument(), hooks, false);
    gActionRuns = 0;
    gPressedListener = &mouse;
    QMMouseEvent down = Mouse(2, 1);
    mouse.MouseDown(down);
    // The action has already run when MouseDown returns, before any move or release.
    EXPECT_EQ(gActionRuns, 1);
    QMMouseEvent move = Mouse(9, 1);
    mouse.MouseMoved(move);
    QMMouseEvent up = Mouse(9, 1);
    mouse.MouseUp(up);
    // The listener is a member of the fixture and dies with it, so the global must not keep
    // pointing at it.
    gPressedListener = nullptr;
    EXPECT_EQ(gActionRuns, 1);
    EXPECT_EQ(Selection(), P(2, 2));
}

TEST_F(QMTxInputTest, ADragActionTakesTheDragsInsteadOfTheSelection) {
    Put("one two three");
    int runs = 0;
    mouse.SetDragAction(std::make_unique<CountingAction>(&runs));
    Drag(2, 9);
    // The drag action was set before the press and outlives it, then runs for the single move. The
    // selection stays at the caret from the press.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Selection(), P(2, 2));
    // Dropped on release.
    Drag(2, 9);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Selection(), P(2, 9));
}

// A text interface that is not a text object.
using OtherText = StubTextInterface;

TEST(QMTxKeyHandler, ATextOfAnotherKindIsRefused) {
    OtherText other;
    const QMKeyEvent event(QMKey::QMKeyFromCharacter('a', 0));
    // The constructor itself throws, so no handler exists for a text of the wrong kind.
    EXPECT_THROW(QMTxKeyHandler(other, event), QMException);
}

class QMTxInputPrefTest : public QMTxInputTest {
protected:
    // Members are built before this body runs, so XDG_CONFIG_HOME already names the temporary
    // directory when the stores are installed. The destructor body likewise removes them before
    // the variable and the directory go.
    QMTxInputPrefTest() {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        QMPrefsDataStore::SetInstance(new QPPrefsDataStore);
    }
    ~QMTxInputPrefTest() override {
        QMPrefsDataStore::DestroyInstance();
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }
    qmtest::TempDir fConfig;
    // Has to follow fConfig, whose path it takes.
    qmtest::ScopedEnv fEnv{"XDG_CONFIG_HOME", fConfig.Path().string()};
};

TEST_F(QMTxInputPrefTest, HomeAndEndFollowTheWordProcessorPreference) {
    Put("one two\rthree");
    Select(10, 10);
    QMAppPrefs::SetNavigationKeysMimicWord(false);
    EXPECT_TRUE(Key(Keys::kHome));
    // With the preference off, both keys still count as handled, but the caret stays at 10. Once
    // it is on, End goes to the line end at 13.
    EXPECT_TRUE(Key(Keys::kEnd, kControl));
    EXPECT_EQ(Selection(), P(10, 10));
    QMAppPrefs::SetNavigationKeysMimicWord(true);
    EXPECT_TRUE(Key(Keys::kEnd));
    EXPECT_EQ(Selection(), P(13, 13));
}

}  // namespace
