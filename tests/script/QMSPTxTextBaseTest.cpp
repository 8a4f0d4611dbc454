#include "QMSPTxTextBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "QMBaseToken.h"
#include "QMDeletionMgr.h"
#include "QMFontSpec.h"
#include "QMLockedPageMgr.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMParagraphRun.h"
#include "QMRevisionMgr.h"
#include "QMTxScrapText.h"
#include "QMRangeSpec.h"
#include "QMSPTextCommandDelegate.h"
#include "QMSPTextDelegateToken.h"
#include "QMTextPiece.h"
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

namespace {

// Lets every edit run and keeps what a peer would be sent of each insertion.
class InsertionRecorder : public QMSPTextCommandDelegate {
public:
    bool AllowEdit() override {
        using Insertion = QMSPTextDelegateToken<const std::string&, QMGenericRange<int>, bool>;
        if (const auto* token = dynamic_cast<const Insertion*>(GetCurrentToken())) {
            const std::string& text = std::get<0>(token->GetArgs());
            const QMGenericRange<int> range = std::get<1>(token->GetArgs());
            sent.push_back(token->GetName() + " " + text + " " + std::to_string(range.GetStart()) + "," +
                           std::to_string(range.GetEnd()));
        }
        return allow;
    }
    bool allow = true;
    std::vector<std::string> sent;
};

}  // namespace

// In a shared session the pieces of a many-piece insertion reach the peers
// as the insertions they are, the last first, each at its offset as the
// text then reads; a refused one leaves the text alone.
TEST_F(RealScriptTest, ManyPiecesGoToPeersAsOneInsertionEach) {
    Put({{"BOB", "Character"}, {"hi", "Dialogue"}, {"BOB", "Character"}, {"yo", "Dialogue"}});
    const std::vector<QMTextPiece> marks = {{3, " (CONT'D)"}, {10, " (CONT'D)"}};
    InsertionRecorder peers;
    Text().SetCommandDelegate(&peers);
    Text().InsertTexts(marks);
    EXPECT_EQ(peers.sent, (std::vector<std::string>{"SetText  (CONT'D) 10,10", "SetText  (CONT'D) 3,3"}));
    EXPECT_EQ(Chars(), "BOB (CONT'D)\rhi\rBOB (CONT'D)\ryo");
    EXPECT_EQ(Name(0), "Character");
    EXPECT_EQ(Name(16), "Character");

    peers.allow = false;
    peers.sent.clear();
    Text().InsertTexts({{0, "x"}, {5, "y"}});
    EXPECT_EQ(peers.sent.size(), 2u);
    EXPECT_EQ(Chars(), "BOB (CONT'D)\rhi\rBOB (CONT'D)\ryo");
    Text().SetCommandDelegate(nullptr);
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

// Undo puts the script's locked pages and deleted-text runs back as they
// were before the action, whatever the edit did to them; redo puts the
// edited ones back.
TEST_F(RealScriptTest, UndoPutsTheLockedPagesAndDeletionsBack) {
    Put({{"aaaaaaaaa", "Action"}, {"bbbbbbbbb", "Action"}, {"ccccccccc", "Action"}});
    QMLockedPageMgr& locked = Text().GetTextData().GetLockedPageMgr();
    const std::vector<QMPageRun> pages = {QMPageRun(0, 0, 1, "1"), QMPageRun(12, 0, 1, "2"),
                                          QMPageRun(22, 0, 1, "3")};
    locked.SetRuns(pages);
    QMDeletionMgr& deletions = script->GetDeletionMgr();
    deletions.AddDeletion(7, 25);
    const std::vector<QMDeletionRun> deleted = deletions.GetDeletionRuns();
    std::vector<QMPageRun> editedPages;
    std::vector<QMDeletionRun> editedDeletions;
    {
        const QMUndoActionScope action(Tx(), 1);
        Text().DeleteRange(QMRangeSpec(5, 15));  // over the second page's start
        deletions.AddDeletion(7, 5);
        editedPages = locked.GetRuns();
        editedDeletions = deletions.GetDeletionRuns();
    }
    ASSERT_NE(editedPages, pages);
    ASSERT_EQ(undoStack.undo.size(), 1u);
    std::unique_ptr<QMUndoObject> redo = undoStack.undo.back()->Undo();
    undoStack.undo.pop_back();
    EXPECT_EQ(Chars(), "aaaaaaaaa\rbbbbbbbbb\rccccccccc");
    EXPECT_EQ(locked.GetRuns(), pages);
    EXPECT_EQ(deletions.GetDeletionRuns(), deleted);
    ASSERT_NE(redo, nullptr);
    redo->Undo();
    EXPECT_EQ(locked.GetRuns(), editedPages);
    EXPECT_EQ(deletions.GetDeletionRuns(), editedDeletions);
}

namespace {

// Answers every edit as told and keeps the names it was asked about.
class AnsweringDelegate : public QMSPTextCommandDelegate {
public:
    bool AllowEdit() override {
        asked.push_back(GetCurrentToken()->GetName());
        return allow;
    }
    std::vector<std::string> asked;
    bool allow = false;
};

std::string ScrapBytes(QMTxScrapText& scrap) {
    QMMemObject block(256, 256);
    {
        QMOStream out(block);
        out.WriteObject(scrap);
    }
    return std::string(block.GetData(), size_t(block.GetLength()));
}

QMGenericRange<int> PasteBytes(QMTxText& text, const std::string& bytes, const QMRangeSpec& range) {
    QMMemObject block(int32_t(bytes.size()), 16);
    block.Write(bytes.data(), int32_t(bytes.size()));
    block.SetPosition(0);
    return text.PasteScrapMemory(block, range);
}

}  // namespace

// The clipboard's pastes and the pane's format changes reach the text
// object directly: they are announced as the script text's edits, and a
// refusal leaves the text as it was.
TEST_F(RealScriptTest, PastesAndFormatChangesOnTheTextObjectAreAnnouncedEdits) {
    Put({{"BOB", "Character"}, {"Hello", "Dialogue"}});
    const std::string copied = ScrapBytes(*Tx().CopyRange(QMRangeSpec(4, 9)));
    QMTxText other(nullptr, nullptr);
    other.InsertText("more", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    AnsweringDelegate delegate;
    Text().SetCommandDelegate(&delegate);
    const QMFontDesc bold = QMFontDesc::QMFontDescWithStyles(1);
    const auto edits = [&] {
        PasteBytes(Tx(), copied, QMRangeSpec(0, 0));
        Tx().PasteText(other, QMRangeSpec(0, 0));
        Tx().SetFontDesc(bold, QMRangeSpec(0, 3), QMPrepareUndo::kYes);
        Text().MarkRangeWithRevision(9, QMRangeSpec(0, 3));
    };
    edits();
    EXPECT_EQ(delegate.asked, (std::vector<std::string>{"ScrapPaste", "PasteText", "FontDesc", "FontDesc"}));
    EXPECT_EQ(Chars(), "BOB\rHello");
    EXPECT_EQ(Tx().GetCharFormat(QMRangeSpec(0, 3)).GetStyle(), 0);
    EXPECT_NE(Tx().GetCharFormat(QMRangeSpec(0, 3)).GetCustomStyle(), 9);

    delegate.allow = true;
    delegate.asked.clear();
    edits();
    // Inside the paste the text object's own steps are not announced again.
    EXPECT_EQ(delegate.asked, (std::vector<std::string>{"ScrapPaste", "PasteText", "FontDesc", "FontDesc"}));
    EXPECT_NE(Chars(), "BOB\rHello");
    EXPECT_EQ(Tx().GetCharFormat(QMRangeSpec(0, 3)).GetStyle(), 1);
    EXPECT_EQ(Tx().GetCharFormat(QMRangeSpec(0, 3)).GetCustomStyle(), 9);
    Text().SetCommandDelegate(nullptr);
}

// In revision mode a writer's format change, a revision mark and pasted
// text carry the active revision set's mark.
TEST_F(RealScriptTest, FormatChangesAndPastesInRevisionModeCarryTheActiveRevision) {
    Put({{"BOB", "Character"}, {"Hello", "Dialogue"}});
    QMRevisionMgr& revisions = Text().GetTextData().GetRevisionMgr();
    revisions.ResetActiveSet();
    const int32_t active = revisions.GetActiveRevision().GetID();
    ASSERT_NE(active, 0);
    const std::string copied = ScrapBytes(*Tx().CopyRange(QMRangeSpec(4, 9)));
    revisions.SetRevisionMode(true);
    Tx().SetFontDesc(QMFontDesc::QMFontDescWithStyles(1), QMRangeSpec(0, 3), QMPrepareUndo::kYes);
    EXPECT_EQ(Tx().GetCharFormat(QMRangeSpec(0, 3)).GetStyle(), 1);
    EXPECT_EQ(Tx().GetCharFormat(QMRangeSpec(0, 3)).GetCustomStyle(), active);
    EXPECT_FALSE(Text().MarkRangeWithRevision(active, QMRangeSpec(0, 3)));
    EXPECT_TRUE(Text().MarkRangeWithRevision(0, QMRangeSpec(0, 3)));
    EXPECT_EQ(Tx().GetCharFormat(QMRangeSpec(0, 3)).GetCustomStyle(), 0);

    const QMGenericRange<int> pasted = PasteBytes(Tx(), copied, QMRangeSpec(9, 9));
    ASSERT_LT(pasted.GetStart(), pasted.GetEnd());
    EXPECT_EQ(Tx().GetCharFormat(QMRangeSpec(pasted)).GetCustomStyle(), active);
}

// A copy from a script carries the script's elements, the speaker of the
// dialogue it lies in and the data of the whole scenes it holds; a paste
// into another script, whose element styles differ, keeps every paragraph's
// element by its name, adds an element the script lacks, brings the scene
// data along and puts dialogue under its speaker.
TEST_F(RealScriptTest, ACopyCarriesTheScriptAndAPasteIntoAnotherScriptUsesIt) {
    script->GetElementList().Append(NewElement("Scene Heading"));
    script->GetElementList().Append(NewElement("Shot"));
    Put({{"INT. A", "Scene Heading"}, {"ON THE DOOR", "Shot"}, {"BOB", "Character"}, {"Hello there.", "Dialogue"}});
    QMSPParagraphRun heading;
    heading.SetTitle("Kitchen");
    Text().GetParagraphDataMgr().SetRunData(heading, 0);
    const std::string whole = ScrapBytes(*Tx().CopyRange(QMRangeSpec(0, Text().GetTextLength())));
    const int32_t hello = static_cast<int32_t>(Chars().find("Hello"));
    const std::string speech = ScrapBytes(*Tx().CopyRange(QMRangeSpec(hello, Text().GetTextLength())));

    auto owned = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
    QMSPTxText& tx = owned->GetTxText();
    QMScript target(std::move(owned));
    // The target's styles are made in another order, so its ids differ.
    for (const char* name : {"Dialogue", "Character", "Action", "Scene Heading"})
        target.GetElementList().Append(DefineCourierElement(tx, name, 300 - 30 * target.GetElementList().GetCount(), 560));
    const auto name = [&](int32_t offset) {
        const QMElement* element = target.GetElementAt(offset);
        return element ? element->GetName() : std::string("<none>");
    };
    const auto text = [&] { return tx.GetText(QMRangeSpec(0, tx.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep); };

    // Into an empty paragraph: the paste ends with the return that keeps it
    // apart from that paragraph.
    PasteBytes(tx, whole, QMRangeSpec(0, 0));
    ASSERT_EQ(text(), "INT. A\rON THE DOOR\rBOB\rHello there.\r");
    EXPECT_EQ(name(0), "Scene Heading");
    EXPECT_EQ(name(7), "Shot");
    EXPECT_EQ(name(19), "Character");
    EXPECT_EQ(name(23), "Dialogue");
    EXPECT_NE(target.GetElementList().FindByName("Shot"), nullptr);
    const QMSPParagraphRun* run = target.GetText().GetParagraphDataMgr().FindRun(0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetTitle(), "Kitchen");

    tx.DeleteText(QMRangeSpec(0, tx.GetTextLength()));
    tx.InsertText("Rain.", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    target.SetElementTypeOnRange(4, QMRangeSpec(0, 0), QMKeepParentheses::kNo);
    PasteBytes(tx, speech, QMRangeSpec(5, 5));
    EXPECT_EQ(text(), "Rain.\rBOB\rHello there.");
    EXPECT_EQ(name(0), "Action");
    EXPECT_EQ(name(6), "Character");
    EXPECT_EQ(name(10), "Dialogue");
}

// A speech pasted into the empty cue a Tab made: one Undo gives the
// script back as it was, the empty paragraph still a cue.
TEST_F(RealScriptTest, UndoingASpeechPastedIntoAnEmptyCueGivesTheCueBack) {
    Put({{"She does.", "Action"}, {"BOB", "Character"}, {"Hi.", "Dialogue"}, {"", "Character"}});
    const std::string before = Chars();
    const int32_t cue = int32_t(before.size());
    const std::string speech = ScrapBytes(*Tx().CopyRange(QMRangeSpec(10, 18)));
    Text().SetSelection({cue, cue});
    {
        const QMUndoActionScope action(Tx(), 4);
        PasteBytes(Tx(), speech, QMRangeSpec(cue, cue));
    }
    ASSERT_EQ(Chars(), before + "BOB\rHi.\r");
    EXPECT_EQ(Name(cue), "Character");
    EXPECT_EQ(Name(cue + 4), "Dialogue");
    ASSERT_EQ(undoStack.undo.size(), 1u);
    undoStack.UndoLast();
    EXPECT_EQ(Chars(), before);
    EXPECT_EQ(Name(cue), "Character");
    EXPECT_EQ(Name(0), "Action");
}

// Action pasted into the middle of a speech: the rest of the speech gets
// its speaker's cue again, with the continued mark the script adds to a
// speaker who goes on after action, at once and not only when the idle
// pass comes round.
TEST_F(RealScriptTest, ACueGivenBackByAPasteCarriesTheContinuedMark) {
    script->GetMoreContinued().SetMarkText(1, "(CONT'D)");
    Put({{"BOB", "Character"}, {"Hello there. Goodbye.", "Dialogue"}, {"Rain.", "Action"}});
    const int32_t rain = static_cast<int32_t>(Chars().find("Rain."));
    const std::string action = ScrapBytes(*Tx().CopyRange(QMRangeSpec(rain, Text().GetTextLength())));
    const int32_t goodbye = static_cast<int32_t>(Chars().find("Goodbye."));
    Text().SetSelection({goodbye, goodbye});
    PasteBytes(Tx(), action, QMRangeSpec(goodbye, goodbye));
    EXPECT_EQ(Chars(), "BOB\rHello there. \rRain.\rBOB (CONT'D)\rGoodbye.\rRain.");
    const int32_t cue = static_cast<int32_t>(Chars().find("BOB (CONT'D)"));
    EXPECT_EQ(Name(cue), "Character");

    // Without automatic continueds the cue is the bare name.
    script->GetMoreContinued().automaticCharacterContinueds = false;
    Tx().DeleteText(QMRangeSpec(0, Text().GetTextLength()));
    Put({{"BOB", "Character"}, {"Hello there. Goodbye.", "Dialogue"}, {"Rain.", "Action"}});
    Text().SetSelection({goodbye, goodbye});
    PasteBytes(Tx(), action, QMRangeSpec(goodbye, goodbye));
    EXPECT_EQ(Chars(), "BOB\rHello there. \rRain.\rBOB\rGoodbye.\rRain.");
}
