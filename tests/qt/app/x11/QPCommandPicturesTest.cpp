// The tool bars' and the ribbon's pictures and the ribbon's layout through
// the real window on the X server: every tool-bar button shows a picture
// (the icon theme's, or the program's own), a command without one its
// text; the ribbon's Home tab fits a window of 1280 pixels and collapses
// its rightmost groups in a narrower one, a collapsed group opening under
// its button with its buttons working; Play reads Pause while the script is
// read, and a read pane unsplit away stops the reading; a closing document
// keeps its zoom and the status bar says Ready; a
// run's progress shows in the ribbon's status bar; the quick-access bar
// takes plain buttons only. Screenshots: build/screenshots/pictures-*.png.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>

#include "QMAppProfile.h"
#include "QMCommandIDs.h"
#include "QMPlatformDocument.h"
#include "QMTarnbeckFileInfo.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTextToSpeechEngine.h"
#include "QMTextToSpeechPlayer.h"
#include "QMTxText.h"
#include "QPCommandButtons.h"
#include "QPCommandIcons.h"
#include "QPQuickAccessBar.h"
#include "QPRibbonManager.h"
#include "QPRibbonGroup.h"
#include "QPRibbonZoom.h"
#include "QPSPDisplay.h"
#include "QPSplitterWnd.h"
#include "QPStatusBarProgress.h"
#include "QPToolBarsCustomizeDialog.h"
#include "QPToolbarManager.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kPlay = 32790;
constexpr int32_t kPause = 32791;
constexpr int32_t kStop = 33681;
constexpr int32_t kSplitVertically = 32845;
constexpr int32_t kSplitHorizontally = 32846;
constexpr int32_t kUnsplit = 32847;

// How many pixels of a widget differ from its corner's colour (a bare
// button shows none).
int Inked(QWidget& widget) {
    const QImage shown = widget.grab().toImage();
    const QColor background = shown.pixelColor(1, 1);
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            inked += std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                         std::abs(c.blue() - background.blue()) >
                     60;
        }
    return inked;
}

bool Click(QWidget& frame, QWidget& widget, const std::function<bool()>& done) {
    const QPoint at = widget.mapToGlobal(widget.rect().center());
    return SendWhile(frame, {QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1")},
                     done);
}

class QPToolbarPicturesTest : public ProgramWithAlertsTest {};

TEST_F(QPToolbarPicturesTest, EveryToolBarButtonShowsItsPictureAndACommandWithoutOneItsText) {
    // The desktop names no theme here: Adwaita's pictures, the program's own
    // where Adwaita has none of the name.
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("Adwaita"));
    EXPECT_TRUE(QIcon::hasThemeIcon(QStringLiteral("document-save")));
    EXPECT_FALSE(QIcon::hasThemeIcon(QStringLiteral("quillmate-title-page")));
    EXPECT_FALSE(QPCommandIcon(32811).isNull());

    ASSERT_NE(NewScriptInFocus(), nullptr);
    QPToolbarManager& bars = Frame().GetToolbarManager();
    for (int32_t toggle = QMCommandIDs::kToolbarFirst; toggle <= QMCommandIDs::kToolbarLast; ++toggle)
        if (!bars.FindToolbar(toggle)->isVisible()) Frame().DoCommand(toggle);
    ASSERT_TRUE(WaitFor([&] {
        for (int32_t toggle = QMCommandIDs::kToolbarFirst; toggle <= QMCommandIDs::kToolbarLast; ++toggle)
            if (!bars.FindToolbar(toggle)->isVisible()) return false;
        return true;
    }));
    WaitFor([] { return false; }, 500);
    SaveScreenshot("pictures-toolbars.png");
    int buttons = 0;
    for (int32_t toggle = QMCommandIDs::kToolbarFirst; toggle <= QMCommandIDs::kToolbarLast; ++toggle) {
        QToolBar& bar = *bars.FindToolbar(toggle);
        for (QAction* action : bar.actions()) {
            const int32_t command = action->property(kQPButtonCommandProperty).toInt();
            auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
            // The plain buttons and the Bookmarks button (a picture with an arrow).
            if (command == 0 || !button || (button->defaultAction() != action && command != 32931)) continue;
            ++buttons;
            SCOPED_TRACE(bar.windowTitle().toStdString() + " " + std::to_string(command));
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_GT(Inked(*button), 25);
            // A picture, not a label: about as wide as it is high.
            EXPECT_LT(button->width(), 2 * button->height());
            EXPECT_EQ(button->toolTip().isEmpty(), false);
        }
    }
    EXPECT_GE(buttons, 55);

    // Zoom - 75% has no picture: put on a bar, it shows its text.
    constexpr int32_t kZoom75 = 33670;
    ASSERT_TRUE(bars.AddCommand(QMCommandIDs::kStandardToolbar, kZoom75));
    QToolBar& standard = *bars.FindToolbar(QMCommandIDs::kStandardToolbar);
    QToolButton* zoom = nullptr;
    for (QAction* action : standard.actions())
        if (action->property(kQPButtonCommandProperty).toInt() == kZoom75)
            zoom = qobject_cast<QToolButton*>(standard.widgetForAction(action));
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(WaitFor([&] { return zoom->isVisible(); }));
    EXPECT_TRUE(zoom->icon().isNull());
    EXPECT_EQ(zoom->text(), QStringLiteral("75%"));
    EXPECT_GT(zoom->width(), zoom->fontMetrics().horizontalAdvance(QStringLiteral("75%")));
    bars.ResetToolbar(QMCommandIDs::kStandardToolbar);
}

// Save shows the cloud's picture while a script of a cloud project is in
// front, the plain one for any other script.
TEST_F(QPToolbarPicturesTest, SaveShowsTheCloudsPictureForACloudProjectsScript) {
    const std::string folder = GetTarnbeckWorkingFolder();
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder);
    const std::string project = folder + "Diner.qmx";
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", project, std::filesystem::copy_options::overwrite_existing);
    QMTarnbeckFileInfo record = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(project);
    record.SetFileID("41");
    record.SetVersion(1);

    QToolBar& standard = *Frame().GetToolbarManager().FindToolbar(QMCommandIDs::kStandardToolbar);
    QAction* save = nullptr;
    for (QAction* action : standard.actions())
        if (action->property(kQPButtonCommandProperty).toInt() == 57603) save = action;
    ASSERT_NE(save, nullptr);
    const qint64 plain = QPCommandIcon(34003).cacheKey();
    const qint64 cloud = QPCommandIcon(34004).cacheKey();
    ASSERT_NE(plain, cloud);

    QPChildFrame* script = Frame().GetDocumentWindows().Open(project);
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->GetDocument().GetScriptDocument().IsTarnbeckDocument());
    EXPECT_TRUE(WaitFor([&] { return save->icon().cacheKey() == cloud; }));
    WaitFor([] { return false; }, 300);
    SaveScreenshot("pictures-cloud-save.png");
    ASSERT_NE(NewScriptInFocus(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return save->icon().cacheKey() == plain; }));
}

// The ribbon's tests start in the ribbon, as a first start does.
class QPRibbonPiecesTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        QMAppProfile::WriteString("Settings", "MenuType", "");
        ProgramWithAlertsTest::SetUp();
    }
    void TearDown() override {
        ProgramWithAlertsTest::TearDown();
        QMAppProfile::WriteString("Settings", "MenuType", "False");
    }
    QPRibbonManager& Ribbon() { return Frame().GetRibbon(); }
    QScrollArea& Scroller() { return *static_cast<QScrollArea*>(Ribbon().Tabs().currentWidget()); }
};

TEST_F(QPRibbonPiecesTest, TheHomeTabFitsA1280PixelWindowAndCollapsesItsRightmostGroupsInANarrowerOne) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible() && Frame().width() >= 1270; }));
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    const std::vector<QPRibbonGroup*> groups = Ribbon().Groups(0);
    ASSERT_EQ(groups.size(), 8u);
    ASSERT_TRUE(WaitFor([&] { return groups.back()->isVisible(); }));
    WaitFor([] { return false; }, 300);
    SaveScreenshot("pictures-ribbon-1280.png");
    for (QPRibbonGroup* group : groups) {
        EXPECT_FALSE(group->IsCollapsed()) << group->accessibleName().toStdString();
        // Whole and in sight, right of the tab's left edge.
        EXPECT_LE(group->mapTo(&Scroller(), QPoint(group->width(), 0)).x(), Scroller().width());
    }
    EXPECT_FALSE(Scroller().horizontalScrollBar()->isVisible());
    for (const int32_t command : {57600, 57635, 32909, 32847, 42859}) {
        QToolButton* button = Ribbon().FindButton(command);
        ASSERT_NE(button, nullptr) << command;
        EXPECT_FALSE(button->icon().isNull()) << command;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << command;
    }

    // Narrower: the rightmost groups give way, the first stays whole, and
    // nothing scrolls.
    Frame().showNormal();
    Frame().setGeometry(20, 20, 900, 700);
    ASSERT_TRUE(WaitFor([&] { return Frame().width() < 1000 && groups.back()->IsCollapsed(); }));
    WaitFor([] { return false; }, 300);
    SaveScreenshot("pictures-ribbon-narrow.png");
    EXPECT_FALSE(groups.front()->IsCollapsed());
    // Right of a collapsed group, every group that collapsing makes
    // narrower is collapsed.
    bool collapsedSeen = false;
    for (QPRibbonGroup* group : groups) {
        if (collapsedSeen && group->CollapsedWidth() < group->WholeWidth()) {
            EXPECT_TRUE(group->IsCollapsed()) << group->accessibleName().toStdString();
        }
        collapsedSeen = collapsedSeen || group->IsCollapsed();
    }
    EXPECT_FALSE(Scroller().horizontalScrollBar()->isVisible());

    // The Window group, collapsed, opens under its button; Split Vertically
    // there splits the script and closes it.
    QPRibbonGroup* windows = groups[6];
    ASSERT_EQ(windows->accessibleName(), QStringLiteral("Window"));
    ASSERT_TRUE(windows->IsCollapsed());
    ASSERT_TRUE(Click(Frame(), windows->CollapsedButton(), [&] { return windows->OpenPopup() != nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return windows->OpenPopup()->isVisible(); }));
    QToolButton* split = nullptr;
    for (QToolButton* button : windows->Panel().findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->property(kQPButtonCommandProperty).toInt() == kSplitVertically)
            split = button;
    ASSERT_NE(split, nullptr);
    ASSERT_TRUE(WaitFor([&] { return split->isVisible() && split->isEnabled(); }));
    WaitFor([] { return false; }, 300);
    SaveScreenshot("pictures-ribbon-group-open.png");
    ASSERT_TRUE(Click(Frame(), *split, [&] {
        return window->GetPanes().Layout().GetSplitType() == QMSplitTypes::kSideBySide && windows->OpenPopup() == nullptr;
    }));
    EXPECT_FALSE(windows->Panel().isVisible());

    // Wide again (no window manager maximises it here): every group whole.
    Frame().setGeometry(Frame().screen()->availableGeometry());
    EXPECT_TRUE(WaitFor([&] {
        return std::none_of(groups.begin(), groups.end(), [](QPRibbonGroup* group) { return group->IsCollapsed(); });
    }));
}

// Every button of every tab shows a picture beside its label, none the
// blank that keeps a column's labels in line.
TEST_F(QPRibbonPiecesTest, EveryTabsButtonsShowTheirPictures) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    ASSERT_NE(NewScriptInFocus(), nullptr);
    int buttons = 0;
    for (int tab = 0; tab < Ribbon().Tabs().count(); ++tab) {
        Ribbon().Tabs().setCurrentIndex(tab);
        ASSERT_TRUE(WaitFor([&] { return Ribbon().Tabs().currentWidget()->isVisible(); }));
        for (QPRibbonGroup* group : Ribbon().Groups(tab)) {
            for (QToolButton* button : group->findChildren<QToolButton*>()) {
                if (button->toolButtonStyle() != Qt::ToolButtonTextBesideIcon) continue;
                ++buttons;
                SCOPED_TRACE(Ribbon().Tabs().tabText(tab).toStdString() + ": " + button->text().toStdString());
                EXPECT_FALSE(button->property(kBlankPictureProperty).toBool());
                EXPECT_FALSE(button->icon().isNull());
            }
        }
        if (tab == 7) {
            WaitFor([] { return false; }, 300);
            SaveScreenshot("pictures-ribbon-tools.png");
        }
    }
    EXPECT_GE(buttons, 100);
}

TEST_F(QPRibbonPiecesTest, PlayReadsPauseWhileTheScriptIsReadAndPlayAgainOnceStopped) {
    ASSERT_TRUE(QMTextToSpeechEngine::IsAvailable()) << "espeak-ng and its data are installed";
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    TempDir folder;
    const std::filesystem::path copy = folder.Path() / "Diner.qmx";
    std::filesystem::copy_file(Fixture("xml/read-aloud.qmx"), copy);
    QPChildFrame* window = Frame().GetDocumentWindows().Open(copy.string());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->GetPanes().ScriptDisplay() && window->GetPanes().ScriptDisplay()->hasFocus(); }));
    alerts->answer = kQMAlertNo;
    Ribbon().Tabs().setCurrentIndex(7);  // Tools
    QToolButton* play = Ribbon().FindButton(kPlay);
    ASSERT_NE(play, nullptr);
    const auto reads = [&](const char* label, int32_t command) {
        return play->text() == QLatin1String(label) && play->defaultAction()->property(kQPButtonCommandProperty).toInt() == command;
    };
    ASSERT_TRUE(WaitFor([&] { return play->isVisible() && play->isEnabled(); }));
    const qint64 playPicture = play->icon().cacheKey();

    ASSERT_TRUE(Click(Frame(), *play, [&] { return reads("Pause", kPause); }));
    ASSERT_NE(window->GetPlayer(), nullptr);
    EXPECT_EQ(window->GetPlayer()->GetState(), QMTextToSpeechPlayer::kSpeaking);
    EXPECT_NE(play->icon().cacheKey(), playPicture);
    WaitFor([] { return false; }, 300);
    SaveScreenshot("pictures-ribbon-pause.png");
    ASSERT_TRUE(Click(Frame(), *play, [&] { return reads("Play", kPlay); }));
    EXPECT_EQ(window->GetPlayer()->GetState(), QMTextToSpeechPlayer::kPaused);
    ASSERT_TRUE(Click(Frame(), *play, [&] { return reads("Pause", kPause); }));
    EXPECT_EQ(window->GetPlayer()->GetState(), QMTextToSpeechPlayer::kSpeaking);
    QToolButton* stop = Ribbon().FindButton(kStop);
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(Click(Frame(), *stop, [&] { return reads("Play", kPlay); }));
    EXPECT_EQ(window->GetPlayer()->GetState(), QMTextToSpeechPlayer::kStopped);
    EXPECT_TRUE(alerts->alerts.empty());
}

// The lower pane of a split window is read; with the upper one active,
// Unsplit takes the lower away, and its going ("Text Pane Destroyed") stops the reading: the ribbon
// reads Play again, and Play then reads the pane that is left.
TEST_F(QPRibbonPiecesTest, UnsplittingAwayThePaneBeingReadStopsTheReading) {
    ASSERT_TRUE(QMTextToSpeechEngine::IsAvailable()) << "espeak-ng and its data are installed";
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    TempDir folder;
    const std::filesystem::path copy = folder.Path() / "Diner.qmx";
    std::filesystem::copy_file(Fixture("xml/read-aloud.qmx"), copy);
    QPChildFrame* window = Frame().GetDocumentWindows().Open(copy.string());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->GetPanes().ScriptDisplay() && window->GetPanes().ScriptDisplay()->hasFocus(); }));
    alerts->answer = kQMAlertNo;

    Ribbon().Tabs().setCurrentIndex(0);  // Home
    QToolButton* split = Ribbon().FindButton(kSplitHorizontally);
    ASSERT_NE(split, nullptr);
    ASSERT_TRUE(WaitFor([&] { return split->isVisible() && split->isEnabled(); }));
    ASSERT_TRUE(Click(Frame(), *split, [&] { return window->GetPanes().Pane(2) != nullptr; }));
    QPSPDisplay* lower = window->GetPanes().ScriptDisplays().size() == 2 ? window->GetPanes().ScriptDisplays()[1] : nullptr;
    ASSERT_NE(lower, nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->GetPanes().ScriptDisplay() == lower && lower->hasFocus(); }));

    Ribbon().Tabs().setCurrentIndex(7);  // Tools
    QToolButton* play = Ribbon().FindButton(kPlay);
    ASSERT_NE(play, nullptr);
    const auto reads = [&](const char* label) { return play->text() == QLatin1String(label); };
    ASSERT_TRUE(WaitFor([&] { return play->isVisible() && play->isEnabled(); }));
    ASSERT_TRUE(Click(Frame(), *play, [&] { return reads("Pause"); }));
    ASSERT_NE(window->GetPlayer(), nullptr);
    ASSERT_EQ(window->GetPlayer()->GetState(), QMTextToSpeechPlayer::kSpeaking);

    Ribbon().Tabs().setCurrentIndex(0);
    QToolButton* unsplit = Ribbon().FindButton(kUnsplit);
    ASSERT_NE(unsplit, nullptr);
    ASSERT_TRUE(WaitFor([&] { return unsplit->isVisible() && unsplit->isEnabled(); }));
    // A click makes the upper pane the active one, which Unsplit keeps.
    QPSPDisplay* upper = window->GetPanes().ScriptDisplays()[0];
    ASSERT_TRUE(Click(Frame(), *upper, [&] { return upper->hasFocus(); }));
    ASSERT_EQ(window->GetPlayer()->GetState(), QMTextToSpeechPlayer::kSpeaking);
    ASSERT_TRUE(Click(Frame(), *unsplit, [&] { return window->GetPanes().Pane(2) == nullptr; }));
    ASSERT_EQ(window->GetPanes().ScriptDisplays(), std::vector<QPSPDisplay*>{upper});
    EXPECT_EQ(window->GetPlayer()->GetState(), QMTextToSpeechPlayer::kStopped);
    Ribbon().Tabs().setCurrentIndex(7);
    play = Ribbon().FindButton(kPlay);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(WaitFor([&] { return reads("Play") && play->isEnabled(); }));
    SaveScreenshot("pictures-ribbon-unsplit-stops.png");

    // The click left the caret past the last line: back to the top.
    window->GetDocument().GetScriptDocument().GetText()->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kYes);
    ASSERT_TRUE(Click(Frame(), *play, [&] { return reads("Pause"); }));
    EXPECT_EQ(window->GetPlayer()->GetState(), QMTextToSpeechPlayer::kSpeaking);
    QToolButton* stop = Ribbon().FindButton(kStop);
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(Click(Frame(), *stop, [&] { return reads("Play"); }));
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(QPRibbonPiecesTest, AClosingDocumentKeepsTheZoomItShowedAndTheStatusBarSaysReady) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QPRibbonZoom& zoom = Frame().GetRibbonZoom();
    // Zoomed otherwise than by the zoom controls, which keep what they set.
    window->GetTextWindow().SetZoom(175);
    ASSERT_TRUE(WaitFor([&] { return zoom.Label().text() == QStringLiteral("175%"); })) << zoom.Label().text().toStdString();
    EXPECT_NE(QMAppProfile::GetString("Settings", "ZoomPickerValue"), "175%");

    window->GetDocument().GetScriptDocument().SetModified(false);
    window->parentWidget()->close();
    // The document goes once its window is deleted, as the program's own
    // event loop deletes it.
    ASSERT_TRUE(WaitFor([&] { return Frames() == 0; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(WaitFor([&] { return QMAppProfile::GetString("Settings", "ZoomPickerValue") == "175%"; }))
        << QMAppProfile::GetString("Settings", "ZoomPickerValue");
    EXPECT_EQ(Frame().statusBar()->currentMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(zoom.Label().text(), QStringLiteral("175%"));
    SaveScreenshot("pictures-ribbon-ready.png");

    // A new document window takes the message pane back.
    ASSERT_NE(NewScriptInFocus(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return Frame().statusBar()->currentMessage() != QStringLiteral("Ready"); }));
}

TEST_F(QPRibbonPiecesTest, ARunsProgressShowsInTheRibbonsStatusBarAndInTheClassicOneWithoutIt) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible() && Frame().width() >= 1270; }));
    WaitFor([] { return false; }, 300);
    QProgressBar& ribbonBar = Frame().GetRibbonZoom().Progress();
    EXPECT_FALSE(ribbonBar.isVisible());
    {
        QPStatusBarProgress progress;
        progress.Start("Saving", 200);
        EXPECT_TRUE(ribbonBar.isVisible());
        EXPECT_EQ(ribbonBar.maximum(), 200);
        progress.Show(100);
        EXPECT_EQ(ribbonBar.value(), 100);
        // Left of the zoom controls.
        EXPECT_LT(ribbonBar.geometry().right(), Frame().GetRibbonZoom().Slider().geometry().left());
        WaitFor([] { return false; }, 500);
        SaveScreenshot("pictures-ribbon-progress.png");
        progress.Stop();
        EXPECT_FALSE(ribbonBar.isVisible());
    }
    // In the classic view the status bar's own bar shows it.
    Frame().ToggleMenuType();
    ASSERT_FALSE(Frame().IsRibbonShown());
    QPStatusBarProgress progress;
    progress.Start("Saving", 200);
    EXPECT_FALSE(ribbonBar.isVisible());
    int shown = 0;
    for (QProgressBar* bar : Frame().statusBar()->findChildren<QProgressBar*>()) shown += bar->isVisible();
    EXPECT_EQ(shown, 1);
    progress.Stop();
}

TEST_F(QPRibbonPiecesTest, TheQuickAccessBarTakesPlainButtonsOnly) {
    ASSERT_TRUE(WaitFor([&] { return Ribbon().isVisible(); }));
    QPQuickAccessBar& bar = Ribbon().QuickAccess();
    // Kept lists with the element list, the zoom box and a menu drop them.
    bar.Load({101, 57603, 405, 61612, 50058}, true);
    EXPECT_EQ(bar.GetCommands(), std::vector<int32_t>{57603});
    bar.AddCommand(101);
    EXPECT_EQ(bar.GetCommands(), std::vector<int32_t>{57603});
    QToolButton* save = bar.FindButton(57603);
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->icon().isNull());

    // The Customize dialog: Add is greyed for the element list while the
    // quick-access bar is the target, and offered for a plain command.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kCustomize));
    QPToolBarsCustomizeDialog* dialog = Frame().GetCustomizeDialog();
    ASSERT_NE(dialog, nullptr);
    auto* categories = dialog->findChild<QListWidget*>(QStringLiteral("CustomizeCategories"));
    auto* commands = dialog->findChild<QListWidget*>(QStringLiteral("CustomizeCommands"));
    QPushButton* add = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Add >>")) add = button;
    ASSERT_TRUE(categories && commands && add);
    categories->setCurrentRow(3);  // Format
    const QList<QListWidgetItem*> list = commands->findItems(QStringLiteral("Element List"), Qt::MatchExactly);
    ASSERT_EQ(list.size(), 1);
    commands->setCurrentItem(list.front());
    EXPECT_FALSE(add->isEnabled());
    QListWidgetItem* bold = nullptr;
    for (int i = 0; i < commands->count(); ++i)
        if (commands->item(i)->data(Qt::UserRole).toInt() == 32909) bold = commands->item(i);
    ASSERT_NE(bold, nullptr);
    commands->setCurrentItem(bold);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(bold->icon().isNull());
    dialog->close();
}

}  // namespace
