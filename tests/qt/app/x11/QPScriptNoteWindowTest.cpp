// The script-note window over a new script of the started program, driven
// by real key events: it shows the note's body and fields, and what the
// writer changes reaches the note as undo steps of the script.

#include <QComboBox>
#include <QLineEdit>

#include "QMFontDesc.h"
#include "QMSPTextData.h"
#include "QMScriptNoteMgr.h"
#include "QMUndoHistory.h"
#include "QMUndoMgrImp.h"
#include "QPScriptNoteWindow.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

// Checks the note window from both ends, reading its controls and then the stored note and the
// script's undo manager. Each test starts from one known note that the fixture adds straight to
// the note manager, and opens the window on it by id. Body text is edited in the window and
// reaches the note only on closing, while name, colour and type reach it as they are chosen. The
// tests therefore close the window before reading the body back, but read the fields while it is
// still open.
constexpr QMColor kRed(65535, 0, 0);
constexpr QMColor kOrange(65535, 51400, 0);

std::string Chars(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// Asks for the format of a one-character range, so the answer belongs to that character alone and
// not to a run of mixed colours.
QMColor ColorAt(QMTxText& text, int32_t offset) {
    return text.GetCharFormat(QMRangeSpec(offset, offset + 1)).GetTextColor();
}

class QPScriptNoteWindowTest : public testing::Test {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        program = std::make_unique<StartedProgram>();
        ASSERT_TRUE(program->Frame().DoCommand(57600));  // a new script
        // A plain pointer into the started program, valid only until TearDown resets it.
        document = &program->Frame().GetDocumentWindows().Active()->GetDocument().GetScriptDocument();
        ASSERT_NE(dynamic_cast<QMUndoMgrImp*>(document->GetUndoMgr()), nullptr);
        QMScriptNote note;
        note.SetName("Rain");
        note.SetType("Question");
        note.SetColor(kRed);
        note.GetText().InsertText("Is it raining?", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        QMFontDesc red;
        red.SetTextColor(kRed);
        // The range's end is exclusive: in "Is it raining?" offsets 6 to 12 are the word
        // "raining", and the question mark at 13 stays outside. The tests probe offset 8, inside
        // the red word.
        note.GetText().SetCharFormat(red, QMRangeSpec(6, 13), QMPrepareUndo::kNo);
        id = Notes().AddNote(note);
    }
    void TearDown() override {
        if (QPScriptNoteWindow* window = QPScriptNoteWindow::Current()) window->close();
        // The deferred deletes are run by hand so that the closed window is really gone before the
        // program and its document are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        program.reset();
        QMRegistryStore::ResetDefault();
    }
    QMScriptNoteMgr& Notes() { return document->GetSPText().GetTextData().GetScriptNoteMgr(); }
    // Looks the note up by id on every call, so no reference is carried over an edit or an undo.
    // The note must exist, as the result is dereferenced unchecked.
    const QMScriptNote& Note() { return *Notes().FindNote(id); }
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document->GetUndoMgr()); }
    QPScriptNoteWindow& OpenWindow() {
        QPScriptNoteWindow* window = QPScriptNoteWindow::Open(*document, id, QPoint(200, 150));
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        // The window has to be active before a child can take the keyboard focus, which the tests
        // wait for before typing.
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(WaitFor([window] { return window->isActiveWindow(); }));
        return *window;
    }
    void CloseWindow(QPScriptNoteWindow& window) {
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QPScriptNoteWindow::Current(), nullptr);
    }

    std::unique_ptr<StartedProgram> program;
    QMSPDocument* document = nullptr;
    int32_t id = -1;
};

}  // namespace

TEST_F(QPScriptNoteWindowTest, OpeningANoteShowsItsBodyAndFieldsBesideTheAnchor) {
    QPScriptNoteWindow& window = OpenWindow();
    // With the anchor at (200, 150) the window opens 20 pixels to its right at the same height,
    // 300 wide and 200 high.
    EXPECT_EQ(window.geometry(), QRect(220, 150, 300, 200));
    EXPECT_EQ(window.NameField().text(), "Rain");
    EXPECT_EQ(window.ColorBox().currentText(), "Red");
    EXPECT_EQ(window.TypeBox().currentText(), "Question");
    EXPECT_EQ(Chars(window.Body()), "Is it raining?");
    // The writer sees the body's words in the text window.
    EXPECT_TRUE(WaitFor([&] { return DarkPixels(window.TextWindow()) > 40; }));
    // No note has this id, so there is nothing to open and the result is null.
    EXPECT_EQ(QPScriptNoteWindow::Open(*document, id + 100, QPoint(0, 0)), nullptr);
}

TEST_F(QPScriptNoteWindowTest, TypingInTheBodyIsOneUndoStepWhenTheWindowCloses) {
    QPScriptNoteWindow& window = OpenWindow();
    window.TextWindow().setFocus();
    ASSERT_TRUE(WaitFor([&] { return window.TextWindow().hasFocus(); }));
    // Puts the caret after the question mark, so the typed words are appended.
    QTest::keyClick(&window.TextWindow(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&window.TextWindow(), " Yes");
    EXPECT_EQ(Chars(window.Body()), "Is it raining? Yes");
    EXPECT_EQ(Chars(Note().GetText()), "Is it raining?");  // not before closing
    // Counted after the typing, so the one step expected below can only come from closing the
    // window.
    const size_t steps = Undo().GetUndoCount();

    CloseWindow(window);
    EXPECT_EQ(Chars(Note().GetText()), "Is it raining? Yes");
    EXPECT_EQ(ColorAt(Note().GetText(), 8), kRed);  // the styles came along
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoText(), "Undo Edit Script Note");
    Undo().Undo();
    EXPECT_EQ(Chars(Note().GetText()), "Is it raining?");
    EXPECT_EQ(ColorAt(Note().GetText(), 8), kRed);

    // Opened and closed without a change: no step.
    CloseWindow(OpenWindow());
    // The undo above took the count back to its earlier value, and a close without changes must
    // leave it there.
    EXPECT_EQ(Undo().GetUndoCount(), steps) << Undo().GetUndoText();
}

TEST_F(QPScriptNoteWindowTest, NameColourAndTypeChosenInTheWindowApplyAsUndoSteps) {
    QPScriptNoteWindow& window = OpenWindow();
    window.NameField().setFocus();
    ASSERT_TRUE(WaitFor([&] { return window.NameField().hasFocus(); }));
    // Selects the old name so that typing replaces it; Return then applies the new one.
    QTest::keyClick(&window.NameField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&window.NameField(), "Storm");
    QTest::keyClick(&window.NameField(), Qt::Key_Return);
    EXPECT_EQ(Note().GetName(), "Storm");
    EXPECT_EQ(Undo().GetUndoText(), "Undo Rename Script Note");

    window.ColorBox().setFocus();
    // Orange follows Red in the list, so one Down picks it, and the note changes without a Return.
    QTest::keyClick(&window.ColorBox(), Qt::Key_Down);
    EXPECT_EQ(Note().GetColor(), kOrange);

    window.TypeBox().setFocus();
    QTest::keyClick(window.TypeBox().lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.TypeBox().lineEdit(), "Research");
    QTest::keyClick(window.TypeBox().lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Note().GetType(), "Research");
    EXPECT_TRUE(document->IsModified());

    // Undone in reverse order: type, colour, then name. Each undo restores exactly one field,
    // which shows that every choice made its own single step.
    Undo().Undo();
    EXPECT_EQ(Note().GetType(), "Question");
    Undo().Undo();
    EXPECT_EQ(Note().GetColor(), kRed);
    Undo().Undo();
    EXPECT_EQ(Note().GetName(), "Rain");
}
