// The main window's shell through real input on the X server: each menu
// item's prompt in the status bar, the CAP and NUM panes following the
// keyboard's locks, a file dropped from another program (XDND) opening,
// and the highlighter's colour menu on the Format tool bar.

#include <gtest/gtest.h>

#include <QDrag>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QMimeData>
#include <QMouseEvent>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <filesystem>
#include <map>
#include <string>

#include "MenuWatch.h"
#include "QMCommandIDs.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMShortcutTable.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPCommandUIObject.h"
#include "QPDocumentWindows.h"
#include "QPHighlighterButton.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "QPStatusBar.h"
#include "QPToolbarManager.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

class QPMainFrameShellTest : public ProgramWithAlertsTest {
protected:
    std::string StatusMessage() { return Frame().GetStatusBar()->currentMessage().toStdString(); }
    QString PaneText(int32_t pane) { return Frame().GetPanes()->GetPane(pane)->text(); }
};

TEST_F(QPMainFrameShellTest, AMenuItemShowsItsPromptInTheStatusBarWhileItIsChosen) {
    // Alt+F opens File on its first item; Down moves to the next one.
    bool newShown = false;
    bool templateShown = false;
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+f"), QStringLiteral("sleep 0.4")},
                          [&] { return newShown = StatusMessage() == "Create a new document"; }))
        << StatusMessage();
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key Down"), QStringLiteral("sleep 0.2")}, [&] {
        return templateShown = StatusMessage() == "Create a new document from a template";
    })) << StatusMessage();
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key Escape Escape")},
                          [&] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(newShown && templateShown);
    // The prompts come from the program's numbered texts: "prompt\ntooltip".
    for (QAction* action : Frame().GetMenuActions()) {
        if (QPCommandUIObject::CommandIdOf(*action) == 57616) continue;  // the recent files' place
        EXPECT_FALSE(action->statusTip().isEmpty()) << action->text().toStdString();
    }
}

// A menu makes its items when it first opens; until then its items' keys
// already work, and the first opening by keys shows every item, sub-menus
// included, with its shortcut and its state.
TEST_F(QPMainFrameShellTest, AnUnopenedMenusShortcutWorksAndTheMenuShowsItsItemsWhenFirstOpenedByKeys) {
    QMenu* file = Frame().menuBar()->actions().at(0)->menu();
    QMenu* view = Frame().menuBar()->actions().at(2)->menu();
    ASSERT_TRUE(file && view);
    ASSERT_TRUE(file->actions().isEmpty() && view->actions().isEmpty()) << "premise: no menu has opened yet";

    // Control+N, an item of the unopened File menu: a new script.
    ASSERT_EQ(Frames(), 0);
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key ctrl+n")}, [&] { return Frames() == 1; }));

    // Alt+F: File opens on its items, Save enabled for the new script.
    QMenu* shown = nullptr;
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+f")}, [&] {
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return shown == file && file->isVisible();
    }));
    QStringList texts;
    std::map<int32_t, bool> enabled;
    for (QAction* item : file->actions()) {
        if (item->isSeparator() || !item->isVisible()) continue;
        texts << item->text();
        enabled[QPCommandUIObject::CommandIdOf(*item)] = item->isEnabled();
    }
    EXPECT_EQ(texts, (QStringList{"&New\tCtrl+N", "Ne&w from Template...\tCtrl+Shift+N", "&Open...\tCtrl+O", "&Close",
                                  "&Save\tCtrl+S", "Save &As...", "Save As P&DF...", "Add to Tarnbec&k...", "Expor&t",
                                  "&Backup...", "&Revert", "Print Pre&view", "&Print...\tCtrl+P", "Re&gister Script",
                                  "Show Pro&jects", "Sign &In...", "Version Histor&y...", "Recent File", "E&xit"}));
    EXPECT_TRUE(enabled[57603]) << "Save, with a script open";
    SaveScreenshot("file-menu-first-opened.png");
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key Escape Escape")},
                          [&] { return QApplication::activePopupWidget() == nullptr; }));

    // View, then its Cards Across sub-menu, by their access keys.
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+v"), QStringLiteral("sleep 0.4"), QStringLiteral("key a")},
                          [&] {
                              shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                              return shown && shown != view && shown->isVisible();
                          }));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), "Cards &Across");
    texts.clear();
    for (QAction* item : shown->actions()) texts << item->text();
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"&1", "&2", "&3"}));
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key Escape Escape Escape")},
                          [&] { return QApplication::activePopupWidget() == nullptr; }));
}

// The writer's stored shortcuts replace the built-in ones at the start; a
// menu made later shows them beside its items.
TEST_F(QPMainFrameShellTest, AMenuFirstOpenedAfterTheStartShowsTheStoredShortcuts) {
    GiveBackDialogs();
    program.reset();
    QMShortcutTable stored;
    stored.SetShortcuts({{QMShortcutFlags::kVirtualKey | QMShortcutFlags::kControl, 'K', 57600}});
    ASSERT_TRUE(stored.SaveToRegistry(QMRegistryStore::Default()));
    program = std::make_unique<StartedProgram>();
    ASSERT_EQ(Frames(), 0);

    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key ctrl+k")}, [&] { return Frames() == 1; }));
    QMenu* file = Frame().menuBar()->actions().at(0)->menu();
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+f")},
                          [&] { return QApplication::activePopupWidget() == file && file->isVisible(); }));
    ASSERT_FALSE(file->actions().isEmpty());
    EXPECT_EQ(file->actions().at(0)->text(), "&New\tCtrl+K");
    EXPECT_EQ(file->actions().at(2)->text(), "&Open...") << "Control+O is not among the stored shortcuts";
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key Escape Escape")},
                          [&] { return QApplication::activePopupWidget() == nullptr; }));
}

TEST_F(QPMainFrameShellTest, TheCapAndNumPanesFollowTheKeyboardsLocks) {
    QStatusBar& bar = *Frame().GetStatusBar();
    ASSERT_TRUE(WaitFor([&] { return bar.isVisible(); }));
    ASSERT_TRUE(PaneText(QMCommandIDs::kCapsLockPane).isEmpty()) << "the server starts with its locks off";
    ASSERT_TRUE(PaneText(QMCommandIDs::kNumLockPane).isEmpty());
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key Caps_Lock")},
                          [&] { return PaneText(QMCommandIDs::kCapsLockPane) == QStringLiteral("CAP"); }));
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key Num_Lock")},
                          [&] { return PaneText(QMCommandIDs::kNumLockPane) == QStringLiteral("NUM"); }));
    EXPECT_EQ(PaneText(QMCommandIDs::kCapsLockPane), QStringLiteral("CAP"));
    Frame().grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/lock-panes.png"));
    EXPECT_TRUE(SendWhile(Frame(), {QStringLiteral("key Caps_Lock"), QStringLiteral("key Num_Lock")}, [&] {
        return PaneText(QMCommandIDs::kCapsLockPane).isEmpty() && PaneText(QMCommandIDs::kNumLockPane).isEmpty();
    }));
}

// A window of this process that drags a file to whatever lies under the
// pointer when the button goes down, as a file manager does. The rest of
// the gesture (the moves over the program and the release) is sent only
// once the press has reached it: under load the test's own event loop may
// take the press late, and a release sent before would end the drag
// before it began.
class FileDragSource : public QWidget {
public:
    explicit FileDragSource(QString path) : fPath(std::move(path)) {
        setWindowTitle(QStringLiteral("Drag source"));
        setGeometry(20, 600, 160, 120);
    }
    Qt::DropAction result = Qt::IgnoreAction;
    bool dragged = false;

protected:
    void mousePressEvent(QMouseEvent*) override {
        QProcess::startDetached(QStringLiteral("sh"),
                                {QStringLiteral("-c"), QStringLiteral("xdotool sleep 0.3 mousemove 300 500 sleep 0.2 "
                                                                      "mousemove 500 400 sleep 0.2 mousemove 640 350 "
                                                                      "sleep 0.5 mouseup 1")});
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(fPath)});
        // Qt frees the drag once the other program has taken the data,
        // which may be after exec returns.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        dragged = true;
        result = drag->exec(Qt::CopyAction);
    }

private:
    QString fPath;
};

TEST(QPMainFrameDropTest, AFileDroppedFromAnotherProgramOpens) {
    QM_NEEDS_X_SERVER();
    TempDir folder;
    const auto dropped = folder.Path() / "Dropped.qmx";
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", dropped);
    Program program;
    QString main;
    ASSERT_TRUE(WaitFor([&] { return !(main = VisibleMainWindows().value(0)).isEmpty(); }, kProgramStartMs)) << program.Errors();
    // The program raises its window once more when its first script window
    // opens; the source goes on top only after that.
    ASSERT_TRUE(WaitFor(
        [&] { return Xdotool({QStringLiteral("getwindowname"), main}).startsWith(QStringLiteral("Quillmate - [")); },
        30000))
        << program.Errors();
    QThread::msleep(500);

    FileDragSource source(QString::fromStdString(dropped.string()));
    source.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
    source.raise();
    QApplication::processEvents();
    const QPoint from = source.geometry().center();
    // Raise the source right before the press (the program may still raise
    // its own window while it starts under load) and press in it; a press
    // that finds the program's window instead is taken back and tried again.
    for (int attempt = 0; attempt < 3 && !source.dragged; ++attempt) {
        Xdotool({QStringLiteral("windowraise"), QString::number(source.winId()), QStringLiteral("sleep"),
                 QStringLiteral("0.2"), QStringLiteral("mousemove"), QString::number(from.x()),
                 QString::number(from.y()), QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousedown"),
                 QStringLiteral("1")});
        if (!WaitFor([&] { return source.dragged; }, 8000)) Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    ASSERT_TRUE(source.dragged) << "the press never reached the drag source";
    EXPECT_TRUE(WaitFor([&] { return !MainWindowTitled(QStringLiteral("Quillmate - [Dropped.qmx]")).isEmpty(); },
                        20000))
        << "the dropped file did not open; the drop answered " << int(source.result) << program.Errors();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QStringLiteral(QM_BUILD_DIR "/screenshots/dropped.png")});
    EXPECT_EQ(source.result, Qt::CopyAction);
}

TEST_F(QPMainFrameShellTest, TheHighlightersColourMenuColoursTheSelectionAndTheButtonRepeatsIt) {
    QPChildFrame* window = Frame().GetDocumentWindows().NewScript();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        QPSPDisplay* display = window->GetPanes().ScriptDisplay();
        return display && display->isVisible() && display->hasFocus();
    }));
    QMSPDocument& document = window->GetDocument().GetScriptDocument();
    QMTxText& text = *document.GetText();
    const std::vector<int32_t> starts = InsertParagraphs(
        text, document.GetScript().GetElementList(), {{"They sit.", "Action"}, {"Then they stand.", "Action"}});
    text.SetSelection(QMRangeSpec(starts[0], starts[0] + 4), QMRedraw::kYes);

    // View > Toolbars > Format: the bar shows, its item checked.
    QToolBar* bar = Frame().GetToolbarManager().FindToolbar(QMCommandIDs::kFormatToolbar);
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isVisible());
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+v"), QStringLiteral("sleep 0.3"), QStringLiteral("key t"),
                                    QStringLiteral("sleep 0.3"), QStringLiteral("key Down Down Down Return")},
                          [&] { return bar->isVisible(); }));

    // The arrow opens the colour menu: None, five bright swatches, then
    // Red ... Grey; Grey is the thirteenth entry.
    QPHighlighterButton& highlighter = *Frame().GetToolbarManager().GetHighlighterButton();
    ASSERT_TRUE(WaitFor([&] { return highlighter.isVisible() && highlighter.isEnabled(); }));
    window->GetPanes().ScriptDisplay()->setFocus();
    QStringList keys;
    for (int i = 0; i < 13; ++i) keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    MenuWatch watch(keys);
    const QPoint arrow = highlighter.Arrow()->mapToGlobal(highlighter.Arrow()->rect().center());
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("mousemove %1 %2").arg(arrow.x()).arg(arrow.y()),
                                    QStringLiteral("click 1")},
                          [&] { return watch.seen && QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(watch.Texts().first(), QStringLiteral(" None"));
    EXPECT_TRUE(watch.entries.front().checked) << "white is the colour until one is chosen";
    // Each swatch entry shows its colour beside its title; None shows none.
    EXPECT_FALSE(watch.entries.front().swatch.isValid());
    const auto entry = [&watch](const char* title) {
        for (const MenuEntry& e : watch.entries)
            if (e.text == QLatin1String(title)) return e;
        return MenuEntry{};
    };
    EXPECT_EQ(entry(" Bright Yellow").swatch, QColor(255, 255, 0));
    EXPECT_EQ(entry(" Grey").swatch, QColor(211, 211, 211));
    EXPECT_FALSE(entry(" Custom...").swatch.isValid());
    const QMColor grey(54227, 54227, 54227);
    const QMColor white(0xFFFF, 0xFFFF, 0xFFFF);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(starts[0], starts[0] + 4)).GetBackgroundColor(), grey);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(starts[1], starts[1] + 4)).GetBackgroundColor(), white);

    // The button itself puts the same colour on the next selection.
    text.SetSelection(QMRangeSpec(starts[1], starts[1] + 4), QMRedraw::kYes);
    const QPoint button = highlighter.Button()->mapToGlobal(highlighter.Button()->rect().center());
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("mousemove %1 %2").arg(button.x()).arg(button.y()),
                                    QStringLiteral("click 1")},
                          [&] {
                              return text.GetCharFormat(QMRangeSpec(starts[1], starts[1] + 4)).GetBackgroundColor() ==
                                     grey;
                          }));
    Frame().grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/highlighter.png"));
    // Each highlight is one undo step.
    ASSERT_TRUE(Frame().DoCommand(57643));
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(starts[1], starts[1] + 4)).GetBackgroundColor(), white);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(starts[0], starts[0] + 4)).GetBackgroundColor(), grey);
}

}  // namespace

namespace {

// Pixels of the picture that are mostly green (the toolkit's own logo) or
// mostly blue (the program's quill).
struct Tints {
    int green = 0;
    int blue = 0;
};
Tints TintsOf(const QImage& image) {
    Tints tints;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            tints.green += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
            tints.blue += c.blue() > c.red() + 50 && c.blue() > c.green() + 30;
        }
    return tints;
}

TEST_F(QPMainFrameShellTest, AScriptWindowsCornerAndSystemMenuShowTheProgramsIcon) {
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showNormal();
    ASSERT_TRUE(WaitFor([&] { return !frame->isMaximized() && frame->isVisible(); }));
    // The title bar's left end, where the window draws its system menu's icon.
    const int title = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    const Tints corner = TintsOf(frame->grab(QRect(0, 0, title + 8, title)).toImage());
    EXPECT_EQ(corner.green, 0) << "the toolkit's logo";
    EXPECT_GT(corner.blue, 0) << "the program's quill";
    SaveScreenshot("script-window-icon.png");
    // A window maximised under the menu bar shows it at the bar's left.
    frame->showMaximized();
    ASSERT_TRUE(WaitFor([&] { return frame->isMaximized(); }));
    QWidget* bar = Frame().menuBar()->cornerWidget(Qt::TopLeftCorner);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitFor([&] { return bar->isVisible() && bar->width() > 4; }));
    const Tints left = TintsOf(bar->grab().toImage());
    EXPECT_EQ(left.green, 0);
    EXPECT_GT(left.blue, 0);
    SaveScreenshot("script-window-icon-maximised.png");
}

}  // namespace
