// The notes of a real script: numbered in text order at idle time, with
// their paragraph's page and scene number, and drawn as margin markers
// from the notes their paragraphs carry.

#include <gtest/gtest.h>

#include "QMSPParagraphDataMgr.h"
#include "QMSceneNumberMgr.h"
#include "QMScriptNoteMgr.h"
#include "ScriptOnPages.h"
#include "TxDrawLines.h"

namespace {

constexpr QMColor kRed(65535, 0, 0);
constexpr QMColor kPurple(35209, 22359, 53199);

class QMScriptNoteNumberingTest : public testing::Test, public TestDeviceFirst {
protected:
    QMScriptNoteNumberingTest() {
        s.Insert({{"INT. HALL", "Scene Heading"},
                  {"Rosa waits.", "Action"},
                  {"EXT. YARD", "Scene Heading"},
                  {"Rain.", "Action"},
                  {"Nobody comes.", "Action"}});
        s.Text().GetSceneNumberMgr()->SetSceneNumberAt("4", s.starts[0]);
        s.Text().GetSceneNumberMgr()->SetSceneNumberAt("5", s.starts[2]);
    }
    QMScriptNoteMgr& Notes() { return s.Text().GetTextData().GetScriptNoteMgr(); }
    // A new note with the colour, anchored to the paragraph.
    int32_t Anchor(int32_t paragraph, const QMColor& color) {
        QMScriptNote note;
        note.SetColor(color);
        const int32_t id = Notes().AddNote(note);
        QMSPParagraphDataMgr& runs = s.Text().GetParagraphDataMgr();
        const int32_t start = s.starts[static_cast<size_t>(paragraph)];
        if (!runs.FindRun(start)) runs.SetRunData(QMSPParagraphRun(), start);
        runs.FindRun(start)->AddNoteId(id);
        return id;
    }
    const QMScriptNote& Note(int32_t id) { return *Notes().FindNote(id); }

    ScriptOnPages s{ScriptElements::kSingleLine, ScriptOnPages::StandardBodyHeight()};
};

TEST_F(QMScriptNoteNumberingTest, NotesAreNumberedInTextOrderThenById) {
    const int32_t late1 = Anchor(4, kRed);
    const int32_t late2 = Anchor(4, kRed);
    const int32_t loose = Notes().AddNote(QMScriptNote());
    const int32_t early = Anchor(1, kRed);
    // Listed out of id order in their paragraph.
    QMSPParagraphRun& run = *s.Text().GetParagraphDataMgr().FindRun(s.starts[4]);
    run.SetNoteIds({late2, late1});

    s.script->Perform();  // the idle pass

    EXPECT_EQ(Note(early).GetNumber(), 1);
    EXPECT_EQ(Note(late1).GetNumber(), 2);
    EXPECT_EQ(Note(late2).GetNumber(), 3);
    EXPECT_EQ(Note(loose).GetNumber(), -1);
    EXPECT_EQ(Note(early).GetSceneText(), "4");
    EXPECT_EQ(Note(late1).GetSceneText(), "5");
    EXPECT_EQ(Note(late1).GetPageText(), "1");
    EXPECT_EQ(Note(loose).GetPageText(), "");
    EXPECT_FALSE(Notes().NeedsRenumbering());

    // A note taken off its paragraph loses its number at the next pass.
    run.RemoveNoteId(late1);
    s.Text().InsertText("x", QMRangeSpec(0, 0));
    ASSERT_TRUE(Notes().NeedsRenumbering());
    s.script->Perform();
    EXPECT_EQ(Note(late1).GetNumber(), -1);
    EXPECT_EQ(Note(late1).GetSceneText(), "");
    EXPECT_EQ(Note(late2).GetNumber(), 2);
}

// The margin asks the real script for the colour of a paragraph's first
// note: the marker is a card in that colour at the paragraph's first line.
TEST_F(QMScriptNoteNumberingTest, AParagraphsFirstNoteGivesItsMarkerInTheMargin) {
    Anchor(1, kPurple);
    Anchor(1, kRed);
    const int32_t gone = Anchor(3, kRed);
    Notes().RemoveNote(gone);  // an id without its note draws nothing
    s.LayOut();
    const TxRect visible{0, 0, 792, 612};
    TxSetAreaRects(s.Document(), nullptr, &visible);
    const auto markers = [&] {
        platform->Log().clear();
        TxDraw(s.Document(), nullptr, 0, -1, 0, nullptr, kTxDrawDirect, 0);
        std::vector<std::string> cards;
        for (const std::string& entry : platform->Log())
            if (entry.find("FillRect 586,") != std::string::npos) cards.push_back(entry.substr(entry.find("] ") + 2));
        return cards;
    };
    const std::vector<std::string> cards = markers();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_NE(cards[0].find("#8957cf"), std::string::npos) << cards[0];

    Notes().SetNotesHidden(true);
    EXPECT_TRUE(markers().empty());
}

}  // namespace
