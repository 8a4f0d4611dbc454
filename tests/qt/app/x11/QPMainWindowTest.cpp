// The main window through the program's real start-up, driven by Qt's test
// input on the real window of a (virtual) X server: its menus, what they
// offer with no document open, the "Error!" box for a command that throws,
// where the window opens from a stored placement, and the idle work and
// timers that run from its event loop.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "QMApp.h"
#include "QMAppProfile.h"
#include "QMAutoSaveMgr.h"
#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMCoreStartupBindings.h"
#include "QMIdleHandler.h"
#include "QMRegistryStore.h"
#include "QMStartup.h"
#include "QPAppX11Support.h"
#include "QPCommandLineInfo.h"
#include "QPCommandTarget.h"
#include "QPCommandUIObject.h"
#include "QPMainFrame.h"
#include "QPPlatformBindings.h"
#include "QPQuillmateApp.h"
#include "QPStatusBar.h"
#include "QMWindowPlacement.h"

namespace {

// The tests build the whole program anew each time, act on it through key presses and clicks, and
// poll with a time limit, because the X server and the event loop answer later than the call that
// caused them. Items are found by command number, so most checks do not depend on labels. A stored
// window position has to be written before the program is constructed, since the window takes its
// place during start-up. Anything that opens a modal box needs its answer scheduled beforehand.
constexpr const char* kSettings = "Settings";
constexpr const char* kWindowPos = "WindowPos";

// The program as its start-up leaves it, before its event loop.
class Started {
public:
    // The bindings go into fStartup before the body runs, so they are in place when the
    // application is asked for. A constructor cannot use ASSERT_, which returns a value-less
    // return from the function; EXPECT_ records a failed start and goes on, hence the repeated
    // tests of the pointers.
    Started() : fStartup(Bindings()) {
        QPQuillmateApp* app = QPQuillmateApp::Get();
        EXPECT_NE(app, nullptr);
        EXPECT_TRUE(app && app->InitInstance(QPCommandLineInfo(1), nullptr));
        // The new script of a start with nothing to reopen: these tests
        // begin with no document.
        if (app && app->GetMainFrame()) {
            app->GetMainFrame()->GetMdiArea()->closeAllSubWindows();
            // Windows closed above may be waiting for deletion, which Qt does only from an event
            // loop, and none is running yet. Sending the DeferredDelete events by hand, with
            // nullptr for every receiver, finishes them now, so no half-closed document answers
            // the first command of a test.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Looks the frame up again at each call and dereferences it directly, so it may be used only
    // after a start that made a main frame.
    QPMainFrame& Frame() { return *QPQuillmateApp::Get()->GetMainFrame(); }

private:
    // Static because it runs while fStartup is still being built. The core bindings come first, as
    // the platform and application steps add to that same object.
    static QMStartupBindings Bindings() {
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        QPBindApplication(bindings);
        return bindings;
    }
    // Lives as long as Started does: a test that needs the program ended before its last checks
    // puts Started in an inner block.
    QMStartup fStartup;
};

class QPMainWindowTest : public testing::Test {
protected:
    // Reset before and after, so that a setting one test writes, such as a window position, does
    // not steer the start-up of the next.
    void SetUp() override { QMRegistryStore::ResetDefault(); }
    void TearDown() override { QMRegistryStore::ResetDefault(); }
};

// The window has the keyboard, as after a writer clicked it.
bool Activated(QPMainFrame& frame) {
    // Exposure is awaited first, since a window not yet on screen cannot take the keyboard. Either
    // wait gives false when its time runs out.
    if (!QTest::qWaitForWindowExposed(&frame)) return false;
    frame.activateWindow();
    return QTest::qWaitForWindowActive(&frame);
}

// Entries whose command number is 0 are left out, and of two with the same number the later one
// stays. Callers look items up with at(), so a missing command throws and fails the test instead
// of passing unnoticed.
std::map<int32_t, QAction*> ItemsOf(const QMenu& menu) {
    std::map<int32_t, QAction*> items;
    for (QAction* action : menu.actions())
        if (const int32_t id = QPCommandUIObject::CommandIdOf(*action)) items[id] = action;
    return items;
}

// Opens a top-level menu with Alt and its access key, as a writer would.
QMenu* OpenMenu(QPMainFrame& frame, Qt::Key accessKey) {
    QTest::keyClick(&frame, accessKey, Qt::AltModifier);
    QMenu* menu = nullptr;
    // Each poll writes the active popup into `menu`, so the outcome is read from the pointer and
    // the wait's own result is not needed. With no popup at the last poll it is null, which
    // callers check.
    qmtest::WaitFor([&menu] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible();
    });
    return menu;
}

// Waits until no popup is left, because OpenMenu takes whichever popup is active: a menu still
// closing would be returned in place of the next one.
void CloseMenu(QMenu* menu) {
    QTest::keyClick(menu, Qt::Key_Escape);
    qmtest::WaitFor([] { return QApplication::activePopupWidget() == nullptr; });
}

TEST_F(QPMainWindowTest, TheMenuBarHoldsEveryCommandOfTheClassicMenus) {
    QM_NEEDS_X_SERVER();
    Started program;
    QStringList titles;
    for (const QAction* menu : program.Frame().menuBar()->actions()) titles.push_back(menu->text());
    // The ampersands are part of the comparison, as they set the access keys: "For&mat" opens with
    // Alt+M, not Alt+F, which belongs to File.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "For&mat", "&Insert", "&Document", "&Tools",
                                   "&Production", "&Window", "&Help"}));
    // Every command of the menus, in menu order (Customize is in two).
    std::vector<int32_t> expected = {
        57600, 32801, 57601, 57602, 57603, 57604, 33997, 32819, 33668, 50057, 57609, 57607, 32843, 57616, 57665,
        57643, 57644, 57635, 57634, 57637, 57632, 50016, 32773, 32820, 32821, 50050, 32825, 34030, 33793, 33789, 33788,
        32877, 50014, 32774, 325,   33792, 33012, 33013, 33014, 33015, 33016, 33017, 33018, 33019, 33020, 33920,
        33921, 33923, 33922, 32845, 32846, 32848, 32847, 33983, 33987, 33988, 33984, 33985, 33986, 33989, 33990,
        33991, 33992, 59393, 50003, 33670, 33671, 33672, 33673, 33674, 33675, 33677, 33678, 33679, 34036, 32866,
        34000, 34028, 50022, 32797, 32798, 32799, 32802, 32805, 33676, 32806, 50023, 50024, 50025, 50026, 50027,
        33925, 33926, 33927, 33928, 33051, 50051, 42859, 32932, 32876, 34039, 34040, 34041, 34042, 34032, 32815, 34002, 33995, 50013, 50015,
        32804, 34029, 32811, 32869, 32873, 32931, 42837, 42838, 32789, 32835, 32818, 33711, 32833, 33712, 42826,
        42819, 33713, 32844, 32831, 33759, 33758, 33908, 50003, 50008, 32863, 42816, 33710, 32862, 32860, 32859,
        32858, 33689, 33690, 33691, 33692, 33693, 33688, 33694, 33695, 57650, 57651, 57667, 34011, 34012, 34013,
        50052, 50056, 33703, 50053, 57664, 33999, 34007, 34008, 34009, 350, 351};
    std::vector<int32_t> shown;
    for (const QAction* item : program.Frame().GetMenuActions()) shown.push_back(QPCommandUIObject::CommandIdOf(*item));
    // Sorting both sides drops the order but keeps the number of times each command occurs: 50003
    // stands twice in the list and must be shown exactly twice.
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
}

TEST_F(QPMainWindowTest, WithNoDocumentFindIsGreyedWhileNewOptionsAndCustomizeAreOffered) {
    QM_NEEDS_X_SERVER();
    Started program;
    QPMainFrame& frame = program.Frame();
    ASSERT_TRUE(Activated(frame));

    QMenu* edit = OpenMenu(frame, Qt::Key_E);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), "&Edit");
    std::map<int32_t, QAction*> items = ItemsOf(*edit);
    for (const int32_t greyed : {32820, 50050, 32825}) EXPECT_FALSE(items.at(greyed)->isEnabled()) << greyed;
    // Qt draws the text after the tab in the menu's shortcut column, so this checks the label and
    // the key shown beside it together.
    EXPECT_EQ(items.at(32820)->text(), "&Find...\tCtrl+F");
    CloseMenu(edit);

    QMenu* file = OpenMenu(frame, Qt::Key_F);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(ItemsOf(*file).at(57600)->isEnabled());
    CloseMenu(file);

    QMenu* tools = OpenMenu(frame, Qt::Key_T);
    ASSERT_NE(tools, nullptr);
    items = ItemsOf(*tools);
    EXPECT_TRUE(items.at(50008)->isEnabled());
    EXPECT_TRUE(items.at(50003)->isEnabled());
    CloseMenu(tools);

    // The status panes are there, empty without a document window.
    QPStatusBar* panes = frame.GetPanes();
    ASSERT_NE(panes, nullptr);
    EXPECT_TRUE(panes->isVisible());
    // Lets the event loop run for a moment, so that an update still pending could fill the pane;
    // without it an empty pane might only mean that nothing had run yet.
    QTest::qWait(100);
    EXPECT_EQ(panes->GetPane(QMCommandIDs::kCurrentScenePane)->text(), "");
}

TEST_F(QPMainWindowTest, TemporaryStatusMessagesGiveBackTheTextTheyReplaced) {
    QM_NEEDS_X_SERVER();
    Started program;
    QPMainFrame& frame = program.Frame();
    frame.GetPanes()->showMessage("Ready");
    frame.ShowStatusMessage("Saving Act One...");
    // The second message replaces the first without becoming the text to return to: a single
    // restore must lead to "Ready", not to "Saving Act One...". A further restore, with nothing
    // left to give back, changes nothing.
    frame.ShowStatusMessage("Saving Act Two...");
    EXPECT_EQ(frame.GetPanes()->currentMessage(), "Saving Act Two...");
    frame.RestoreStatusMessage();
    EXPECT_EQ(frame.GetPanes()->currentMessage(), "Ready");
    frame.RestoreStatusMessage();
    EXPECT_EQ(frame.GetPanes()->currentMessage(), "Ready");
}

// A document window whose Save throws.
class ThrowingWindow : public QLabel, public QPCommandTarget {
public:
    bool OnCommand(int32_t commandID) override {
        // False leaves the command to other targets; only 57603, the one Ctrl+S sends in the test
        // below, is taken here.
        if (commandID != 57603) return false;
        // Counted before the throw, so a run that never returns is still seen.
        ++fRuns;
        throw std::runtime_error("the disk went away");
    }
    bool OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) override {
        if (commandID != 57603) return false;
        // The item has to be offered, or the shortcut could find a greyed command and OnCommand
        // would not run.
        item.Enable(true);
        return true;
    }
    int fRuns = 0;
};

// The message box on screen, if any.
QMessageBox* ShownBox() {
    // Qt lists hidden top-level widgets too, so a box already answered but not yet destroyed must
    // be skipped by its visibility.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

// Answers the "Error!" box with the button labelled `button` once it shows,
// by a click on it; remembers the box's text.
void AnswerErrorBox(const QString& button, QString& shownText) {
    // Must be called before the key press that raises the box: the box runs its own event loop,
    // and the timer fires inside it. If no box is up after 50 ms the function schedules itself
    // again. `button` is copied for that, while shownText is held by reference and must outlive
    // the answer.
    QTimer::singleShot(50, [button, &shownText] {
        QMessageBox* box = ShownBox();
        if (!box) return AnswerErrorBox(button, shownText);
        // Title and text are joined by a line break, so one startsWith in the test checks both.
        shownText = box->windowTitle() + QLatin1Char('\n') + box->text();
        for (QAbstractButton* each : box->buttons())
            if (each->text() == button) QTest::mouseClick(each, Qt::LeftButton);
    });
}

TEST_F(QPMainWindowTest, AnErrorInACommandShowsTheErrorBoxAndRetryOrIgnoreKeepsEverythingOpen) {
    QM_NEEDS_X_SERVER();
    Started program;
    QPMainFrame& frame = program.Frame();
    auto* window = new ThrowingWindow;
    // The sub-window takes ownership of `window`, so the pointer stays good for the count at the
    // end only while the sub-window is open.
    QMdiSubWindow* sub = frame.GetMdiArea()->addSubWindow(window);
    sub->show();
    frame.GetMdiArea()->setActiveSubWindow(sub);

    for (const QString& button : {QStringLiteral("&Retry"), QStringLiteral("&Ignore")}) {
        // Without a window manager nobody gives the window the keyboard
        // back when the box closes: the writer would click it.
        ASSERT_TRUE(Activated(frame));
        QString shown;
        AnswerErrorBox(button, shown);
        QTest::keyClick(frame.GetMdiArea()->activeSubWindow(), Qt::Key_S, Qt::ControlModifier);
        // The order of the two waits matters: no box is on screen before it appears either, so
        // waiting only for its absence could succeed too early. The recorded text proves that it
        // was shown.
        ASSERT_TRUE(qmtest::WaitFor([&shown] { return !shown.isEmpty(); }));
        ASSERT_TRUE(qmtest::WaitFor([] { return ShownBox() == nullptr; }));
        EXPECT_TRUE(shown.startsWith("Error!\nAn unhandled error occurred in Quillmate.")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("the disk went away"));
        EXPECT_TRUE(frame.isVisible());
        EXPECT_EQ(frame.GetMdiArea()->subWindowList().size(), 1);
    }
    // One run for each of the two key presses: answering Retry does not run the command a second
    // time by itself.
    EXPECT_EQ(window->fRuns, 2);
}

// The window's frame on screen, as left, top, right, bottom.
QMPlacementRect Shown(const QPMainFrame& frame) {
    // The far edges are computed as left + width and top + height because QRect::right() and
    // bottom() give one less: a window from 10 to 800 is 790 wide, and right() would say 799.
    const QRect area = frame.geometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

TEST_F(QPMainWindowTest, ANormalWindowComesBackWhereItWasAndIsStoredSoAgain) {
    QM_NEEDS_X_SERVER();
    // The last four numbers are left, top, right and bottom, as the comparison with {10, 10, 800,
    // 600} below shows.
    ASSERT_TRUE(QMAppProfile::WriteString(kSettings, kWindowPos, "0,1,0,0,-1,-1,10,10,800,600"));
    {
        Started program;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.Frame()));
        EXPECT_FALSE(program.Frame().isMaximized());
        EXPECT_EQ(Shown(program.Frame()), (QMPlacementRect{10, 10, 800, 600}));
        // Blanked while the window is open, so the value read after the block can only have been
        // written as the window closed or the program ended, not left over from above.
        QMAppProfile::WriteString(kSettings, kWindowPos, "");
        program.Frame().close();
    }
    EXPECT_EQ(QMAppProfile::GetString(kSettings, kWindowPos), "0,1,0,0,-1,-1,10,10,800,600");
}

TEST_F(QPMainWindowTest, AStoredPlacementThatCannotBeUsedStillOpensAVisibleWindowOnAScreen) {
    QM_NEEDS_X_SERVER();
    // In turn: nine numbers instead of ten, no numbers at all, a rectangle far beyond the lower
    // right, a 2 as the second number, and a rectangle above and left of the screen.
    for (const char* stored : {"0,1,0,0,-1,-1,10,10,800", "the middle of the screen", "0,1,0,0,-1,-1,9000,9000,9800,9600",
                               "0,2,0,0,-1,-1,10,10,800,600", "0,1,0,0,-1,-1,-5000,-5000,-4000,-4000"}) {
        ASSERT_TRUE(QMAppProfile::WriteString(kSettings, kWindowPos, stored));
        // Built inside the loop, after the setting is written, so that each stored text meets a
        // start-up of its own.
        Started program;
        QPMainFrame& frame = program.Frame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame)) << stored;
        EXPECT_FALSE(frame.isMinimized()) << stored;
        const QRect screen = QApplication::primaryScreen()->geometry();
        EXPECT_TRUE(screen.intersects(frame.geometry())) << stored;
        const QRect visible = screen.intersected(frame.geometry());
        // Intersecting alone would be satisfied by a single pixel; 50 by 50 leaves a part that a
        // writer can see and get hold of.
        EXPECT_GE(visible.width(), 50) << stored;
        EXPECT_GE(visible.height(), 50) << stored;
        frame.close();
    }
}

class CountingIdle : public QMIdleHandler {
public:
    // Registered for exactly its own lifetime, so no pointer to a destroyed handler stays behind.
    CountingIdle() { Register(this); }
    ~CountingIdle() override { Unregister(this); }
    int OnIdle() override {
        ++fCalls;
        return 0;
    }
    int fCalls = 0;
};

TEST_F(QPMainWindowTest, IdleWorkAndTheAutosaveTimerRunFromTheWindowsEventLoop) {
    QM_NEEDS_X_SERVER();
    Started program;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.Frame()));
    // Declared after `program`, so it is destroyed, and unregistered, while the program still
    // exists.
    CountingIdle idle;
    // Input starts an idle round.
    QTest::mouseClick(program.Frame().GetMdiArea(), Qt::LeftButton);
    EXPECT_TRUE(qmtest::WaitFor([&idle] { return idle.fCalls > 0; }, 5000));
    // The autosave manager counts the seconds on its own timer.
    const QMAutoSaveMgr* autoSaver = QMApp::GetApp()->GetAutoSaveMgr();
    ASSERT_NE(autoSaver, nullptr);
    // One counted second is enough to show the timer runs; the limit of 5000 ms leaves room for a
    // slow machine.
    EXPECT_TRUE(qmtest::WaitFor([autoSaver] { return autoSaver->GetElapsed() >= 1; }, 5000));
}

}  // namespace
