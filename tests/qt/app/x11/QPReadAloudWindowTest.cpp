// Reading aloud in the real window: Tools > Speech Control reads from the
// caret's paragraph on, highlighting each paragraph as it is read; the
// Speech tool bar's buttons pause, resume and stop it. Without a sound
// device the speech goes nowhere and the status bar says so, but the
// reading (and its highlight) runs just the same. Screenshots of each step
// go to build/screenshots/read-aloud-*.png.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <string>

#include "QMCommandIDs.h"
#include "QMGenericRange.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMTestSupport.h"
#include "QMTextToSpeechEngine.h"
#include "QMTextToSpeechPlayer.h"
#include "QPCommandButtons.h"
#include "QPCommandUIObject.h"
#include "QPSPDisplay.h"
#include "QPSplitterWnd.h"
#include "QPTextToSpeechEngineImp.h"
#include "QPToolbarManager.h"
#include "ScriptWindowSupport.h"

namespace readaloud_window_test {

using namespace qmtest;

constexpr int32_t kSpeechToolbar = 33986;

class QPReadAloudWindowTest : public ProgramWithAlertsTest {
protected:
    QPChildFrame* Open() {
        const std::filesystem::path copy = folder.Path() / "Diner.qmx";
        std::filesystem::copy_file(Fixture("xml/read-aloud.qmx"), copy);
        QPChildFrame* window = Frame().GetDocumentWindows().Open(copy.string());
        if (window == nullptr) return nullptr;
        WaitFor([&] { return ScriptPaneInFocus(*window); });
        return window;
    }
    QMSPText& Text(QPChildFrame& window) { return window.GetDocument().GetScriptDocument().GetSPText(); }
    int32_t Offset(QPChildFrame& window, const std::string& what) {
        QMSPText& text = Text(window);
        return static_cast<int32_t>(text.GetText({0, text.GetTextLength()}).find(what));
    }

    // The middle row of the highlighted lines of the script pane (the
    // selection is drawn inverted: a dark band across the text column),
    // saved as a screenshot; -1 when nothing is highlighted.
    int HighlightRow(QPChildFrame& window, const QString& step) {
        QWidget& pane = *window.GetPanes().ScriptDisplay();
        const QImage image = pane.grab().toImage();
        QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots"));
        image.save(QStringLiteral(QM_BUILD_DIR "/screenshots/read-aloud-%1.png").arg(step));
        int first = -1;
        int last = -1;
        for (int y = 0; y < image.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 60;
            if (dark > 300) {
                if (first < 0) first = y;
                last = y;
            }
        }
        return first < 0 ? -1 : (first + last) / 2;
    }

    QToolButton* SpeechButton(int32_t id) {
        QToolBar* bar = Frame().GetToolbarManager().FindToolbar(kSpeechToolbar);
        if (bar == nullptr) return nullptr;
        for (QAction* action : bar->actions())
            if (action->property(kQPButtonCommandProperty).toInt() == id)
                return qobject_cast<QToolButton*>(bar->widgetForAction(action));
        return nullptr;
    }
    // Clicks the Speech tool bar's button once the frame has enabled it.
    void Click(int32_t id) {
        QToolButton* button = SpeechButton(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(WaitFor([&] { return button->isEnabled(); }, 5000)) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    TempDir folder;
};

TEST_F(QPReadAloudWindowTest, SpeechControlReadsFromTheCaretHighlightingEachParagraphAndPausesResumesAndStops) {
    ASSERT_TRUE(QMTextToSpeechEngine::IsAvailable()) << "espeak-ng and its data are installed";
    QPChildFrame* window = Open();
    ASSERT_NE(window, nullptr);
    alerts->answer = kQMAlertNo;
    // The caret in the middle of the action.
    Text(*window).SetSelection({Offset(*window, "coffee"), Offset(*window, "coffee")});
    const int32_t action = Offset(*window, "Rosa pours");
    const int32_t cue = Offset(*window, "ROSA\r");
    const int32_t speech = Offset(*window, "We close");

    // Tools > Speech Control.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSpeechControl));
    ASSERT_TRUE(window->GetPlayer() && window->GetPlayer()->GetState() == QMTextToSpeechPlayer::kSpeaking);
    QMTextToSpeechPlayer& player = *window->GetPlayer();
    EXPECT_EQ(player.GetPosition(), action);
    ASSERT_NE(Frame().GetToolbarManager().FindToolbar(kSpeechToolbar), nullptr);
    EXPECT_TRUE(Frame().GetToolbarManager().FindToolbar(kSpeechToolbar)->isVisible());
    if (!QMTextToSpeechEngine::Get()->GetBinding().IsAudible()) {
        EXPECT_TRUE(Frame().statusBar()->currentMessage().contains(QStringLiteral("No sound device")));
    }
    WaitFor([] { return false; }, 300);  // the highlight is drawn
    EXPECT_EQ(Text(*window).GetSelectionRange().GetStart(), action);
    const int actionRow = HighlightRow(*window, QStringLiteral("1-action"));
    EXPECT_GT(actionRow, 0);

    // Paused in the action, the reading stays there.
    Click(QMCommandIDs::kPause);
    EXPECT_EQ(player.GetState(), QMTextToSpeechPlayer::kPaused);
    WaitFor([] { return false; }, 2500);
    EXPECT_EQ(player.GetPosition(), action);
    EXPECT_EQ(HighlightRow(*window, QStringLiteral("2-paused")), actionRow);

    // Play resumes it: the action gives way to the cue, then the speech.
    Click(QMCommandIDs::kPlay);
    EXPECT_EQ(player.GetState(), QMTextToSpeechPlayer::kSpeaking);
    ASSERT_TRUE(WaitFor([&] { return player.GetPosition() == cue; }, 20000));
    WaitFor([] { return false; }, 100);
    const int cueRow = HighlightRow(*window, QStringLiteral("3-cue"));
    EXPECT_GT(cueRow, actionRow);
    ASSERT_TRUE(WaitFor([&] { return player.GetPosition() == speech; }, 20000));
    WaitFor([] { return false; }, 300);
    EXPECT_GT(HighlightRow(*window, QStringLiteral("4-speech")), cueRow);

    // Stopped, it reads no more.
    Click(QMCommandIDs::kStop);
    EXPECT_EQ(player.GetState(), QMTextToSpeechPlayer::kStopped);
    WaitFor([] { return false; }, 3000);
    EXPECT_EQ(player.GetPosition(), speech);
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(QPReadAloudWindowTest, AtTheEndOfTheScriptTheWriterIsAskedAndNoStops) {
    ASSERT_TRUE(QMTextToSpeechEngine::IsAvailable());
    QPChildFrame* window = Open();
    ASSERT_NE(window, nullptr);
    alerts->answer = kQMAlertNo;
    const int32_t last = Offset(*window, "The neon");
    Text(*window).SetSelection({last, last});
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kPlay));
    QMTextToSpeechPlayer* player = window->GetPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(WaitFor([&] { return player->GetState() == QMTextToSpeechPlayer::kStopped; }, 20000));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_NE(alerts->alerts[0].find("reached the end"), std::string::npos);
}

// Play clicked on the Speech tool bar with the mouse, which then moves on
// to the script: without a sound device the status bar says so and keeps
// saying it while the script is read, through the hints of the buttons
// passed over and of the keys.
TEST_F(QPReadAloudWindowTest, WithoutASoundDeviceTheStatusBarKeepsSayingSoWhileReading) {
    ASSERT_TRUE(QMTextToSpeechEngine::IsAvailable());
    if (QMTextToSpeechEngine::Get()->GetBinding().IsAudible()) GTEST_SKIP() << "this machine has a sound device";
    QPChildFrame* window = Open();
    ASSERT_NE(window, nullptr);
    alerts->answer = kQMAlertNo;
    Text(*window).SetSelection({Offset(*window, "Rosa pours"), Offset(*window, "Rosa pours")});
    if (QToolBar* bar = Frame().GetToolbarManager().FindToolbar(kSpeechToolbar); bar == nullptr || !bar->isVisible())
        Frame().DoCommand(kSpeechToolbar);
    QToolButton* play = SpeechButton(QMCommandIDs::kPlay);
    QToolButton* stop = SpeechButton(QMCommandIDs::kStop);
    ASSERT_TRUE(play && stop);
    ASSERT_TRUE(WaitFor([&] { return play->isVisible() && play->isEnabled(); }, 5000));
    const QPoint onPlay = play->mapToGlobal(play->rect().center());
    const QPoint onStop = stop->mapToGlobal(stop->rect().center());
    QWidget& pane = *window->GetPanes().ScriptDisplay();
    const QPoint onScript = pane.mapToGlobal(QPoint(pane.width() / 2, pane.height() / 2));
    auto move = [](const QPoint& at) { return QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()); };
    ASSERT_TRUE(SendWhile(*window, {move(onPlay), QStringLiteral("sleep 0.5"), QStringLiteral("click 1"),
                                    QStringLiteral("sleep 0.3"), move(onStop), QStringLiteral("sleep 0.3"), move(onScript),
                                    QStringLiteral("sleep 1.5")},
                          [] { return true; }));
    QMTextToSpeechPlayer* player = window->GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetState(), QMTextToSpeechPlayer::kSpeaking);
    QStatusBar* bar = Frame().statusBar();
    EXPECT_TRUE(bar->currentMessage().contains(QStringLiteral("No sound device"))) << bar->currentMessage().toStdString();
    SaveScreenshot("read-aloud-silent.png");
    Click(QMCommandIDs::kStop);
}

// Without espeak-ng's data the program runs without reading aloud: its
// commands are greyed and do nothing.
class QPNoSpeechDataTest : public QPReadAloudWindowTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "no-speech");
        setenv("ESPEAK_DATA_PATH", (folder.Path() / "no-speech").c_str(), 1);
        QPReadAloudWindowTest::SetUp();
    }
    void TearDown() override {
        QPReadAloudWindowTest::TearDown();
        unsetenv("ESPEAK_DATA_PATH");
    }
};

TEST_F(QPNoSpeechDataTest, TheReadingAloudCommandsAreGreyedAndDoNothing) {
    EXPECT_FALSE(QMTextToSpeechEngine::IsAvailable());
    QPChildFrame* window = Open();
    ASSERT_NE(window, nullptr);
    for (int32_t id : {QMCommandIDs::kSpeechControl, QMCommandIDs::kPlay, QMCommandIDs::kPause, QMCommandIDs::kStop,
                       QMCommandIDs::kRewind, QMCommandIDs::kFastForward, QMCommandIDs::kAssignVoices}) {
        EXPECT_FALSE(Frame().GetRoute().IsEnabled(id)) << id;
        EXPECT_FALSE(Frame().DoCommand(id)) << id;
    }
    EXPECT_EQ(window->GetPlayer(), nullptr);
}

}  // namespace readaloud_window_test
