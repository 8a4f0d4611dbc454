// Scene summaries as embeds: the record byte for byte, and the move of
// every summary from the runs into the text and back.

#include "QMSceneSummaries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FixedAdvanceGraphics.h"
#include "QMEmbedProc.h"
#include "QMParagraphRun.h"
#include "QMSceneSummaryEmbedRef.h"
#include "RealScriptSupport.h"
#include "StreamBytes.h"

namespace {

// Built from a count and a character, because a string made from a literal of zero bytes would end
// at the first one.
const std::string kSummaryZeros(44, '\0');

TEST(QMSceneSummaryEmbedRefTest, RecordIsKindValueOwnerSummaryAndReservedZeros) {
    const QMSceneSummaryEmbedRef summary("Ann learns to cook.");
    EXPECT_EQ(WriteToBytes(summary),
              Int32Bytes(7) + Int32Bytes(0) + Int32Bytes(0) + StringBytes("Ann learns to cook.") + kSummaryZeros);
}

// The target starts as "stale", so an empty summary in the record has to overwrite it and not be
// skipped. The bytes after the reserved zeros stand for fields this reader does not know, and they
// must not disturb what was read.
TEST(QMSceneSummaryEmbedRefTest, ReadingSkipsTheReservedBytesAndKeepsAnEmptySummaryEmpty) {
    QMSceneSummaryEmbedRef read("stale");
    ReadRecordFromBytes(RecordBytes(Int32Bytes(7) + Int32Bytes(0) + Int32Bytes(0) + StringBytes("") + kSummaryZeros +
                                    "newer fields"),
                        read);
    EXPECT_EQ(read.GetSummary(), "");
    EXPECT_EQ(read.kind, 7);
}

// A script over the real text object with a Scene Heading element, and
// the embeds measured with fixed advances.
class SceneSummariesTest : public testing::Test {
protected:
    // The heading element is added to the test's own elements and to the script's list before Put,
    // which uses it by name. The summaries are then set on the runs, so the text copied at the end
    // holds no embeds.
    SceneSummariesTest() {
        const QMElement heading = script.NewElement("Scene Heading");
        script.elements.push_back(heading);
        script.script->GetElementList().Append(heading);
        script.Put({{"Fade in.", "Action"},
                    {"INT. KITCHEN - DAY", "Scene Heading"},
                    {"Ann cooks.", "Action"},
                    {"EXT. GARDEN - NIGHT", "Scene Heading"},
                    {"I", "Scene Heading"}});
        Summarise("INT.", "Ann learns to cook.");
        Summarise("EXT.", "");
        Summarise("I\0", "Short heading.");
        chars = script.Chars();
    }

    // A search for "I" would stop at "INT.", so the one-letter heading is taken as the last
    // character of the text. That holds only while no embed follows it, so call this for that
    // heading before preparing or after restoring.
    int32_t At(const char* what) {
        const std::string text = script.Chars();
        return what[0] == 'I' && what[1] == '\0' ? int32_t(text.size()) - 1 : int32_t(text.find(what));
    }
    // Stores the summary in the run of the paragraph at that offset and leaves the text alone. An
    // empty summary still makes a run, which differs from a paragraph that has none.
    void Summarise(const char* what, const std::string& summary) {
        QMSPParagraphRun run;
        run.SetSummary(summary);
        script.Text().GetParagraphDataMgr().SetRunData(run, At(what));
    }
    std::string SummaryAt(int32_t offset) {
        auto* run = RunOf(script.Text().GetParagraphDataMgr().FindRun(offset));
        return run ? run->GetSummary() : "<none>";
    }
    // Each summary embed in the text: where it stands and what it holds.
    std::vector<std::pair<int32_t, std::string>> Embeds() {
        std::vector<std::pair<int32_t, std::string>> found;
        // An embed takes two characters, so the search goes on just behind the last one found:
        // after a hit at 27 it starts again at 29. A negative answer ends it.
        for (int32_t at = 0;; at += 2) {
            QMSceneSummaryEmbedRef summary;
            at = script.Tx().FindEmbeddedRef(summary, at, QMEmbeddedRefKind::kSceneSummary);
            if (at < 0) return found;
            found.emplace_back(at, summary.GetSummary());
        }
    }

    // Declared before the script, so the fixed advances are in place before the script is built
    // and stay until it has been destroyed.
    FixedAdvanceFactoryScope graphics;
    RealScript script;
    std::string chars;
};

}  // namespace

// The headings stand at 9, 39 and 59, with texts of 18, 19 and 1 characters, so the embeds land at
// 27, 60 and 64. The empty summary gets an embed as well.
TEST_F(SceneSummariesTest, PreparingPutsEachSummaryAfterItsHeadingsText) {
    // The offsets are taken before the embeds go in, since they shift the later headings and the
    // last character would no longer be the "I".
    const int32_t kitchen = At("INT."), garden = At("EXT."), last = At("I\0");
    PrepareSceneSummariesForSaving(script.Text());
    // Each earlier embed moves the later headings on by its two characters.
    EXPECT_THAT(Embeds(), testing::ElementsAre(std::make_pair(kitchen + 18, std::string("Ann learns to cook.")),
                                               std::make_pair(garden + 2 + 19, std::string("")),
                                               std::make_pair(last + 4 + 1, std::string("Short heading."))));
    EXPECT_EQ(script.Tx().GetTextLength(), int32_t(chars.size()) + 6);
}

// The selection and revision mode are set beforehand so that the round trip can be seen to leave
// both alone. With revision mode on, taking the embeds out could otherwise be recorded as
// deletions by the writer.
TEST_F(SceneSummariesTest, RestoringPutsEverySummaryBackAndLeavesNoEmbed) {
    script.Tx().SelectRange(QMRangeSpec(3, 5), QMRedraw::kNo);
    script.Text().GetTextData().GetRevisionMgr().SetRevisionMode(true);
    PrepareSceneSummariesForSaving(script.Text());
    RestoreSceneSummaries(script.Text());
    EXPECT_EQ(script.Chars(), chars);
    EXPECT_THAT(Embeds(), testing::IsEmpty());
    EXPECT_EQ(SummaryAt(At("INT.")), "Ann learns to cook.");
    // The empty summary comes back as a run with no text, while the opening paragraph, which never
    // had a run, still has none.
    EXPECT_EQ(SummaryAt(At("EXT.")), "");
    EXPECT_EQ(SummaryAt(At("I\0")), "Short heading.");
    EXPECT_EQ(SummaryAt(0), "<none>");
    EXPECT_EQ(script.Tx().GetSelectionRange().GetStart(), 3);
    EXPECT_EQ(script.Tx().GetSelectionRange().GetEnd(), 5);
    EXPECT_TRUE(script.Text().GetTextData().GetRevisionMgr().GetRevisionMode());
    // The embeds were no revision: nothing was recorded as deleted.
    EXPECT_TRUE(script.script->GetDeletionMgr().GetDeletionRuns().empty());
}

// The embed stands inside the Action line, after "Ann", and not behind a heading. Its summary must
// go to the paragraph around it, at that paragraph's start, even though no run exists there yet.
TEST_F(SceneSummariesTest, RestoringMakesARunForASummaryWhoseParagraphHasNone) {
    const int32_t action = At("Ann cooks.");
    script.Tx().SelectRange(QMRangeSpec(action + 3, action + 3), QMRedraw::kNo);
    script.Tx().InsertEmbeddedRef(QMSceneSummaryEmbedRef("Found in the text."), QMTextPosition(action + 3));
    RestoreSceneSummaries(script.Text());
    EXPECT_EQ(script.Chars(), chars);
    EXPECT_EQ(SummaryAt(action), "Found in the text.");
}

// The converter puts the embeds in when it is built and takes them out when it is destroyed; both
// must work on a text that refuses edits, and the read-only state must still be set afterwards.
TEST_F(SceneSummariesTest, AReadOnlyTextIsConvertedAndStaysReadOnly) {
    script.Tx().SetReadOnly(true);
    {
        // It needs a name: an unnamed object would be destroyed at the end of this statement, and
        // the embeds would be gone before they are counted.
        const QMSceneSummariesForSaving saving(script.Text());
        EXPECT_EQ(Embeds().size(), 3u);
    }
    EXPECT_THAT(Embeds(), testing::IsEmpty());
    EXPECT_EQ(script.Chars(), chars);
    EXPECT_TRUE(script.Tx().IsReadOnly());
}
