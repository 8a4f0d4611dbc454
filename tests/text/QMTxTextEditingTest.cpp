/*
 * Checks the editing operations of the text object itself: reading, deleting, inserting,
 * replacing, pasting, typing and moving the selection. Each test loads text with Put, acts on a
 * range and compares the text, and often the selection, afterwards. Ranges are character offsets
 * with the end left out, and a paragraph's return counts as one character. Changes are told in two
 * ways: posts, caught by a PostRecorder while it exists, and events that reach the listener when
 * NotifyListener is called.
 */
#include <gtest/gtest.h>

#include "QMEmbeddedRefIterator.h"
#include "QMException.h"
#include "QMFontStyle.h"
#include "QMTextPosition.h"
#include "TextEditSupport.h"
#include "TxEmbed.h"
#include "StubTextInterface.h"

namespace {

using texttest::PostRecorder;

class QMTxTextEditingTest : public texttest::TextEditTest {
protected:
    QMRangeSpec Range(int32_t start, int32_t end) { return QMRangeSpec(start, end); }
};

TEST_F(QMTxTextEditingTest, ReadsRangesAndABlankPastTheLastCharacter) {
    Put("FADE IN:\rEXT. HOUSE");
    // The first paragraph fills 0 to 7 and its return is 8, so 5 to 8 reads "IN:" without the
    // return.
    EXPECT_EQ(text.GetText(Range(5, 8), QMCaseStyles::kIgnore, QMObjectMarks::kKeep), "IN:");
    EXPECT_EQ(text.GetCharAt(QMTextPosition(0)), 'F');
    // One past the last character is a valid place to ask about; it gives a blank instead of
    // failing.
    EXPECT_EQ(text.GetCharAt(QMTextPosition(text.GetTextLength())), ' ');
    // The second paragraph starts at 9, and 13 - 9 = 4.
    EXPECT_EQ(text.GetOffsetInParagraph(QMTextPosition(13)), 4);
}

TEST_F(QMTxTextEditingTest, CaseStylesChangeWhatIsReadNotWhatIsStored) {
    Put("fade in, \xe9t\xe9");
    text.SetCharFormat(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kAllCaps), Range(0, 4), QMPrepareUndo::kNo);
    // "fade in, " is nine characters, so 9 to 12 covers the last three, each a single byte. The
    // accented letters must be raised as well, from E9 to C9, while "in, " between the two styled
    // ranges stays as it is.
    text.SetCharFormat(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kAllCaps), Range(9, 12), QMPrepareUndo::kNo);
    EXPECT_EQ(text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kApply, QMObjectMarks::kKeep),
              "FADE in, \xc9T\xc9");
    EXPECT_EQ(Text(), "fade in, \xe9t\xe9");
}

TEST_F(QMTxTextEditingTest, DroppingObjectMarksKeepsAWritersOwnBrackets) {
    // Embedded objects are set up before one is created and inserted below.
    TxInitEmbeds(QMTxGetGlobals(), nullptr, nullptr);
    Put("see [] here");
    const TxRect box{0, 0, 10, 10};
    const TxBlockRef object =
        TxNewEmbedRef(QMTxGetMemory(), kTxEmbedBox, &box, 1, 0, 0, 0, TxEmbedSharing::Own);
    // Offset 11 is the end of the text, and -1 would mean that the insertion failed.
    ASSERT_NE(TxInsertEmbed(text.GetEngineDocument(), object, 11, 0, nullptr, 1, 0), -1);
    ASSERT_EQ(Text(), "see [] here[]");
    // The object's mark reads exactly like typed brackets, so dropping marks can't go by the
    // characters. The pair at 4 to 6 stays and the one at 11 goes.
    EXPECT_EQ(text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kDrop),
              "see [] here");
    EXPECT_EQ(text.GetText(Range(0, 6), QMCaseStyles::kIgnore, QMObjectMarks::kDrop), "see []");
}

// The range to delete, its end left out, and the text that must remain.
struct DeleteCase {
    int32_t start;
    int32_t end;
    const char* left;
};

class QMTxTextDeleteTest : public QMTxTextEditingTest, public testing::WithParamInterface<DeleteCase> {};

// The returns lie at 3 and 7 and the text ends at 13. Deleting 1 to 4 covers the first return but
// not the start of its paragraph, so only "ne" goes. Deleting 0 to 4 takes the whole paragraph,
// return included. From 5 to 13 the range runs on past the return at 7, and that one is deleted.
TEST_P(QMTxTextDeleteTest, KeepsTheMarkOfAParagraphItDoesNotTakeWhole) {
    Put("one\rtwo\rthree");
    text.DeleteText(Range(GetParam().start, GetParam().end));
    EXPECT_EQ(Text(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Ranges, QMTxTextDeleteTest,
                         testing::Values(DeleteCase{1, 4, "o\rtwo\rthree"},   // end of a paragraph: mark stays
                                         DeleteCase{0, 4, "two\rthree"},      // the whole paragraph goes
                                         DeleteCase{4, 8, "one\rthree"},      // likewise in the middle
                                         DeleteCase{5, 13, "one\rt"},         // up to the text end
                                         DeleteCase{2, 3, "on\rtwo\rthree"}));  // one character

TEST_F(QMTxTextEditingTest, DeletingTellsWhoWatchesAndAnEmptyRangeTellsNobody) {
    Put("one two three");
    Select(4, 7);
    // Created after Put and Select, so their own posts are not counted.
    PostRecorder posts({"Selection Changed", "Text Changed", "Check to see if max scroll changed"});
    text.DeleteText(Range(5, 5));
    EXPECT_TRUE(posts.posts.empty());
    text.NotifyListener(0, QMDelivery::kNow);
    // The listener is still called when nothing changed, with 0 as the event.
    EXPECT_EQ(listener.events, (std::vector<int32_t>{0}));

    // Removes "o ", from 6 to 8. The selection is 4 to 7, so the two share offset 6 and the event
    // says that the selection was touched.
    text.DeleteText(Range(6, 8));  // overlaps the selection
    const std::vector<std::string> names = posts.Names();
    // Guards the begin() + 3 below. Only the first three posts are compared, since others may
    // follow.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"Selection Changed", "Text Changed", "Check to see if max scroll changed"}));
    EXPECT_EQ(posts.posts[1].second, text.AsSender());
    text.NotifyListener(0, QMDelivery::kNow);
    EXPECT_EQ(listener.events.back(), QMTextChange::kSelectionTouched);

    Select(0, 0);
    // The text is now "one twthree", so 8 to 11 is "ree". The caret at 0 is untouched and the
    // event reports the text alone.
    text.DeleteText(Range(8, 11));  // away from the caret
    text.NotifyListener(0, QMDelivery::kNow);
    EXPECT_EQ(listener.events.back(), QMTextChange::kText);
    EXPECT_EQ(Text(), "one twth");
}

TEST_F(QMTxTextEditingTest, InsertingElsewhereKeepsTheSelectionOnItsText) {
    Put("INT. HOUSE");
    Select(5, 10);
    texttest::DisplayRecorder display;
    text.SetDisplay(&display);
    text.InsertText("BIG ", Range(5, 5), QMKeepFormat::kNo, QMRedraw::kYes);
    EXPECT_EQ(Text(), "INT. BIG HOUSE");
    // Four characters go in right at the start of the selection, and both ends move by four: 5 and
    // 10 become 9 and 14. The selection doesn't grow to take in the new text.
    EXPECT_EQ(Selection(), std::make_pair(9, 14));
    EXPECT_EQ(display.calls.substr(0, 1), "B");
    EXPECT_EQ(display.calls.substr(display.calls.size() - 1), "E");
    // The display is local and the text outlives it, so it is detached before it goes out of
    // scope.
    text.SetDisplay(nullptr);
}

TEST_F(QMTxTextEditingTest, InsertingNothingOverARangeOnlyDeletesIt) {
    Put("one two");
    text.InsertText("", Range(3, 7), QMKeepFormat::kNo, QMRedraw::kNo);
    EXPECT_EQ(Text(), "one");
}

TEST_F(QMTxTextEditingTest, ReplacingKeepsTheFormatAndLeavesTheCaretAfterTheNewText) {
    Put("a bold word");
    text.SetCharFormat(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kBold), Range(2, 6), QMPrepareUndo::kNo);
    PostRecorder posts({"Text Changed", "Selection Changed", "Scroll Position Changed"});
    const QMGenericRange<int> inserted = text.ReplaceText("brave", Range(2, 6));
    EXPECT_EQ(Text(), "a brave word");
    EXPECT_EQ(inserted.GetStart(), 2);
    // The answer covers the new text, not the range replaced: four characters went out and five
    // came in, so it ends at 7, where the caret is as well.
    EXPECT_EQ(inserted.GetEnd(), 7);
    EXPECT_EQ(Selection(), std::make_pair(7, 7));
    const QMFontDesc format = text.GetCharFormat(Range(2, 7));
    // The bold bit has to be both valid and set over the new text.
    EXPECT_TRUE((format.GetValidStyles() & QMFontStyle::kBold) && (format.GetStyle() & QMFontStyle::kBold));
    EXPECT_EQ(posts.Names().back(), "Scroll Position Changed");
}

TEST_F(QMTxTextEditingTest, PastesAnotherTextObjectAndAnswersWhereItWent) {
    Put("CUT TO:");
    QMTxText source(nullptr, nullptr);
    const std::string scene = "SMASH ";
    // The source is filled through the engine directly, so the test of pasting doesn't depend on
    // InsertText.
    TxInsertText(source.GetEngineDocument(), reinterpret_cast<const uint8_t*>(scene.data()), 6, 0, kTxInsertBulk, 0,
                 0);
    const QMGenericRange<int> pasted = text.PasteText(source, Range(0, 0));
    EXPECT_EQ(Text(), "SMASH CUT TO:");
    EXPECT_EQ(pasted.GetStart(), 0);
    EXPECT_EQ(pasted.GetEnd(), 6);
}

// A text interface that is not a text object.
using OtherText = StubTextInterface;

TEST_F(QMTxTextEditingTest, PastingATextOfAnotherKindIsRefusedAndChangesNothing) {
    Put("CUT TO:");
    OtherText other;
    EXPECT_THROW(text.PasteText(other, Range(0, 0)), QMException);
    EXPECT_EQ(Text(), "CUT TO:");
    // Leaving by an exception must not leave drawing held, or the text would stop showing changes.
    EXPECT_FALSE(text.IsDrawingSuspended());
}

TEST_F(QMTxTextEditingTest, AReadOnlyTextRefusesEveryEdit) {
    Put("FADE OUT.");
    text.SetReadOnly(true);
    // Left empty on purpose of the check: the paste is refused even when there is nothing to
    // paste.
    QMTxText source(nullptr, nullptr);
    EXPECT_THROW(text.InsertText("x", Range(0, 0), QMKeepFormat::kNo, QMRedraw::kNo), QMException);
    EXPECT_THROW(text.DeleteText(Range(0, 4)), QMException);
    EXPECT_THROW(text.ReplaceText("x", Range(0, 4)), QMException);
    EXPECT_THROW(text.TypeText("x"), QMException);
    EXPECT_THROW(text.PasteText(source, Range(0, 0)), QMException);
    EXPECT_THROW(text.SetCharFormat(QMFontDesc::QMFontDescWithSize(20), Range(0, 4), QMPrepareUndo::kNo), QMException);
    EXPECT_THROW(text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithLeftIndent(36), Range(0, 4)),
                 QMException);
    EXPECT_EQ(Text(), "FADE OUT.");
    // A refused edit must not leave an undo action behind either.
    EXPECT_TRUE(undoMgr.undo.empty());
}

TEST_F(QMTxTextEditingTest, TypingAStringIsOneTypingAction) {
    Put("THE END");
    Select(4, 4);
    PostRecorder posts({"Text Changed"});
    text.TypeText("REAL ");
    EXPECT_EQ(Text(), "THE REAL END");
    EXPECT_EQ(Selection(), std::make_pair(9, 9));
    // Five characters go in, yet there is one undo action and one post, so a single undo takes the
    // whole string back.
    EXPECT_EQ(undoMgr.actions, (std::vector<int32_t>{1}));
    EXPECT_EQ(posts.posts.size(), 1u);
    text.NotifyListener(0, QMDelivery::kNow);
    EXPECT_EQ(listener.events, (std::vector<int32_t>{QMTextChange::kSelectionTouched}));
}

// The second value of a move is the direction, 0 back and 1 forward, and the third extends the
// selection. The result is false when the selection can't move.
TEST_F(QMTxTextEditingTest, MovingByCharactersStopsAtTheEnds) {
    Put("ab");
    Select(0, 0);
    EXPECT_FALSE(text.MoveSelection(QMSelectionMove{QMSelectionMove::kCharacter, 0, false}));
    EXPECT_TRUE(text.MoveSelection(QMSelectionMove{QMSelectionMove::kCharacter, 1, true}));
    EXPECT_EQ(Selection(), std::make_pair(0, 1));
    // Moving on from the selection 0 to 1 without extending goes one past its end, to 2; it
    // doesn't just collapse to 1.
    EXPECT_TRUE(text.MoveSelection(QMSelectionMove{QMSelectionMove::kCharacter, 1, false}));
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    EXPECT_FALSE(text.MoveSelection(QMSelectionMove{QMSelectionMove::kCharacter, 1, false}));
    EXPECT_TRUE(text.MoveSelection(QMSelectionMove{QMSelectionMove::kTextBounds, 0, true}));
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
}

}  // namespace
