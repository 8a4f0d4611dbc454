#include "QMSPTxTextBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "QMBaseToken.h"
#include "QMFontSpec.h"
#include "QMMemObject.h"
#include "QMRangeSpec.h"
#include "QMSPTextCommandDelegate.h"
#include "QMQuillmateTxUndo.h"
#include "QMScript.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMUndoMgr.h"
#include "QMUndoObject.h"
#include "TxDocument.h"
#include "RealScriptSupport.h"
#include "TxTestGraphics.h"

// The script over the real text object: the script's main behaviours as a
// writer sees them in the text, and its paragraph runs following edits made
// on the text object itself.

namespace {

using R = QMGenericRange<int>;

class RealScriptTest : public ::testing::Test, public RealScript {};

}  // namespace

TEST_F(RealScriptTest, ElementsAreTheTextsParagraphStyles) {
    Put({{"BOB", "Character"}, {"Hello", "Dialogue"}});
    EXPECT_EQ(Name(0), "Character");
    EXPECT_EQ(Name(5), "Dialogue");
    Apply("Action", 5);
    EXPECT_EQ(Name(5), "Action");
    EXPECT_EQ(Name(0), "Character");
    EXPECT_TRUE(Tx().GetStyleSheetID(QMRangeSpec(4, 9)).HasSameParagraphStyle(
        Element("Action").GetParagraphSpec().GetStyleSheetID()));
}

TEST_F(RealScriptTest, ParentheticalPutsTheTextInParenthesesAndDialogueTakesThemAway) {
    Put({{"BOB", "Character"}, {"whispers", "Dialogue"}, {"Hello", "Dialogue"}});
    Apply("Parenthetical", 4);
    EXPECT_EQ(Chars(), "BOB\r(whispers)\rHello");
    EXPECT_EQ(Name(4), "Parenthetical");
    EXPECT_EQ(Name(15), "Dialogue");
    Apply("Dialogue", 4);
    EXPECT_EQ(Chars(), "BOB\rwhispers\rHello");
    EXPECT_EQ(Name(4), "Dialogue");
}

TEST_F(RealScriptTest, ParentheticalOnAnEmptyParagraphLeavesTheCaretBetweenTheParentheses) {
    Put({{"BOB", "Character"}, {"", "Dialogue"}, {"Hello", "Dialogue"}});
    Apply("Parenthetical", 4);
    EXPECT_EQ(Chars(), "BOB\r()\rHello");
    EXPECT_EQ(Tx().GetSelectionRange(), R(5, 5));
}

// Runs made on [10,20) and [20,30) of three ten-character paragraphs, then
// an edit made on the text object, not through the script text.
TEST(RealScriptRuns, RunsFollowEditsMadeOnTheTextObject) {
    struct Case {
        const char* what;
        std::function<void(QMTxText&)> edit;
        std::vector<R> expected;
    } cases[] = {
        {"inserting inside",
         [](QMTxText& t) { t.InsertText("xxxxx", QMRangeSpec(15, 15), QMKeepFormat::kNo, QMRedraw::kNo); },
         {{10, 25}, {25, 35}}},
        {"a break at the start",
         [](QMTxText& t) { t.InsertText("\r", QMRangeSpec(10, 10), QMKeepFormat::kNo, QMRedraw::kNo); },
         {{11, 21}, {21, 31}}},
        {"typing at the caret",
         [](QMTxText& t) {
             t.SelectRange(QMRangeSpec(3, 3), QMRedraw::kNo);
             t.TypeText("xx");
         },
         {{12, 22}, {22, 32}}},
        {"deleting inside", [](QMTxText& t) { t.DeleteText(QMRangeSpec(12, 15)); }, {{10, 17}, {17, 27}}},
        {"replacing inside", [](QMTxText& t) { t.ReplaceText("x", QMRangeSpec(12, 15)); }, {{10, 18}, {18, 28}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RealScript f;
        f.Put({{"aaaaaaaaa", "Action"}, {"bbbbbbbbb", "Action"}, {"ccccccccc", "Action"}, {"ddd", "Action"}});
        QMSPParagraphRun source;
        source.SetTitle("t");
        f.Text().GetParagraphDataMgr().SetRunData(source, 12);
        f.Text().GetParagraphDataMgr().SetRunData(source, 22);
        c.edit(f.Tx());
        EXPECT_EQ(f.Runs(), c.expected);
    }
}

TEST_F(RealScriptTest, JoiningTwoParagraphsOnTheTextObjectKeepsTheEarlierRun) {
    Put({{"aaaaaaaaa", "Action"}, {"bbbbbbbbb", "Action"}, {"ccccccccc", "Action"}});
    QMSPParagraphDataMgr& mgr = Text().GetParagraphDataMgr();
    QMSPParagraphRun first;
    first.SetSummary("kept");
    first.AddNoteId(1);
    mgr.SetRunData(first, 10);
    QMSPParagraphRun second;
    second.SetTitle("Second");
    second.AddNoteId(2);
    mgr.SetRunData(second, 20);

    Tx().DeleteText(QMRangeSpec(19, 20));  // the break between them

    ASSERT_EQ(Chars(), "aaaaaaaaa\rbbbbbbbbbccccccccc");
    ASSERT_EQ(Runs(), (std::vector<R>{{10, 28}}));
    EXPECT_EQ(mgr.FindRun(10)->GetNoteIds(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(mgr.FindRun(10)->GetSummary(), "kept");
}

TEST_F(RealScriptTest, RunsFollowTypingAndItsUndo) {
    Put({{"aaaaaaaaa", "Action"}, {"bbbbbbbbb", "Action"}, {"ccccccccc", "Action"}});
    QMSPParagraphRun source;
    source.SetTitle("t");
    Text().GetParagraphDataMgr().SetRunData(source, 12);
    Text().SetSelection({3, 3});
    Text().TypeText("xx");
    ASSERT_EQ(Chars(), "aaaxxaaaaaa\rbbbbbbbbb\rccccccccc");
    EXPECT_EQ(Runs(), (std::vector<R>{{12, 22}}));
    ASSERT_FALSE(undoStack.undo.empty());
    undoStack.UndoLast();
    ASSERT_EQ(Chars(), "aaaaaaaaa\rbbbbbbbbb\rccccccccc");
    EXPECT_EQ(Runs(), (std::vector<R>{{10, 20}}));
}

TEST_F(RealScriptTest, APastedMemoryBlockReplacesTheRangeWithItsCharacters) {
    Put({{"BOB", "Character"}, {"Hello", "Dialogue"}});
    QMMemObject block(0, 16);
    block.Write("xyz", 3);
    EXPECT_EQ(Text().PasteMemObject(block, QMRangeSpec(1, 3)), R(1, 4));
    EXPECT_EQ(Chars(), "Bxyz\rHello");
    EXPECT_EQ(Name(1), "Character");
}

TEST_F(RealScriptTest, ViewSwitchesAreTheEngineDocumentsFlags) {
    const TxDocRef document = Tx().GetEngineDocument();
    Text().SetSmartQuotes(true);
    Text().SetShowInvisibles(true);
    EXPECT_TRUE(base->IsSmartQuotes());
    EXPECT_NE(TxGetAttributes(document) & kTxAttrShowInvisibles, 0u);
    Text().SetSmartQuotes(false);
    Text().SetShowInvisibles(false);
    EXPECT_FALSE(base->IsSmartQuotes());
    EXPECT_EQ(TxGetAttributes(document) & (kTxAttrShowInvisibles | kTxAttrSmartQuotes), 0u);
}

namespace {

class RefusingDelegate : public QMSPTextCommandDelegate {
public:
    bool AllowEdit() override {
        asked.push_back(GetCurrentToken()->GetName());
        return false;
    }
    std::vector<std::string> asked;
};

}  // namespace

TEST_F(RealScriptTest, ARefusingDelegateLeavesTheTextObjectUnchanged) {
    Put({{"BOB", "Character"}, {"whispers", "Dialogue"}, {"Hello", "Dialogue"}});
    RefusingDelegate delegate;
    Text().SetCommandDelegate(&delegate);
    QMMemObject block(4, 16);
    block.Write("xyz", 3);
    QMFontDesc bold;
    bold.SetStyle(1);

    Text().InsertText("x", QMRangeSpec(0, 2));
    Text().DeleteRange(QMRangeSpec(0, 2));
    Text().TypeText("x");
    Text().PasteMemObject(block, QMRangeSpec(1, 3));
    EXPECT_FALSE(Text().SetFontDesc(bold, QMRangeSpec(0, 2), false));
    Text().SetSmartQuotes(true);
    Text().SetStyleSheetID(Element("Action").GetParagraphSpec().GetStyleSheetID(), QMRangeSpec(4, 4));
    Apply("Parenthetical", 4);

    EXPECT_EQ(delegate.asked.size(), 8u);
    EXPECT_EQ(Chars(), "BOB\rwhispers\rHello");
    EXPECT_EQ(Name(4), "Dialogue");
    EXPECT_EQ(Tx().GetCharFormat(QMRangeSpec(0, 2)).GetStyle(), 0);
    EXPECT_FALSE(base->IsSmartQuotes());

    Text().SetCommandDelegate(nullptr);
    Text().InsertText("x", QMRangeSpec(0, 0));
    EXPECT_EQ(Chars(), "xBOB\rwhispers\rHello");
}

// Undoing an action of the script text puts back the script's paragraph
// data as it was before the action, and redoing puts back the edited data.
TEST_F(RealScriptTest, UndoAndRedoPutTheParagraphDataBackWithTheText) {
    Put({{"aaaaaaaaa", "Action"}, {"bbbbbbbbb", "Action"}});
    QMSPParagraphRun source;
    source.SetTitle("before");
    Text().GetParagraphDataMgr().SetRunData(source, 12);
    Text().SetSelection({3, 3});
    {
        const QMUndoActionScope action(Tx(), 1008);
        Text().TypeText("xx");
        Text().GetParagraphDataMgr().FindRun(14)->SetTitle("after");
    }
    ASSERT_EQ(undoStack.undo.size(), 1u);
    EXPECT_EQ(undoStack.undo.back()->GetName(), MakeResourceString(QMStringKeys::kQuillmate[24]));
    std::unique_ptr<QMUndoObject> redo = undoStack.undo.back()->Undo();
    undoStack.undo.pop_back();
    EXPECT_EQ(Chars(), "aaaaaaaaa\rbbbbbbbbb");
    ASSERT_EQ(Runs(), (std::vector<R>{{10, 19}}));
    EXPECT_EQ(Text().GetParagraphDataMgr().GetRun(0)->GetTitle(), "before");

    ASSERT_NE(redo, nullptr);
    redo->Undo();
    EXPECT_EQ(Chars(), "aaaxxaaaaaa\rbbbbbbbbb");
    ASSERT_EQ(Runs(), (std::vector<R>{{12, 21}}));
    EXPECT_EQ(Text().GetParagraphDataMgr().GetRun(0)->GetTitle(), "after");
}

// A script whose other records (here a count of locked pages) are put back
// by their snapshot after the engine steps are undone.
namespace {

class FakeScriptSource : public QMScriptUndoSource {
public:
    class Snapshot : public QMScriptRecordsSnapshot {
    public:
        Snapshot(FakeScriptSource& script, int32_t pages) : fScript(script), fPages(pages) {}
        void Restore() override { fScript.lockedPages = fPages; }

    private:
        FakeScriptSource& fScript;
        int32_t fPages;
    };
    QMSPParagraphDataMgr& GetParagraphDataMgr() override { return paragraphs; }
    std::unique_ptr<QMScriptRecordsSnapshot> SnapshotRecords() override {
        return std::make_unique<Snapshot>(*this, lockedPages);
    }
    QMSPParagraphDataMgr paragraphs;
    int32_t lockedPages = 0;
};

}  // namespace

TEST_F(RealScriptTest, TheScriptsOtherRecordsComeBackThroughTheirSnapshot) {
    FakeScriptSource fake;
    base->SetUndoSource(&fake);
    fake.lockedPages = 3;
    Put({{"abc", "Action"}});
    Tx().SetSelection(QMRangeSpec(3, 3), QMRedraw::kNo);
    {
        const QMUndoActionScope action(Tx(), 1);
        fake.lockedPages = 5;
        Tx().TypeText("d");
    }
    ASSERT_EQ(undoStack.undo.size(), 1u);
    std::unique_ptr<QMUndoObject> redo = undoStack.undo.back()->Undo();
    EXPECT_EQ(Chars(), "abc");
    EXPECT_EQ(fake.lockedPages, 3);
    redo->Undo();
    EXPECT_EQ(Chars(), "abcd");
    EXPECT_EQ(fake.lockedPages, 5);
    base->SetUndoSource(nullptr);
}
