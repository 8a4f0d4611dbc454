/*
 * Drives an edit field with no real window behind it: FakeEdit supplies the window half, and
 * QMTxTextEdit's own code does the editing under test. Most tests start the field with BeginEdit
 * or SetText, act on it through keys, commands or mouse points, then read the result from the text
 * object underneath. What the field posts to its owner lands by name in the recorder, in the order
 * posted. Measuring is faked too, so a test sets the width it wants and watches the view follow.
 * Launcher, clipboard and timer factory are process-wide instances, which the tests that install
 * them destroy again before they end.
 */
#include "QMTxTextEdit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditMessageRecorder.h"
#include "FakeEngineFile.h"
#include "QMApplicationLauncher.h"
#include "QMClipboardFormats.h"
#include "QMClipboardImp.h"
#include "QMColor.h"
#include "QMCommandUIObject.h"
#include "QMFakeClock.h"
#include "QMKey.h"
#include "QMProgramRangeSpecs.h"
#include "QMSystemTimers.h"
#include "QMTextPaneCommandFactory.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "QMTypedMessages.h"
#include "QPPeriodicActionFactory.h"
#include "ShippedStrings.h"
#include "TxHooks.h"
#include "TxLinks.h"
#include "TxTestGraphics.h"
#include "WindowSurfaceSupport.h"
#include "MapClipboard.h"

namespace {

// A drawing surface that measures every text at `width` and records what
// it is asked to draw.
class EditRecordingGraphics : public QMGraphicsImp {
public:
    explicit EditRecordingGraphics(int32_t width) : fWidth(width) {}
    void FillRect(const QMRect& rect, const QMColor& color) override { fills.emplace_back(rect, color); }
    // Neither the string nor the font counts here, so a view's width in these tests depends only
    // on the number the test chose.
    QMPoint MeasureText(const std::string&, const QMFontSpec&) override { return QMPoint(fWidth, 12); }
    void DrawRotatedText(const std::string&, const QMFontSpec&, const QMRect&, int32_t) override {}
    void DrawLines(const std::vector<QMPoint>& points, const QMColor& color) override {
        lines.emplace_back(points, color);
    }
    std::vector<std::pair<QMRect, QMColor>> fills;
    std::vector<std::pair<std::vector<QMPoint>, QMColor>> lines;

private:
    int32_t fWidth;
};

// The window half of a field, as the platform would give it: a 200 by 20
// window whose text lies inside a border of 2, on window 7.
class FakeEdit : public QMTxTextEdit {
public:
    FakeEdit() : QMTxTextEdit(QMHideWindow::kYes) {}
    void Hide() override { shown = false; }
    bool IsShown() override { return shown; }
    void Invalidate() override {}
    // The frame is stored before FitToRect runs, because GetFrameRect and CreatePaintSurface read
    // their size from it.
    void ShowAt(const QMRect& rect) override {
        MoveTo(rect);
        shown = true;
        FitToRect(rect);
    }
    void MoveTo(const QMRect& rect) override { frame = rect; }
    void* GetPlatformWindow() override { return nullptr; }
    // Each call builds a new surface with the value of measured at that moment, so a test must set
    // measured before the field measures. Only the latest surface is kept in graphics.
    QMGraphics CreateGraphics() override {
        graphics = std::make_shared<EditRecordingGraphics>(measured);
        return QMGraphics(graphics);
    }
    // Window coordinates: the origin is 0,0 wherever the frame was moved to.
    QMRect GetFrameRect() override { return QMRect(0, 0, frame.width, frame.height); }
    // Takes 2 off each side and ignores where the rectangle lies: 200 by 20 gives a text area of
    // 196 by 16 at 2,2.
    QMRect GetTextRect(const QMRect& rect) override { return QMRect(2, 2, rect.width - 4, rect.height - 4); }
    QMPaintSurface CreatePaintSurface() override { return texttest::WindowOfSize(frame.width, frame.height).first; }

    bool shown = false;
    QMRect frame{0, 0, 200, 20};
    int32_t measured = 0;
    std::shared_ptr<EditRecordingGraphics> graphics;
};

// Answers true without launching anything, so the caller takes the address as opened.
class RecordingLauncher : public QMApplicationLauncher {
public:
    bool OpenURL(const std::string& target) override {
        opened.push_back(target);
        return true;
    }
    std::vector<std::string> opened;
};

// The constructor body runs once all the members exist, so window 7 is added after the field is
// built but before a test touches it.
class QMTxTextEditTest : public testing::Test {
protected:
    QMTxTextEditTest() {
        platform->AddWindow(7);
        recorder.SetOwner(&edit);
    }
    std::string Text() { return edit.GetText(); }
    // Gives the text object under the field, for checks and set-up that go round the field's own
    // handling.
    QMTxText& Text_() { return *edit.GetTextObject(); }
    // Every link of the text as "shown text -> target".
    std::vector<std::string> Links() {
        std::vector<std::string> links;
        const std::string text = Text();
        TxLinkRecord link;
        int32_t from = 0;
        while (TxFindLinkSource(Text_().GetEngineDocument(), from, &link, true) &&
               link.start < static_cast<int32_t>(text.size())) {
            links.push_back(text.substr(size_t(link.start), size_t(link.end - link.start)) + " -> " +
                            TxLinkName(link));
            from = link.end;
        }
        return links;
    }

    // Order matters: the platform, file format and engine scopes are built before the field and
    // destroyed after it, since the field's text object works on an engine document.
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    FakeEdit edit;
    EditMessageRecorder recorder;
};

TEST_F(QMTxTextEditTest, AddressesBecomeLinksAndTheTextReadsBackAsGiven) {
    struct Case {
        std::string text;
        std::vector<std::string> links;
    };
    const Case cases[] = {
        {"See http://a.com/x and www.b.org now",
         {"http://a.com/x -> http://a.com/x", "www.b.org -> http://www.b.org"}},
        {"write to mailto:me@x.com", {"mailto:me@x.com -> mailto:me@x.com"}},
        {"https://s.io\thttp://www.q.com\rwww.z.net",
         {"https://s.io -> https://s.io", "http://www.q.com -> http://www.q.com", "www.z.net -> http://www.z.net"}},
        {"www.a.com www.b.com", {"www.a.com -> http://www.a.com", "www.b.com -> http://www.b.com"}},
        {"no addresses here", {}},
        {"", {}},
    };
    // One field serves all the rows, so the last two also prove that the links of the previous
    // text are gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit.SetText(c.text);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Links(), c.links);
        EXPECT_EQ(edit.GetSelection(), std::make_pair(0, 0));
    }
}

TEST_F(QMTxTextEditTest, ReleasingTheMouseOnALinkOpensItsTarget) {
    auto* launcher = new RecordingLauncher;
    QMApplicationLauncher::SetInstance(launcher);
    edit.BeginEdit(QMRect(0, 0, 400, 40), "Go www.q.com", QMLines::kMulti);
    // "Go " takes offsets 0 to 2, so offset 5 is the third character of the link. The click lands
    // one unit inside that character's left edge, at half its height, to be clearly within its
    // box.
    const QMRect onLink = Text_().GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(5));
    edit.PlaceCaretAt(QMPoint(onLink.x + 1, onLink.y + onLink.height / 2));
    EXPECT_EQ(launcher->opened, std::vector<std::string>{"http://www.q.com"});
    // Plain text opens nothing.
    const QMRect plain = Text_().GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(0));
    edit.PlaceCaretAt(QMPoint(plain.x + 1, plain.y + plain.height / 2));
    // Still 1, the link opened before: the list is never cleared between the two clicks.
    EXPECT_EQ(launcher->opened.size(), 1u);
    // Comes last because the launcher's list is read up to this point.
    QMApplicationLauncher::DestroyInstance();
}

TEST_F(QMTxTextEditTest, EnterIsSwallowedOnlyByASingleLineField) {
    const QMKey enter = QMKey::QMKeyFromCode(QMKeyCodes::kEnter);
    edit.BeginEdit(QMRect(0, 0, 200, 20), "Title", QMLines::kSingle);
    edit.HandleKey(enter);
    // Enter can arrive as a key code or as a return character, and a single-line field has to
    // swallow both.
    edit.HandleKey(QMKey::QMKeyFromCharacter('\r', 0));
    EXPECT_EQ(Text(), "Title");
    EXPECT_TRUE(recorder.names.empty());

    // Only the mode changes here; text and caret stay. The return therefore lands at offset 0,
    // where the caret has been since BeginEdit, and posts one modification.
    edit.SetLines(QMLines::kMulti);
    edit.HandleKey(enter);
    EXPECT_EQ(Text(), "\rTitle");
    EXPECT_EQ(recorder.names, std::vector<std::string>{"Edit Modified"});
}

// The view takes the larger of 1000 and the measured width: 300 gives 1000, and 1500 gives 1500.
TEST_F(QMTxTextEditTest, ASingleLineViewIsAtLeast1000WideAndGrowsWithItsText) {
    edit.measured = 300;
    edit.BeginEdit(QMRect(0, 0, 200, 20), "short", QMLines::kSingle);
    EXPECT_EQ(Text_().GetViewRect().width, 1000);
    edit.measured = 1500;
    // Changing measured does nothing by itself; the view is worked out again when the field is
    // fitted or handles a key.
    edit.FitToRect(QMRect(0, 0, 200, 20));
    EXPECT_EQ(Text_().GetViewRect().width, 1500);
    // Typing that makes the text wider widens the view; narrower keeps it.
    edit.measured = 1700;
    edit.HandleKey(QMKey::QMKeyFromCharacter('x', 0));
    EXPECT_EQ(Text_().GetViewRect().width, 1700);
    edit.measured = 10;
    edit.HandleKey(QMKey::QMKeyFromCharacter('y', 0));
    EXPECT_EQ(Text_().GetViewRect().width, 1700);
    // A multi-line field keeps the window's width.
    edit.BeginEdit(QMRect(0, 0, 200, 20), "long", QMLines::kMulti);
    // The window's 200 less the border of 2 on both sides.
    EXPECT_EQ(Text_().GetViewRect().width, 196);
}

TEST_F(QMTxTextEditTest, AKeyLeavesTheWholeFieldInTheFontItHad) {
    edit.BeginEdit(QMRect(0, 0, 200, 20), "Title", QMLines::kMulti);
    QMFontSpec font("Courier New", 12, 0, QMColor(), QMColor::QMColorFromComponents(65535, 65535, 65535), 0, 0);
    edit.SetFont(font);
    ASSERT_EQ(Text_().GetCharFormat(QMProgramRangeSpecs::Document()).GetSize(), 16) << "12 points at 4/3";
    // A size of 0 leaves the size alone while the name still applies, so the two parts of a font
    // can be set separately.
    font.SetSize(0);
    font.SetName("Arial");
    edit.SetFont(font);
    EXPECT_EQ(Text_().GetCharFormat(QMProgramRangeSpecs::Document()).GetSize(), 16) << "no size, no change";
    EXPECT_EQ(Text_().GetCharFormat(QMProgramRangeSpecs::Document()).GetName(), "Arial");
    // A caret that would type in 30 points.
    Text_().SetFontDesc(QMFontDesc::QMFontDescWithSize(30), QMRangeSpec(5, 5), QMPrepareUndo::kNo);
    Text_().SetSelection(QMRangeSpec(5, 5), QMRedraw::kNo);
    edit.HandleKey(QMKey::QMKeyFromCharacter('s', 0));
    EXPECT_EQ(Text(), "Titles");
    const QMFontDesc after = Text_().GetCharFormat(QMProgramRangeSpecs::Document());
    // The format is read over the whole document, so an added character left at 30 points would
    // show up here.
    EXPECT_TRUE(after.IsSizeValid());
    EXPECT_EQ(after.GetSize(), 16);
}

TEST_F(QMTxTextEditTest, AReadOnlyFieldTakesNoEditsAndPostsNothing) {
    edit.BeginEdit(QMRect(0, 0, 200, 20), "Fixed", QMLines::kMulti);
    // Set on the text object after BeginEdit has put the text in. That object throws when edited
    // while read-only, yet the field must take the key quietly, without an exception or a post.
    Text_().SetReadOnly(true);
    edit.HandleKey(QMKey::QMKeyFromCharacter('x', 0));
    EXPECT_EQ(Text(), "Fixed");
    EXPECT_TRUE(recorder.names.empty());
}

// The caret action runs from a timer ten times a second and reaches the
// engine's idle step only while the field is active.
TEST_F(QMTxTextEditTest, TheCaretActionReachesTheEngineEvery100MillisecondsWhileActive) {
    // The clock and the timer factory are in place before the field is built, and both outlast the
    // inner block that destroys it.
    QMFakeClock clock;
    QMPeriodicActionFactory::SetInstance(new QPPeriodicActionFactory);
    // Static because the hook is a plain function pointer, and a lambda that captures cannot
    // become one. The reset on the next line matters when the test is repeated in one process.
    static int idles = 0;
    idles = 0;
    {
        FakeEdit field;
        TxDocumentHooks hooks;
        // The hooks are read, one slot is replaced and the set is written back, which keeps the
        // other slots as they were.
        TxGetDocumentHooks(field.GetTextObject()->GetEngineDocument(), &hooks);
        hooks.slot[kTxHookIdle] = TxRegisterProc(+[](TxDocRef, int32_t) { ++idles; });
        TxSetDocumentHooks(field.GetTextObject()->GetEngineDocument(), hooks, false);
        field.BeginEdit(QMRect(0, 0, 200, 20), "Title", QMLines::kSingle);

        // The clock runs through 100, 199, 200, 300 and 400 ms, with the idle count at 0, 0, 1, 2
        // and 2. The step to 199 shows that nothing comes early, and the first and last that time
        // alone is not enough without a display attached.
        clock.Advance(100);
        QMSystemTimers::DispatchDue();
        EXPECT_EQ(idles, 0) << "an inactive field does not blink";
        field.AttachDisplay();
        clock.Advance(99);
        QMSystemTimers::DispatchDue();
        EXPECT_EQ(idles, 0);
        clock.Advance(1);
        QMSystemTimers::DispatchDue();
        EXPECT_EQ(idles, 1);
        clock.Advance(100);
        QMSystemTimers::DispatchDue();
        EXPECT_EQ(idles, 2);
        field.DetachDisplay();
        clock.Advance(100);
        QMSystemTimers::DispatchDue();
        EXPECT_EQ(idles, 2);
    }
    // The field's timer went with it.
    clock.Advance(1000);
    // Zero means that no timer was due, although ten periods have passed since the field was
    // destroyed.
    EXPECT_EQ(QMSystemTimers::DispatchDue(), 0);
    QMPeriodicActionFactory::DestroyInstance();
}

TEST_F(QMTxTextEditTest, AnActiveFieldIsFilledAndFramedAnInactiveOneCovered) {
    edit.BeginEdit(QMRect(0, 0, 200, 20), "Title", QMLines::kSingle);
    const QMRect frame(0, 0, 200, 20);
    {
        auto imp = std::make_shared<EditRecordingGraphics>(0);
        QMGraphics graphics(imp);
        edit.Draw(graphics, QMPaneState::kActive);
        // Checked first because front() on an empty list is undefined. The active field may fill
        // more than once, but the background has to come before everything else.
        ASSERT_FALSE(imp->fills.empty());
        EXPECT_EQ(imp->fills.front().first, frame);
        EXPECT_EQ(imp->fills.front().second, QMColor::WindowColor());
        ASSERT_EQ(imp->lines.size(), 1u);
        EXPECT_EQ(imp->lines[0].first.front(), QMPoint(0, 0));
        // The corner opposite the first point. It is the last pixel inside 200 by 20, so the frame
        // is not cut off.
        EXPECT_EQ(imp->lines[0].first[2], QMPoint(199, 19));
    }
    {
        auto imp = std::make_shared<EditRecordingGraphics>(0);
        QMGraphics graphics(imp);
        edit.Draw(graphics, QMPaneState::kInactive);
        // Exactly one fill, over the whole frame: no text background may follow it.
        ASSERT_EQ(imp->fills.size(), 1u);
        EXPECT_EQ(imp->fills[0].first, frame);
        EXPECT_EQ(imp->fills[0].second, QMColor::ButtonFaceColor());
        EXPECT_EQ(imp->lines.size(), 2u) << "a sunken edge";
    }
}

// Commands keep a reference to the factory that made them and count into it, so the factory has to
// outlive them.
class RecordingFactory : public QMTextPaneCommandFactory {
public:
    class Command : public QMCommandImp {
    public:
        explicit Command(RecordingFactory& factory) : fFactory(factory) {}
        bool Execute() override { return ++fFactory.executed, true; }
        bool UpdateCommandUI(QMCommandUIObject& item) override { return item.Enable(true), true; }

    private:
        RecordingFactory& fFactory;
    };
    QMCommand CreateCommand(int32_t commandID, QMTextPane& pane) override {
        // Recorded before the answer is chosen, so refused ids are counted too. An empty QMCommand
        // is the refusal, and DoCommand then returns false.
        asked.emplace_back(commandID, &pane);
        return commandID == 50016 ? QMCommand(new Command(*this)) : QMCommand();
    }
    std::vector<std::pair<int32_t, QMTextPane*>> asked;
    int executed = 0;
};

class EditFakeItem : public QMCommandUIObjectImp {
public:
    void SetText(const std::string& t) override { text = t; }
    std::string GetText() const override { return text; }
    void Enable(bool on) override { enabled = on; }
    // Both starting values are the opposite of what the undo test expects, so it passes only if
    // the field really sets them.
    std::string text = "unset";
    bool enabled = true;
};

TEST_F(QMTxTextEditTest, CommandsGoToTheFactoryAndUndoIsAlwaysOff) {
    const ShippedStrings strings;
    RecordingFactory factory;
    edit.SetCommandFactory(&factory);
    EXPECT_TRUE(edit.DoCommand(50016));
    EXPECT_EQ(factory.executed, 1);
    EXPECT_FALSE(edit.DoCommand(1234));
    ASSERT_EQ(factory.asked.size(), 2u);
    EXPECT_EQ(factory.asked[0].second, static_cast<QMTextPane*>(&edit));

    const struct {
        int32_t id;
        const char* label;
    } undoRedo[] = {{57643, "Undo"}, {57644, "Redo"}};
    for (const auto& c : undoRedo) {
        auto imp = std::make_shared<EditFakeItem>();
        QMCommandUIObject item(imp);
        // True means the field handled the item, even though it turns it off; an id it doesn't
        // know returns false.
        EXPECT_TRUE(edit.UpdateCommand(c.id, item));
        EXPECT_FALSE(imp->enabled);
        EXPECT_EQ(imp->text, c.label);
    }
    auto imp = std::make_shared<EditFakeItem>();
    QMCommandUIObject item(imp);
    EXPECT_FALSE(edit.UpdateCommand(1234, item));
    // The factory is local while the field belongs to the fixture, so the pointer is cleared
    // before the factory goes. The id that worked above now fails.
    edit.SetCommandFactory(nullptr);
    EXPECT_FALSE(edit.DoCommand(50016));
}


TEST_F(QMTxTextEditTest, PasteTakesTheClipboardsTextAtTheCaret) {
    auto* clipboard = new MapClipboard;
    QMClipboardImp::SetInstance(clipboard);
    // Six bytes: five characters and the terminating zero, as clipboard text carries it. The zero
    // must not be pasted, which is why the caret ends at 5.
    clipboard->SetData(QMClipboardFormats::PlainText(), std::string("INT. ", 6));
    edit.BeginEdit(QMRect(0, 0, 200, 20), "HOUSE", QMLines::kSingle);
    EXPECT_TRUE(edit.DoCommand(57637));
    EXPECT_EQ(Text(), "INT. HOUSE");
    EXPECT_EQ(edit.GetSelection(), std::make_pair(5, 5));
    QMClipboardImp::DestroyInstance();
}

TEST_F(QMTxTextEditTest, TheWindowsMessagesReachTheOwner) {
    edit.PostTabKey(true);
    // The shift state travels with the post and is recorded apart from its name.
    EXPECT_TRUE(recorder.shiftDown);
    edit.PostLoseFocus();
    edit.PostEscapeKey();
    EXPECT_EQ(recorder.names,
              (std::vector<std::string>{"Tab Key Received", "Edit Lose Focus", "Edit Escape Key Pressed"}));
}

}  // namespace
