// An omitted scene's marker in the real program: a double click on it
// asks whether to edit the omitted text or bring the scene back (the
// program's own question, answered with real keys). Escape leaves the script as it is; Unomit brings the scene back
// as one undo step; Edit opens the omitted text in its own window, and
// what the writer types there is in the marker once the window closes.
// Screenshots: build/screenshots/omitted-scene-question.png and
// omitted-scene-window.png.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <string>

#include "QMEmbeddedOmittedScene.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPOmittedSceneWindow.h"
#include "QPSPDisplay.h"
#include "QPTxWindow.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

// Each test starts from a three-scene script whose middle scene has been omitted, double-clicks
// the marker left in its place, and answers the modal question that follows. The fixture keeps the
// script's text from before and after the omission, so a test can tell which state the script is
// in by comparing strings. The answering keys are set up before the click and held back until the
// question is ready for them, while SendWhile sends the click and waits for the outcome.
constexpr int32_t kUndo = 57643;

// Modal and visible aren't enough: the box must also be the active window, or keys sent to the
// display could land elsewhere. Null means there is no question ready for an answer.
QMessageBox* ShownQuestion() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() && QApplication::activeWindow() == box ? box : nullptr;
}

class QPOmittedSceneWindowTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
        document = &window->GetDocument().GetScriptDocument();
        tx = document->GetText();
        InsertParagraphs(*tx, document->GetScript().GetElementList(),
                         {{"INT. HALL - DAY", "Scene Heading"},
                          {"They sit.", "Action"},
                          {"EXT. YARD - NIGHT", "Scene Heading"},
                          {"Wind.", "Action"},
                          {"INT. HALL - LATER", "Scene Heading"},
                          {"The end.", "Action"}});
        QMScript& script = document->GetScript();
        // The scene list must take in the inserted paragraphs before a scene is fetched by index.
        // Indexes start at 0, so GetScene(1) is the yard scene.
        script.RefreshSceneList();
        plain = Chars();
        script.GetScene(1).Omit();
        script.RefreshSceneList();
        omitted = Chars();
        QMEmbeddedOmittedScene marker;
        at = tx->FindEmbeddedRef(marker, 0, QMEmbeddedRefKind::kOmittedScene);
        // The program's own question, not the stand-in's.
        GiveBackDialogs();
    }
    void TearDown() override {
        // A test that stops at a failed assertion can leave the omitted scene's window open, so it
        // goes before the base class tears the program down. Deleting null does nothing.
        delete QPOmittedSceneWindow::Current();
        ProgramWithAlertsTest::TearDown();
    }
    std::string Chars() { return document->GetSPText().GetText({0, document->GetSPText().GetTextLength()}); }
    std::string MarkerText() {
        QMEmbeddedOmittedScene marker;
        // The placeholder makes a missing marker differ from one whose text is empty.
        if (tx->FindEmbeddedRef(marker, 0, QMEmbeddedRefKind::kOmittedScene) < 0) return "(none)";
        QMTxText& text = marker.GetText();
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    QPoint MarkerOnScreen() {
        QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
        display.BeginDrawing();
        const QMRect rect = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
        display.EndDrawing();
        // The pointer is moved in screen coordinates. A rect at x 100, y 40 with height 16 gives
        // the display point (104, 48), just inside the marker's left edge and halfway down, which
        // is then mapped to the screen.
        return display.mapToGlobal(QPoint(rect.x + 4, rect.y + rect.height / 2));
    }
    QStringList DoubleClickMarker() {
        const QPoint point = MarkerOnScreen();
        return {QStringLiteral("mousemove %1 %2").arg(point.x()).arg(point.y()),
                QStringLiteral("click --repeat 2 --delay 80 1")};
    }

    QPChildFrame* window = nullptr;
    QMSPDocument* document = nullptr;
    QMTxText* tx = nullptr;
    std::string plain, omitted;
    int32_t at = -1;
};

}  // namespace

TEST_F(QPOmittedSceneWindowTest, ADoubleClickAsksAndEscapeLeavesTheSceneOmitted) {
    ASSERT_GE(at, 0);
    bool asked = false;
    {
        DeferredKeys escape(
            [&] {
                QMessageBox* box = ShownQuestion();
                // The condition can be polled more than once; asked limits the screenshot to the
                // first time the box is seen.
                if (box && !asked) {
                    asked = true;
                    QApplication::processEvents();
                    SaveScreenshot("omitted-scene-question.png");
                }
                return box != nullptr;
            },
            {QStringLiteral("key Escape")});
        // No question is showing before the click takes effect either, so the wait also needs
        // Finished.
        ASSERT_TRUE(SendWhile(*window, DoubleClickMarker(), [&] { return escape.Finished() && !ShownQuestion(); }));
    }
    // The text would be unchanged even if the double click did nothing; this shows that the
    // question really came up.
    EXPECT_TRUE(asked);
    EXPECT_EQ(Chars(), omitted);

}

TEST_F(QPOmittedSceneWindowTest, UnomitBringsTheSceneBackAsOneUndoStep) {
    ASSERT_GE(at, 0);
    // Two Tabs move the focus from the question's first focused button to Unomit, and space
    // presses it.
    DeferredKeys unomit([] { return ShownQuestion() != nullptr; }, {QStringLiteral("key Tab Tab space")});
    ASSERT_TRUE(SendWhile(*window, DoubleClickMarker(), [&] { return Chars() == plain; }));
    EXPECT_EQ(QPOmittedSceneWindow::Current(), nullptr);
    ASSERT_TRUE(Frame().DoCommand(kUndo));
    // A single Undo must restore the omitted text exactly; a scene brought back in several steps
    // would fail here.
    EXPECT_EQ(Chars(), omitted);
}

TEST_F(QPOmittedSceneWindowTest, EditOpensTheOmittedTextAndWhatIsTypedThereGoesIntoTheMarker) {
    ASSERT_GE(at, 0);
    const std::string before = MarkerText();
    ASSERT_NE(before.find("EXT. YARD - NIGHT"), std::string::npos);
    // Cleared so that the check at the end sees only a change made by the edit, not by the setup.
    document->SetModified(false);
    DeferredKeys edit([] { return ShownQuestion() != nullptr; }, {QStringLiteral("key Return")});
    ASSERT_TRUE(SendWhile(*window, DoubleClickMarker(), [&] {
        QPOmittedSceneWindow* open = QPOmittedSceneWindow::Current();
        return open && open->isVisible();
    }));
    QPOmittedSceneWindow& omittedWindow = *QPOmittedSceneWindow::Current();
    EXPECT_EQ(omittedWindow.Body().GetTextLength(), static_cast<int32_t>(before.size()));
    ASSERT_TRUE(SendWhile(omittedWindow, {QStringLiteral("type Rain.")},
                          [&] { return omittedWindow.Body().GetTextLength() > static_cast<int32_t>(before.size()); }));
    QApplication::processEvents();
    SaveScreenshot("omitted-scene-window.png");
    EXPECT_EQ(MarkerText(), before);  // written back only when the window closes
    omittedWindow.close();
    // No events are processed after close(), so the text has to be written back during that call.
    // The typed letters come first because the caret starts at the top of the text.
    EXPECT_EQ(MarkerText(), "Rain." + before);
    // The marker's text isn't part of the script's own characters, so editing it leaves them as
    // they were.
    EXPECT_EQ(Chars(), omitted);
    EXPECT_TRUE(document->IsModified());
}
