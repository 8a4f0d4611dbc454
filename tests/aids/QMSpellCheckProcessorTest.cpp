// Spell-as-you-type over the real script text with the real en_US
// dictionary: what the background checker marks, what it leaves, and that
// marking is no edit (no undo step).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QMAutoSpellChecker.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMOStream.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSpellCheckEngineImp.h"
#include "QMTxTextSpellMgr.h"
#include "RealScriptSupport.h"
#include "SpellingFixture.h"

namespace {

using Range = QMGenericRange<int>;

struct CheckedScript : RealScript {
    explicit CheckedScript(const Paragraphs& paragraphs) {
        Put(paragraphs);
        session = std::make_shared<QMTxTextSpellMgr>(&Tx(), std::make_shared<QMIgnoreUncapInParentheticals>(Text()));
        checker = std::make_unique<QMSPAutoSpellChecker>(Text(), Tx(), session);
        // No window shows the text: all of it counts as seen.
        checker->SetVisibleOnly(false);
    }
    ~CheckedScript() { checker.reset(); }
    // Idle runs until nothing is left to do (at most a few).
    void RunIdle() {
        for (int i = 0; i < 20 && !checker->GetPendingRegion().IsEmpty(); ++i) checker->Perform();
    }
    void CaretAt(int32_t offset) { Tx().SelectRange(QMRangeSpec(offset, offset), QMRedraw::kNo); }
    int32_t Find(const std::string& word, size_t from = 0) { return static_cast<int32_t>(Chars().find(word, from)); }
    // -1 marked throughout, 0 unmarked throughout, 1 mixed.
    int32_t Mark(int32_t start, int32_t end) {
        const QMFontDesc desc = Tx().GetCharFormat(QMRangeSpec(start, end));
        return desc.IsAdornmentStyleValid() ? desc.GetAdornmentStyle() : 1;
    }
    int32_t MarkOf(const std::string& word, size_t from = 0) {
        const int32_t at = Find(word, from);
        return Mark(at, at + static_cast<int32_t>(word.size()));
    }

    SpellingFixture spelling;
    std::shared_ptr<QMTxTextSpellMgr> session;
    std::unique_ptr<QMSPAutoSpellChecker> checker;
};

TEST(QMSpellCheckProcessor, MarksEveryProblemAndOnlyThemWithoutAnUndoStep) {
    CheckedScript s(Paragraphs{{"Teh door opens. SARAH enters with a recieve.", "Action"},
                               {"(quietly)", "Parenthetical"},
                               {"Wher is he? He said it it twice.", "Dialogue"}});
    s.CaretAt(s.Tx().GetTextLength());
    const size_t undoSteps = s.undoStack.undo.size();
    s.RunIdle();
    struct Case {
        const char* word;
        int32_t mark;
    };
    const Case cases[] = {
        {"Teh", -1}, {"door opens. SARAH enters with a ", 0}, {"recieve", -1}, {"quietly", 0},
        {"Wher", -1}, {"is he? He said it ", 0}, {"it twice", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(s.MarkOf(c.word), c.mark) << c.word;
    const int32_t repeat = s.Find("it it") + 3;
    EXPECT_EQ(s.Mark(repeat, repeat + 2), -1) << "the repeated word";
    EXPECT_EQ(s.undoStack.undo.size(), undoSteps) << "marks are no edit";
}

// The engine reports a finished read of the text: what was queued
// described the text before, so the whole text waits to be checked, and
// the next idle runs mark what the read brought in.
TEST(QMSpellCheckProcessor, ATextReadInAnewIsQueuedWholeAndMarkedAgain) {
    CheckedScript s(Paragraphs{{"A wrod came in.", "Action"}});
    s.checker->SetEnabled(false);
    QMMemObject block(0, 256);
    {
        QMOStream out(block);
        s.Tx().Write(out);
    }
    // The text is changed and checked: nothing is left to do.
    s.Tx().InsertText("Nothing wrong here.", QMRangeSpec(0, s.Find(".") + 1), QMKeepFormat::kYes, QMRedraw::kNo);
    s.checker->SetEnabled(true);
    s.RunIdle();
    ASSERT_TRUE(s.checker->GetPendingRegion().IsEmpty());

    block.SetPosition(0);
    QMIStream in(block);
    s.Tx().Read(in);
    ASSERT_EQ(s.Chars().substr(0, 15), "A wrod came in.");
    EXPECT_EQ(s.checker->GetBacklog().GetRanges(), (std::vector<Range>{{0, s.Tx().GetTextLength()}}));
    s.CaretAt(s.Tx().GetTextLength());
    s.RunIdle();
    EXPECT_EQ(s.MarkOf("wrod"), -1);
    EXPECT_EQ(s.MarkOf("came"), 0);
}

// The script says it goes: its checker stops for good, whatever is queued.
TEST(QMSpellCheckProcessor, AfterItsScriptGoesTheCheckerMarksNothing) {
    CheckedScript s(Paragraphs{{"A wrod came in.", "Action"}});
    ASSERT_FALSE(s.checker->GetPendingRegion().IsEmpty());
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kScriptDestroyed, &s.Text().GetScript());
    EXPECT_TRUE(s.checker->IsScriptGone());
    EXPECT_FALSE(s.checker->IsEnabled());
    s.checker->Perform();
    EXPECT_EQ(s.MarkOf("wrod"), 0);
}

TEST(QMSpellCheckProcessor, CorrectingAWordRemovesItsMarkAtTheNextIdleRun) {
    CheckedScript s(Paragraphs{{"Then teh cat sat.", "Action"}});
    s.CaretAt(s.Tx().GetTextLength());
    s.RunIdle();
    ASSERT_EQ(s.MarkOf("teh"), -1);
    const int32_t at = s.Find("teh");
    s.Tx().ReplaceText("the", QMRangeSpec(at, at + 3));
    s.CaretAt(s.Tx().GetTextLength());
    EXPECT_FALSE(s.checker->GetRecent().IsEmpty()) << "the edit was queued as recent work";
    s.RunIdle();
    EXPECT_EQ(s.Mark(0, s.Tx().GetTextLength()), 0);
}

TEST(QMSpellCheckProcessor, TheWordAtTheCaretWaitsUntilTheCaretLeavesIt) {
    CheckedScript s(Paragraphs{{"We sat teh", "Action"}});
    const int32_t end = s.Find("teh") + 3;
    s.CaretAt(end);
    s.checker->Perform();
    EXPECT_EQ(s.MarkOf("teh"), 0);
    EXPECT_FALSE(s.checker->GetPendingRegion().IsEmpty()) << "looked at again later";
    s.CaretAt(0);
    s.RunIdle();
    EXPECT_EQ(s.MarkOf("teh"), -1);
}

TEST(QMSpellCheckProcessor, SwitchingAutomaticCheckingOffRemovesTheMarksAndOnBringsThemBack) {
    CheckedScript s(Paragraphs{{"A teh and a recieve.", "Action"}});
    s.CaretAt(0);
    s.RunIdle();
    ASSERT_EQ(s.MarkOf("recieve"), -1);
    s.spelling.engine->SetAutomaticSpellChecking(false);
    s.RunIdle();
    EXPECT_EQ(s.Mark(0, s.Tx().GetTextLength()), 0);
    s.spelling.engine->SetAutomaticSpellChecking(true);
    s.RunIdle();
    EXPECT_EQ(s.MarkOf("teh"), -1);
    EXPECT_EQ(s.MarkOf("recieve"), -1);
}

TEST(QMSpellCheckProcessor, LearningAWordRemovesItsMarks) {
    CheckedScript s(Paragraphs{{"Zorbleck waves. Zorbleck smiles.", "Action"}});
    s.CaretAt(0);
    s.RunIdle();
    ASSERT_EQ(s.MarkOf("Zorbleck", 5), -1);
    const int32_t at = s.Find("Zorbleck");
    s.checker->LearnWordAt(Range(at, at + 8));
    s.RunIdle();
    EXPECT_EQ(s.Mark(0, s.Tx().GetTextLength()), 0);
}

TEST(QMSpellCheckProcessor, WithoutADictionaryNothingIsMarkedAndNothingBreaks) {
    SpellingFixture none({"/nonexistent-dictionaries"});
    RealScript script;
    script.Put(Paragraphs{{"Teh recieve.", "Action"}});
    auto session = std::make_shared<QMTxTextSpellMgr>(&script.Tx(), nullptr);
    QMAutoSpellChecker checker(script.Tx(), session);
    checker.SetVisibleOnly(false);
    checker.Perform();
    EXPECT_FALSE(IsSpellEngineReady());
    EXPECT_NE(none.engine->GetStatusMessage().find("Spelling cannot be checked"), std::string::npos);
    const QMFontDesc desc = script.Tx().GetCharFormat(QMRangeSpec(0, script.Tx().GetTextLength()));
    EXPECT_TRUE(desc.IsAdornmentStyleValid());
    EXPECT_EQ(desc.GetAdornmentStyle(), 0);
}

TEST(QMSpellCheckProcessor, IgnoredOccurrencesMoveWithEditsBeforeThemAndEndWhenEditedInside) {
    CheckedScript s(Paragraphs{{"A Zorbleck waves.", "Action"}});
    const int32_t at = s.Find("Zorbleck");
    s.session->IgnoreOnce(Range(at, at + 8));
    s.Tx().ReplaceText("Then a", QMRangeSpec(0, 1));
    const int32_t moved = s.Find("Zorbleck");
    EXPECT_EQ(s.Tx().GetSpellCheckData().GetIgnoredRanges(), std::vector<Range>{Range(moved, moved + 8)});
    s.CaretAt(0);
    s.RunIdle();
    EXPECT_EQ(s.MarkOf("Zorbleck"), 0);
    s.Tx().ReplaceText("x", QMRangeSpec(moved + 3, moved + 3));
    EXPECT_TRUE(s.Tx().GetSpellCheckData().GetIgnoredRanges().empty());
}

// Outside text: a 10,000-letter word (scanned in pieces of 255, never
// reported), Windows-1252 quotes and dashes around known words, an
// accented word the en_US dictionary lacks.
TEST(QMSpellCheckProcessor, LongWordsCurlyQuotesAndAccentsGetAClearAnswer) {
    const std::string huge(10000, 'z');
    CheckedScript s(Paragraphs{{huge + " then \x93Hello,\x94 she said\x97" "don\x92t go. A caf\xE9.", "Action"}});
    s.CaretAt(0);
    s.RunIdle();
    EXPECT_TRUE(s.checker->GetPendingRegion().IsEmpty()) << "the runs came to an end";
    // 39 pieces of 255 letters, never reported, then a last one of 55
    // letters, which is no word.
    EXPECT_EQ(s.Mark(0, 39 * 255), 0);
    EXPECT_EQ(s.Mark(39 * 255, 10000), -1);
    EXPECT_EQ(s.MarkOf("Hello"), 0);
    EXPECT_EQ(s.MarkOf("don\x92t"), 0);
    EXPECT_EQ(s.MarkOf("caf\xE9"), -1);
}

}  // namespace
