// The note commands in the started program: Ctrl+J (a real key) adds a
// note to the caret's paragraph and opens it in the note window; Next and
// Previous step between the paragraphs that carry notes and show their
// note; Delete takes the shown note away. Each is one undo step.

#include <QLineEdit>

#include "QMCommandIDs.h"
#include "QMSPTextData.h"
#include "QMScriptNoteMgr.h"
#include "QMSPCommandHndlr.h"
#include "QMUndoMgrImp.h"
#include "QPScriptNoteWindow.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

class QPScriptNoteCommandsTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (QPScriptNoteWindow* open = QPScriptNoteWindow::Current()) open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramWithAlertsTest::TearDown();
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    QMScriptNoteMgr& Notes() { return Script().GetSPText().GetTextData().GetScriptNoteMgr(); }
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(Script().GetUndoMgr()); }
    int32_t ParagraphOf(int32_t id) { return Notes().FindParagraphOfNote(Script().GetSPText().GetParagraphDataMgr(), id); }
    int32_t Caret() { return Script().GetSPText().GetSelectionRange().GetStart(); }
    int32_t Shown() {
        QPScriptNoteWindow* open = QPScriptNoteWindow::Current();
        return open ? open->GetNoteId() : -1;
    }

    QPChildFrame* window = nullptr;
};

}  // namespace

TEST_F(QPScriptNoteCommandsTest, CtrlJAddsANoteOpensItAndTheCommandsStepAndDelete) {
    TypeInto(*window, "INT. HALL - DAY");
    const size_t steps = Undo().GetUndoCount();
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+j")}, [&] { return Shown() >= 0; }));
    ASSERT_EQ(Notes().GetNoteCount(), 1);
    const int32_t first = Notes().GetNoteAt(0).GetID();
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(ParagraphOf(first), 0);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    QPScriptNoteWindow::Current()->NameField().setText("Light");
    QPScriptNoteWindow::Current()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A second paragraph with a note of its own, from the menu command.
    window->GetTextWindow().setFocus();
    QTest::keyClick(&window->GetTextWindow(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&window->GetTextWindow(), Qt::Key_Return);
    TypeInto(*window, "Rain falls.");
    const int32_t second_start = Script().GetSPText().GetParagraphRange(Caret()).GetStart();
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kNewScriptNote));
    ASSERT_EQ(Notes().GetNoteCount(), 2);
    const int32_t second = Notes().GetNoteAt(1).GetID();
    EXPECT_EQ(ParagraphOf(second), second_start);
    EXPECT_EQ(Shown(), second);
    SaveScreenshot("script-notes-in-margin.png");

    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kPreviousScriptNote));
    EXPECT_EQ(Caret(), 0);
    EXPECT_EQ(Shown(), first);
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kNextScriptNote));
    EXPECT_EQ(Caret(), second_start);
    EXPECT_EQ(Shown(), second);

    // Delete takes the shown note; undo brings it back where it was.
    const size_t before = Undo().GetUndoCount();
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kDeleteScriptNote));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Shown(), -1);
    ASSERT_EQ(Notes().GetNoteCount(), 1);
    EXPECT_EQ(Notes().FindNote(second), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), before + 1);
    Undo().Undo();
    ASSERT_NE(Notes().FindNote(second), nullptr);
    EXPECT_EQ(ParagraphOf(second), second_start);
    EXPECT_EQ(Notes().FindNote(first)->GetName(), "Light");
}
