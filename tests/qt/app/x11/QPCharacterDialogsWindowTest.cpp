// The character dialogs in the started program over the shipped sample
// script, driven by real clicks and keys (xdotool): Replace Character
// renames MARTIN throughout the script, and one Undo (Ctrl+Z in the script)
// brings every MARTIN back; Cast List Element Options takes the custom
// order.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>

#include "QMDisplayMgr.h"
#include "QMScript.h"
#include "QMStringUtilities.h"
#include "QMTestSupport.h"
#include "QPCharacterDialogs.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kReplaceCharacter = 34030;
constexpr int32_t kCastListOptions = 34000;

class QPCharacterDialogsWindowTest : public SampleScriptWindowTest {
protected:
    int Count(const std::string& paragraph) { return static_cast<int>(std::ranges::count(ParagraphsOf(*document), paragraph)); }
    // The widget as the X server shows it; waits until it shows what Qt
    // drew, so that a screenshot shows what the test just did.
    static void ShowOnScreen(QWidget& widget) {
        WaitFor([&] {
            const QPoint at = widget.mapToGlobal(QPoint(0, 0));
            const QImage shown =
                widget.screen()->grabWindow(0, at.x(), at.y(), widget.width(), widget.height()).toImage();
            return shown.convertToFormat(QImage::Format_RGB32) ==
                   widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        }, 5000);
    }
    // Runs the command; a dialog of the type still open after 30 seconds
    // (a key that was lost) fails the test and is cancelled.
    template <class Dialog>
    bool RunCommand(int32_t id) {
        QElapsedTimer clock;
        clock.start();
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [&clock] {
            Dialog* dialog = ShownModal<Dialog>();
            if (dialog == nullptr || clock.elapsed() < 30000) return;
            ADD_FAILURE() << "the dialog was left open";
            dialog->reject();
        });
        watchdog.start(100);
        const bool done = program->Frame().DoCommand(id);
        watchdog.stop();
        return done;
    }
};

QString ClickAt(QWidget& widget) {
    const QPoint global = widget.mapToGlobal(widget.rect().center());
    return QStringLiteral("mousemove --sync %1 %2 click 1").arg(global.x()).arg(global.y());
}

}  // namespace

TEST_F(QPCharacterDialogsWindowTest, ReplaceCharacterRenamesEverywhereUndoBringsTheNameBackAndTheCastOrderIsSet) {
    const int cues = Count("MARTIN");
    ASSERT_GT(cues, 2);
    ASSERT_EQ(Count("MARTY"), 0);

    // Once the dialog shows: the new name typed into its field, then
    // MARTIN picked in the list by typing his name into it.
    DeferredKeys fill([] { return ShownModal<QPReplaceCharacterDlg>() != nullptr; }, [] {
        QPReplaceCharacterDlg* dialog = ShownModal<QPReplaceCharacterDlg>();
        return QStringList{ClickAt(dialog->NewName()), QStringLiteral("type Marty"),
                           QStringLiteral("key --clearmodifiers shift+Tab"), QStringLiteral("type MARTIN")};
    });
    // Both filled in: the screenshot, then OK by the Return key.
    DeferredKeys ok(
        [] {
            QPReplaceCharacterDlg* dialog = ShownModal<QPReplaceCharacterDlg>();
            return dialog && dialog->NewName().text() == "Marty" && dialog->OldName().currentText() == "MARTIN";
        },
        [] {
            ShowOnScreen(*ShownModal<QPReplaceCharacterDlg>());
            SaveScreenshot("replace-character-dialog.png");
            return QStringList{QStringLiteral("key --clearmodifiers Return")};
        });
    ASSERT_TRUE(RunCommand<QPReplaceCharacterDlg>(kReplaceCharacter));
    EXPECT_TRUE(ok.Started());

    // Every cue, capitals as they were; no MARTIN left anywhere.
    EXPECT_EQ(Count("MARTY"), cues);
    EXPECT_EQ(Count("MARTIN"), 0);
    for (const std::string& paragraph : ParagraphsOf(*document))
        EXPECT_EQ(ToAsciiUpper(paragraph).find("MARTIN"), std::string::npos) << paragraph;
    EXPECT_TRUE(document->IsModified());
    ShowOnScreen(window->GetTextWindow());
    SaveScreenshot("replace-character-renamed.png");

    // One Undo in the script brings him back.
    EXPECT_TRUE(SendWhile(window->GetTextWindow(), {QStringLiteral("key --clearmodifiers ctrl+z")},
                          [&] { return Count("MARTIN") == cues; }));
    EXPECT_EQ(Count("MARTY"), 0);
    ShowOnScreen(window->GetTextWindow());
    SaveScreenshot("replace-character-undone.png");

    // Cast List Element Options: the custom order chosen by its key, then OK.
    QMScript& script = document->GetScript();
    ASSERT_NE(script.GetCastSortOption(), 2);
    DeferredKeys custom([] { return ShownModal<QPScriptCastListDlg>() != nullptr; }, [] {
        return QStringList{QStringLiteral("key --clearmodifiers alt+c")};
    });
    DeferredKeys close(
        [] {
            QPScriptCastListDlg* dialog = ShownModal<QPScriptCastListDlg>();
            return dialog && dialog->Choice(2).isChecked() && dialog->List().isEnabled();
        },
        [] {
            ShowOnScreen(*ShownModal<QPScriptCastListDlg>());
            SaveScreenshot("cast-list-options.png");
            return QStringList{QStringLiteral("key --clearmodifiers Return")};
        });
    ASSERT_TRUE(RunCommand<QPScriptCastListDlg>(kCastListOptions));
    EXPECT_TRUE(close.Started());
    EXPECT_EQ(script.GetCastSortOption(), 2);
    EXPECT_FALSE(script.GetCustomCastOrder().empty());
}
