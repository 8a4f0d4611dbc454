// Edits made through the text interface undo through the engine's own
// undo records, as a document's undo manager drives them.

#include <gtest/gtest.h>

#include "QMDirectoryFactory.h"
#include "QMEmbeddedRef.h"
#include "QMKeyEvent.h"
#include "QMStringResourceMgr.h"
#include "QMTestSupport.h"
#include "QPQuillmateDirectoryFactory.h"
#include "ShippedStrings.h"
#include "TextEditSupport.h"

namespace {

namespace Keys = QMKeyCodes;

// Adds nothing to the shared fixture, whose undo manager keeps one list of actions to undo and one
// of actions to redo.
class QMTxTextUndoPathTest : public texttest::TextEditTest {};

// Five letters and the return merge into one action, so a single undo goes back to "INT. ". The
// redo entry is an undo object too: calling Undo on it makes the typing happen again.
TEST_F(QMTxTextUndoPathTest, TypedKeysAndAReturnUndoAtOnceAndRedo) {
    Put("INT. ");
    Select(5, 5);
    Type("HOUSE");
    Key(Keys::kEnter);
    ASSERT_EQ(Text(), "INT. HOUSE\r");
    ASSERT_EQ(undoMgr.undo.size(), 1u);
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "INT. ");
    ASSERT_EQ(undoMgr.redo.size(), 1u);
    undoMgr.redo.back()->Undo();
    EXPECT_EQ(Text(), "INT. HOUSE\r");
}

// The keys take E and then S, and one undo brings both back in their old order.
TEST_F(QMTxTextUndoPathTest, BackspacesUndoBackToTheDeletedCharacters) {
    Put("HOUSE");
    Select(5, 5);
    Key(Keys::kBackspace);
    Key(Keys::kBackspace);
    ASSERT_EQ(Text(), "HOU");
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "HOUSE");
}

// The caret at 4 stands before END, so the text reads "THE REAL END" until the undo takes out all
// five typed characters.
TEST_F(QMTxTextUndoPathTest, ATypedStringUndoesWhole) {
    Put("THE END");
    Select(4, 4);
    text.TypeText("REAL ");
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "THE END");
}

// Control with backspace removes the word before the caret at 13 but leaves the blank in front of
// it, so the undo has to restore five characters.
TEST_F(QMTxTextUndoPathTest, DeletedWordsComeBack) {
    Put("one two three");
    Select(13, 13);
    Key(Keys::kBackspace, QMModifiers::kControl);
    ASSERT_EQ(Text(), "one two ");
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "one two three");
}

TEST_F(QMTxTextUndoPathTest, InsertionsAndPastesElsewhereUndo) {
    Put("INT. HOUSE");
    Select(10, 10);
    {
        // The scope gathers the edits made during its life into one action; the inner braces end
        // it before the undo is asked for. The caret stays at 10 while the insertion goes in at 5,
        // so the undo cannot rely on the selection.
        const QMUndoActionScope action(text, 4);
        text.InsertText("BIG ", QMRangeSpec(5, 5), QMKeepFormat::kNo, QMRedraw::kNo);
    }
    ASSERT_EQ(Text(), "INT. BIG HOUSE");
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "INT. HOUSE");

    QMTxText source(nullptr, nullptr);
    TxInsertText(source.GetEngineDocument(), reinterpret_cast<const uint8_t*>("EXT. "), 5, 0, kTxInsertBulk, 0, 0);
    {
        const QMUndoActionScope action(text, 4);
        // The pasted text takes the place of characters 0 to 5, so undoing must both remove "EXT.
        // " and bring "INT. " back.
        text.PasteText(source, QMRangeSpec(0, 5));
    }
    ASSERT_EQ(Text(), "EXT. HOUSE");
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "INT. HOUSE");
}

// An object put in over a selection undoes in one step, the selection's
// text back in place.
TEST_F(QMTxTextUndoPathTest, AnEmbeddedObjectOverASelectionUndoesInOneStep) {
    Put("abcdef");
    Select(1, 3);
    {
        const QMUndoActionScope action(text, 1000);
        text.InsertEmbeddedRef(QMEmbeddedRef(QMEmbeddedRefKind::kScriptNote, 41), QMTextPosition(1));
    }
    // Text() shows the object as a pair of brackets; it took the place of the selected b and c.
    ASSERT_EQ(Text(), "a[]def");
    ASSERT_EQ(undoMgr.undo.size(), 1u);
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "abcdef");
    EXPECT_TRUE(undoMgr.undo.empty());

    // The second round has an empty selection at the end of the text, so there is nothing to bring
    // back and only the object goes.
    Select(6, 6);
    {
        const QMUndoActionScope action(text, 1000);
        text.InsertEmbeddedRef(QMEmbeddedRef(QMEmbeddedRefKind::kScriptNote, 42), QMTextPosition(6));
    }
    ASSERT_EQ(Text(), "abcdef[]");
    undoMgr.UndoLast();
    EXPECT_EQ(Text(), "abcdef");
}

// The Edit menu names what it would undo, and the redo of it the same way.
TEST_F(QMTxTextUndoPathTest, EachActionCarriesTheNameTheEditMenuShows) {
    // The names come from string resources, so these must be loaded before a name is asked for.
    const ShippedStrings strings;
    Put("INT. HOUSE");
    Select(10, 10);
    Type("S");
    Key(Keys::kBackspace);
    // Typing, then a backspace after it: two actions, both of them typing.
    ASSERT_EQ(undoMgr.undo.size(), 2u);
    EXPECT_EQ(undoMgr.undo[0]->GetName(), "Typing");
    EXPECT_EQ(undoMgr.undo[1]->GetName(), "Typing");

    QMTxText source(nullptr, nullptr);
    TxInsertText(source.GetEngineDocument(), reinterpret_cast<const uint8_t*>("EXT. "), 5, 0, kTxInsertBulk, 0, 0);
    {
        const QMUndoActionScope action(text, 4);
        text.PasteText(source, QMRangeSpec(0, 5));
    }
    EXPECT_EQ(undoMgr.undo.back()->GetName(), "Paste");
    undoMgr.UndoLast();
    // The object made by undoing keeps the name of the action it came from, so undo and redo show
    // the same word.
    EXPECT_EQ(undoMgr.redo.back()->GetName(), "Paste");

    // The name depends on the action number alone, with no edit needed. Numbers without a name,
    // such as 21, 0 and 1006, give an empty string.
    const struct {
        int32_t action;
        const char* name;
    } cases[] = {{5, "Font"}, {6, "Size"}, {8, "Alignment"}, {11, "Delete"}, {15, "Color"}, {16, "Replace"},
                 {25, "Move Tab"}, {21, ""}, {0, ""}, {1006, ""}};
    for (const auto& c : cases) EXPECT_EQ(QMTxUndo(c.action, text).GetName(), c.name) << c.action;
}

}  // namespace
