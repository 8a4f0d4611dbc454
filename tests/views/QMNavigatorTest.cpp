// The navigator's core without a window: the rebuild that coalesces the
// script's notifications, a palette's frame brought onto a screen, and the
// lower panes' edits of the active script document (a fake display manager
// makes it active): scene title, summary and colour, a scene's cast, a
// note's type. Each edit is one undo step; an unchanged field records none.

#include <gtest/gtest.h>

#include <optional>

#include "QMDisplayMgr.h"
#include "QMFloatingPalette.h"
#include "QMNavCastListController.h"
#include "QMNavScenePropertiesController.h"
#include "QMNavScriptNoteController.h"
#include "QMFloatingPaletteImp.h"
#include "QMNavigatorContext.h"
#include "QMNavigatorWindow.h"
#include "QMPreference.h"
#include "DynamicTableSupport.h"
#include "QMNotificationCenter.h"
#include "QMRebuildNavigator.h"
#include "QMSPTextData.h"
#include "QMScriptNoteMgr.h"
#include "QMTypedMessages.h"
#include "SceneViewSupport.h"

namespace {

void Post(const std::string& name, const void* sender = nullptr) {
    QMNotificationCenter::Instance()->PostNamedMessage(name, sender);
}

// The document of the test is the active one.
class ActiveDocument : public QMDisplayMgr {
public:
    explicit ActiveDocument(QMDocument* document) : fDocument(document) {}
    QMDocument* GetActiveDocument() override { return fDocument; }
    QMDocument* fDocument;
};

class NavigatorTest : public testing::Test, public FourScenes {
protected:
    NavigatorTest() { QMDisplayMgr::SetInstance(new ActiveDocument(&script.document)); }
    ~NavigatorTest() override {
        QMDisplayMgr::DestroyInstance();
        QMNavForgetScript(&Script());
    }
    void Select(int32_t start, int32_t end) { script.document.GetSPText().SetSelection({start, end}); }
    int32_t Heading(int32_t scene) { return Script().GetScene(scene).GetHeadingOffset(); }
};

class SceneFields : public QMNavScenePropertiesController {
public:
    std::string GetTitleText() override { return title; }
    void SetTitleText(const std::string& text) override { title = text; }
    int32_t GetColorIndex() override { return color; }
    void SetColorIndex(int32_t index) override { color = index; }
    std::string GetSummaryText() override { return summary; }
    void SetSummaryText(const std::string& text) override { summary = text; }
    void SetTitleEnabled(bool enabled) override { titleEnabled = enabled; }
    void SetHeadingEnabled(bool) override {}
    void SetSummaryEnabled(bool) override {}
    void SetColorEnabled(bool enabled) override { colorEnabled = enabled; }
    void SetHeadingText(const std::string& text) override { heading = text; }
    std::string title, summary, heading;
    int32_t color = -1;
    bool titleEnabled = false, colorEnabled = false;
};

// Reads what the cast pane shows each time the controller says it changed,
// as its window half does.
class CastFields : public QMNavCastListController {
public:
    CastFields() { QMNotificationCenter::Instance()->AddObserver(&reader, "Navigator Pane Changed", this); }
    ~CastFields() override { QMNotificationCenter::Instance()->RemoveObserver(&reader, ""); }
    struct Reader : QMObserver {
        explicit Reader(CastFields& pane) : pane(pane) {}
        void Notify(const QMNotification&) override {
            ++pane.told;
            pane.shown = pane.GetShown().entries;
            pane.removable = pane.GetShown().removeEnabled;
            if (std::optional<std::string> name = pane.TakeNameEdit()) pane.editing = *name;
        }
        CastFields& pane;
    } reader{*this};
    std::vector<QMCastEntry> shown;
    std::string editing;
    bool removable = false;
    int told = 0;
};

class NoteFields : public QMNavScriptNoteController {
public:
    void SetNameText(const std::string& text) override { name = text; }
    std::string GetNameText() override { return name; }
    void SetColorIndex(int32_t index) override { color = index; }
    int32_t GetColorIndex() override { return color; }
    void SetNoteText(const std::string& text) override { body = text; }
    std::string GetNoteText() override { return body; }
    void SetTypeText(const std::string& text) override { type = text; }
    std::string GetTypeText() override { return type; }
    void FillTypeList(const std::vector<std::string>&) override {}
    void SetFieldsEnabled(bool on) override { enabled = on; }
    void FocusNoteText() override {}
    std::optional<std::string> AskNewTypeName() override { return answer; }
    std::string name, body, type;
    int32_t color = 0;
    bool enabled = false;
    std::optional<std::string> answer;
};

}  // namespace

TEST_F(NavigatorTest, TheRebuildKeepsOneWaitingNotificationThatStandsForTheBurst) {
    SecondScript other;
    QMRebuildNavigator rebuild;
    const void* text = Script().NoteSender();
    // Typing, then a caret move: the text change stands for both.
    Post("Text Changed", text);
    Post("Text Changed", text);
    Post("Selection Changed", text);
    EXPECT_EQ(rebuild.GetPendingName(), "Buffered Text Changed Message");
    // A refresh request gives way to a scene selection.
    Post("Undo Occurred");
    EXPECT_EQ(rebuild.GetPendingName(), "");
    Post("General Refresh Navigator");
    Post("selected scene changed");
    EXPECT_EQ(rebuild.GetPendingName(), "Buffered Selected Scene Changed Message");
    Post("Undo Occurred");
    // A change of another script's text is not this navigator's business.
    Post("Text Changed", other.Script().NoteSender());
    EXPECT_EQ(rebuild.GetPendingName(), "");
    // After a note is chosen, the next change of the script is taken for
    // its echo: a refresh, not a change.
    Post("Select ScriptNote");
    Post("Script Changed", &Script());
    EXPECT_EQ(rebuild.GetPendingName(), "Buffered Refresh Navigator Message");
    Post("Script Changed", &Script());
    EXPECT_EQ(rebuild.GetPendingName(), "Buffered Script Changed Message");

    // It is posted once, at idle time, with the change's sender.
    struct Listener : QMObserver {
        void Notify(const QMNotification& n) override { heard.emplace_back(n.GetName(), n.GetSender()); }
        std::vector<std::pair<std::string, const void*>> heard;
    } listener;
    QMNotificationCenter::Instance()->AddObserver(&listener, "Buffered Script Changed Message");
    rebuild.Perform();
    rebuild.Perform();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].second, &Script());
    QMNotificationCenter::Instance()->RemoveObserver(&listener, "");
}

// A change of the script waiting for the idle run (a scene moved on the
// cards) is dropped only by news after which the navigator lists the script
// again itself; a pane's activation or a save (the recovery copy written in
// the pause after a drop) keeps it, or the list would show the old order.
// A waiting selection change gives way to any of them.
TEST_F(NavigatorTest, AWaitingChangeOfTheScriptOutlastsASaveAndAPaneComingToTheFront) {
    QMRebuildNavigator rebuild;
    const struct {
        const char* name;
        bool keepsChange;
    } cases[] = {{"document is being saved", true}, {"Pane Activated", true},
                 {"Pane Deactivated", true},        {"Undo Occurred", false},
                 {"Active Document Changed", false}, {"document window activated", false},
                 {"document closed", false}};
    for (const auto& c : cases) {
        Post("Script Changed", &Script());
        Post(c.name);
        EXPECT_EQ(rebuild.GetPendingName(), c.keepsChange ? "Buffered Script Changed Message" : "") << c.name;
        Post("Undo Occurred");
        Post("Selection Did Change");
        Post(c.name);
        EXPECT_EQ(rebuild.GetPendingName(), "") << c.name;
    }

    // What the save kept is posted at the idle run.
    struct Listener : QMObserver {
        void Notify(const QMNotification& n) override { heard.push_back(n.GetSender()); }
        std::vector<const void*> heard;
    } listener;
    QMNotificationCenter::Instance()->AddObserver(&listener, "Buffered Script Changed Message");
    Post("Script Changed", &Script());
    Post("document is being saved");
    rebuild.Perform();
    EXPECT_EQ(listener.heard, std::vector<const void*>{&Script()});
    QMNotificationCenter::Instance()->RemoveObserver(&listener, "");
}

TEST(QMFloatingPalette, AFrameIsBroughtInsideTheWorkAreaAndShrunkOnlyWhereItIsTooLarge) {
    const QMRect screen(0, 0, 1280, 1000);
    struct Case {
        QMRect frame, placed;
    } cases[] = {
        {{100, 100, 300, 400}, {100, 100, 300, 400}},     // fits: unchanged
        {{2000, 3000, 300, 400}, {980, 600, 300, 400}},   // off the screen: inside its far edges
        {{-50, 100, 300, 400}, {0, 100, 300, 400}},       // partly off the left edge
        {{100, 800, 300, 400}, {100, 600, 300, 400}},     // partly off the bottom: up just enough
        {{100, 100, 2000, 400}, {0, 100, 1280, 400}},     // too wide: the work area's width
    };
    for (const Case& c : cases) EXPECT_EQ(QMFloatingPalette::ConstrainFrame(c.frame, screen), c.placed);
    // No screen at all: the top-left corner, the size kept.
    EXPECT_EQ(QMFloatingPalette::ConstrainFrame({50, 60, 300, 400}, {}), QMRect(0, 0, 300, 400));
}

TEST_F(NavigatorTest, TheScenePaneEditsTheSceneOfTheCaretOneUndoStepEach) {
    SceneFields pane;
    Select(Heading(1) + 2, Heading(1) + 2);
    pane.ScriptChanged();
    pane.Refresh();
    EXPECT_EQ(pane.heading, "INT. B");
    EXPECT_TRUE(pane.titleEnabled);

    // An unchanged field writes nothing.
    EXPECT_FALSE(pane.CommitChanges(&Script()));
    pane.title = "Hello";
    EXPECT_TRUE(pane.CommitChanges(&Script()));
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "Hello");
    pane.summary = "Bob says hi.";
    EXPECT_TRUE(pane.CommitChanges(&Script()));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Script().GetScene(1).GetSummary(), "");
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "Hello");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "");

    // Scenes B to D selected: no title, one colour for the three in one step.
    Select(Heading(1), Heading(3) + 2);
    pane.ScriptChanged();
    pane.Refresh();
    EXPECT_EQ(pane.heading, "Multiple scenes are selected.");
    EXPECT_FALSE(pane.titleEnabled);
    EXPECT_TRUE(pane.colorEnabled);
    pane.color = 3;
    pane.title = "Ignored";
    EXPECT_TRUE(pane.CommitChanges(&Script()));
    for (int32_t i : {1, 2, 3}) EXPECT_EQ(Script().GetScene(i).GetColorValue(), 3) << i;
    EXPECT_EQ(Script().GetScene(0).GetColorValue(), 0);
    EXPECT_EQ(Script().GetScene(2).GetTitle(), "");
    ASSERT_TRUE(Undo());
    for (int32_t i : {1, 2, 3}) EXPECT_EQ(Script().GetScene(i).GetColorValue(), 0) << i;

    // Another document's fields never go into this one.
    pane.Refresh();
    SecondScript other;
    QMDisplayMgr::DestroyInstance();
    QMDisplayMgr::SetInstance(new ActiveDocument(&other.document));
    EXPECT_FALSE(pane.CommitChanges(&other.Script()));
}

TEST_F(NavigatorTest, TheCastPaneListsSpeakingAndSilentCharactersAndRemovesOnlyTheSilent) {
    CastFields pane;
    Select(Heading(1) + 2, Heading(1) + 2);
    pane.ScriptChanged();
    pane.Refresh();
    EXPECT_GT(pane.told, 0) << "the window half is told what to show";
    ASSERT_EQ(pane.shown.size(), 1u);
    EXPECT_EQ(pane.shown[0].name, "BOB");
    EXPECT_TRUE(pane.shown[0].speaking);
    EXPECT_FALSE(pane.removable);
    pane.RemoveSelectedCharacter();
    EXPECT_EQ(Script().GetScene(1).GetCastList().GetCount(), 1);

    // Add: a non-speaking character, its name open for editing, renamed.
    pane.AddCharacter();
    EXPECT_EQ(pane.editing, "NEW CHARACTER");
    pane.RenameCharacter("NEW CHARACTER", "cabbie");
    ASSERT_EQ(pane.shown.size(), 2u);
    const auto cabbie = std::ranges::find(pane.shown, "CABBIE", &QMCastEntry::name);
    ASSERT_NE(cabbie, pane.shown.end());
    EXPECT_FALSE(cabbie->speaking);
    pane.SelectCharacter("CABBIE");
    EXPECT_TRUE(pane.removable);

    // Its arc beat, one step; then removed.
    pane.ArcTextEdited("Hungry.");
    pane.CommitArc(&Script());
    EXPECT_EQ(Script().GetScene(1).FindArcBeat("CABBIE"), "Hungry.");
    pane.RemoveSelectedCharacter();
    EXPECT_EQ(Script().GetScene(1).GetCastList().GetCount(), 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Script().GetScene(1).GetCastList().GetCount(), 2);
}

TEST_F(NavigatorTest, ANewNoteTypeIsAskedForAndACancelledOneChangesNothing) {
    QMScriptNoteMgr& notes = script.document.GetSPText().GetTextData().GetScriptNoteMgr();
    Select(Heading(2), Heading(2));
    const int32_t id = script.document.NewScriptNote(true);
    NoteFields pane;
    pane.SelectNote(id);
    EXPECT_TRUE(pane.enabled);
    EXPECT_EQ(pane.type, "None");

    pane.type = QMNavScriptNoteController::kNewType;
    EXPECT_FALSE(pane.CommitType());
    EXPECT_EQ(notes.FindNote(id)->GetType(), "");
    EXPECT_EQ(pane.type, "None");

    pane.type = QMNavScriptNoteController::kNewType;
    pane.answer = "Research";
    EXPECT_TRUE(pane.CommitType());
    EXPECT_EQ(notes.FindNote(id)->GetType(), "Research");
    EXPECT_NE(std::ranges::find(notes.GetNoteTypes(), "Research"), notes.GetNoteTypes().end());
    pane.type = "None";
    EXPECT_TRUE(pane.CommitType());
    EXPECT_EQ(notes.FindNote(id)->GetType(), "");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(notes.FindNote(id)->GetType(), "Research");

    // The note's text, with its paragraphs.
    pane.body = "One\nTwo";
    EXPECT_TRUE(pane.CommitText(&Script()));
    pane.Refresh();
    EXPECT_EQ(pane.body, "One\nTwo");
    EXPECT_FALSE(pane.CommitText(&Script()));
}

namespace {

// A palette window that is a flag, and a lower pane that counts.
class FlagPalette : public QMFloatingPaletteImp {
public:
    bool IsVisible() const override { return shown; }
    void GetFrame(QMRect& frame) const override { frame = {10, 10, 200, 300}; }
    void SetFrame(const QMRect&) override {}
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void SetFocus() override {}
    bool HasFocus() const override { return false; }
    bool shown = false;
};

class CountingPane : public QMNavBottomPaneController {
public:
    void Refresh() override { ++refreshes; }
    void CommitEdits() override {}
    void PaneDeactivated(QMScript*) override {}
    void SetScriptPane(QMScript* script) override { ++scriptPanes, lastScript = script; }
    int refreshes = 0, scriptPanes = 0;
    QMScript* lastScript = reinterpret_cast<QMScript*>(1);
};

// Builds a tab of a lower pane only, as it is asked for.
class PaneOnlyWindow : public QMNavigatorWindow {
public:
    PaneOnlyWindow() {
        QMNotificationCenter::Instance()->AddObserver(&tabs, "Navigator Tab Requested", this);
        SetSplitterPosition(120);
    }
    ~PaneOnlyWindow() override { QMNotificationCenter::Instance()->RemoveObserver(&tabs, ""); }
    QMFloatingPaletteImp& GetImp() override { return palette; }
    struct Tabs : QMObserver {
        explicit Tabs(PaneOnlyWindow& window) : window(window) {}
        void Notify(const QMNotification& notification) override {
            window.SetContents(notification.GetMessage()->GetInfo(), nullptr, &window.pane);
        }
        PaneOnlyWindow& window;
    } tabs{*this};
    FlagPalette palette;
    CountingPane pane;
};

}  // namespace

TEST_F(NavigatorTest, AHiddenNavigatorIgnoresChangesButStillLetsGoOfAClosedDocument) {
    TempPreferences prefs;
    PaneOnlyWindow window;
    window.RequestTab("Scenes");
    EXPECT_EQ(window.GetCurrentTab(), "Scenes");
    EXPECT_EQ(window.GetBottomPane(), &window.pane);
    window.RegisterObservers();
    window.Show();
    window.Show();  // registered once: one refresh per notification
    const int before = window.pane.refreshes;
    Post("Buffered Text Changed Message", &Script());
    EXPECT_EQ(window.pane.refreshes, before + 1);
    // A change of a text that is no script's is not this navigator's.
    Post("Buffered Text Changed Message", &window);
    EXPECT_EQ(window.pane.refreshes, before + 1);

    window.Hide();
    bool visible = true;
    QMPreference().GetBool("Navigator Visible", visible);
    EXPECT_FALSE(visible);
    std::string tab;
    QMPreference().GetString("Navigator Open Tab", tab);
    EXPECT_EQ(tab, "Scenes");
    int32_t splitter = 0;
    QMPreference().GetInt("Navigator Splitter Position", splitter);
    EXPECT_EQ(splitter, 120);
    Post("Buffered Text Changed Message", &Script());
    EXPECT_EQ(window.pane.refreshes, before + 1);
    Post("document closed");
    EXPECT_EQ(window.pane.lastScript, nullptr);
}
