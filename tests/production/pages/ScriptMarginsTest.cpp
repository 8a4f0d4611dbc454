// A script's margins as its real text draws them onto the recording
// device: scene numbers from its scene-number manager, revision marks from
// its revision sets, deleted-text places and the page's revision; and the
// highlight of a speaking character's lines.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PageScript.h"
#include "QMRevisionStyling.h"
#include "QMSPTextRevisedRuns.h"
#include "TxDrawLines.h"
#include "TxFormat.h"

namespace {

// The script on its own Letter pages with a new document's marks, its
// first page in a window.
void OnOwnPages(PageScript& s) {
    s.script->GetMoreContinued().SetDocumentDefaults();
    s.Tx().ShowPages();
    s.Tx().SetVisibleRect(QMRect(0, 0, 612, 792));
}

class ScriptMarginsTest : public testing::Test {
protected:
    ScriptMarginsTest() {
        s.Put({{"INT. HOUSE - DAY", "Scene Heading"}, {"She waits.", "Action"}, {"EXT. YARD - NIGHT", "Scene Heading"}},
              50);
        OnOwnPages(s);
        auto& sets = Revisions().GetRevisionSets();
        sets.resize(2);
        sets[0].SetID(11);
        sets[0].SetMark("*");
        sets[1].SetID(12);
        sets[1].SetMark("");
        Revisions().SetActiveSetIndex(0);
    }
    QMRevisionMgr& Revisions() { return s.Text().GetTextData().GetRevisionMgr(); }
    void Revise(int32_t start, int32_t end, int16_t id) {
        TxStyleInfo style{}, mask{};
        style.attributes[kQMRevisionAttribute] = id;
        mask.attributes[kQMRevisionAttribute] = -1;
        TxRange range{start, end};
        TxSetStyleInfo(s.Document(), &range, style, mask, 0);
    }
    // The margin texts of one whole drawing (the text's own runs are drawn
    // opaque, margin texts transparent): "x,y 'text'".
    std::vector<std::string> DrawMargins() {
        s.platform->Log().clear();
        TxDraw(s.Document(), nullptr, 0, -1, 0, nullptr, kTxDrawDirect, 0);
        std::vector<std::string> out;
        for (const std::string& entry : s.platform->LogOf("TextOut")) {
            if (entry.find(" on #") != std::string::npos) continue;
            const size_t at = entry.find("TextOut ") + 8;
            out.push_back(entry.substr(at, entry.find('\'', entry.find('\'', at) + 1) + 1 - at));
        }
        return out;
    }

    PageScript s;
};

// The body starts below the page's top margin and lines stand 12 apart;
// margin texts stand on their line's baseline as its text does.
TEST_F(ScriptMarginsTest, ScenesShowTheirNumbersBesideTheirHeadingsOnly) {
    s.Text().GetTextData().GetSceneNumberMgr().NumberScenes(QMSceneNumberMgr::kSceneHeading, QMKeepNumbers::kNo,
                                                             "1", 0);
    // 0.75 inch from the page's left; ending 7.38 inches from it.
    EXPECT_EQ(DrawMargins(), (std::vector<std::string>{"54,69 '1'", "523,69 '1'", "54,93 '2'", "523,93 '2'"}));
    QMSceneNumberMgr& numbers = s.Text().GetTextData().GetSceneNumberMgr();
    numbers.SetShowNumbersOnLeft(false);
    numbers.SetRightLocation(500);
    EXPECT_EQ(DrawMargins(), (std::vector<std::string>{"492,69 '1'", "492,93 '2'"}));
}

TEST_F(ScriptMarginsTest, RevisedAndDeletedTextMarksItsLines) {
    Revise(s.starts[1] + 4, s.starts[1] + 9, 11);
    s.script->GetDeletionMgr().AddDeletion(11, s.starts[2] + 3);
    // Right-aligned at 7.75 inches.
    EXPECT_EQ(DrawMargins(), (std::vector<std::string>{"550,81 '*'", "550,93 '*'"}));
    EXPECT_FALSE(Revisions().GetRevisionSets()[0].IsMarkCacheStale()) << "the mark's measure is kept with its set";
    Revisions().SetMarkLocation(540);
    EXPECT_EQ(DrawMargins(), (std::vector<std::string>{"532,81 '*'", "532,93 '*'"}));
}

TEST_F(ScriptMarginsTest, ASetWithoutAMarkOrAnotherSetsRevisionDrawsNone) {
    Revise(s.starts[1] + 4, s.starts[1] + 9, 12);
    EXPECT_TRUE(DrawMargins().empty()) << "set 12 is neither active nor shown";
    Revisions().SetActiveSetIndex(1);
    EXPECT_TRUE(DrawMargins().empty()) << "set 12 has an empty mark";
}

TEST_F(ScriptMarginsTest, ByPageTheLinesOfThePagesHighestSetAreMarked) {
    Revise(s.starts[1] + 4, s.starts[1] + 9, 12);
    Revisions().GetRevisionSets()[1].SetMark("#");
    Revisions().SetRevisionsShown(static_cast<QMRevisionsShown>(kQMRevisionsByPage));
    // Set 12 is the page's highest set though set 11 is active; its runs
    // take its colour.
    Revisions().GetRevisionSets()[1].SetColor(QMColor(0, 0, 65535));
    EXPECT_EQ(DrawMargins(), (std::vector<std::string>{"550,81 '#'"}));
    // The revised word, drawn by the platform or placed character by
    // character where it runs on from the text before it.
    std::string revised;
    for (const char* call : {"TextOut", "ExtTextOut"})
        for (const std::string& entry : s.platform->LogOf(call))
            if (entry.find("'waits'") != std::string::npos) revised = entry;
    EXPECT_NE(revised.find("#0000ff"), std::string::npos) << revised;
}

// The backgrounds the text's runs are drawn on, by their text.
std::map<std::string, std::string> RunBackgrounds(PageScript& s) {
    s.platform->Log().clear();
    TxDraw(s.Document(), nullptr, 0, -1, 0, nullptr, kTxDrawDirect, 0);
    std::map<std::string, std::string> out;
    for (const std::string& entry : s.platform->LogOf("TextOut")) {
        const size_t on = entry.find(" on #");
        if (on == std::string::npos) continue;
        const size_t quote = entry.find('\'');
        out[entry.substr(quote + 1, entry.find('\'', quote + 1) - quote - 1)] = entry.substr(on + 4, 7);
    }
    return out;
}

TEST(ScriptHighlight, ASpeakersCueParentheticalAndDialogueTakeTheHighlight) {
    PageScript s;
    s.Put({{"Hi.", "Dialogue"},
           {"JOHN (V.O.)", "Character"},
           {"(softly)", "Parenthetical"},
           {"Hello.", "Dialogue"},
           {"MARY", "Character"},
           {"Bye.", "Dialogue"},
           {"She waits.", "Action"}},
          50);
    OnOwnPages(s);
    s.Text().GetTextData().GetCastHighlights().push_back({"JOHN", QMColor(65535, 65535, 0)});
    const std::map<std::string, std::string> expected{
        {"Hi.", "#ffffff"},  // no cue above it
        {"JOHN (V.O.)", "#ffff00"}, {"(softly)", "#ffff00"}, {"Hello.", "#ffff00"},
        {"MARY", "#ffffff"},         {"Bye.", "#ffffff"},     {"She waits.", "#ffffff"},
    };
    EXPECT_EQ(RunBackgrounds(s), expected);

    // Switched off, the highlight colours nothing.
    s.Text().GetTextData().GetCastHighlights().back().visible = false;
    for (const auto& [text, background] : RunBackgrounds(s)) EXPECT_EQ(background, "#ffffff") << text;
}

}  // namespace

// The revised runs are found from an offset on, a run that holds the
// offset cut to start there.
TEST_F(ScriptMarginsTest, RevisedRunsAreFoundFromAnOffsetOn) {
    Revise(3, 9, 11);
    Revise(20, 24, 12);
    const QMSPTextRevisedRuns runs(s.Tx());
    struct Case {
        int32_t from, start, end, id;
    };
    for (const Case& c : {Case{0, 3, 9, 11}, Case{5, 5, 9, 11}, Case{9, 20, 24, 12}, Case{23, 23, 24, 12}}) {
        const std::optional<QMRevisedRun> run = runs.FindNextRevisedRun(c.from);
        ASSERT_TRUE(run) << c.from;
        EXPECT_EQ(run->start, c.start) << c.from;
        EXPECT_EQ(run->end, c.end) << c.from;
        EXPECT_EQ(run->id, c.id) << c.from;
    }
    EXPECT_FALSE(runs.FindNextRevisedRun(24));
}
