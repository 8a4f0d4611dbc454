// The MORE and CONT'D marks of a split speech as the engine draws a real
// script's pages: in the MORE/CONT'D font on the speaker's highlight, in
// the text's colour on screen and in the default text colour on paper.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawnPageMarks.h"
#include "StandardScript.h"
#include "TxDrawLines.h"

namespace {

// Channels run from 0 to 65535, so this is full red and green with no blue.
constexpr QMColor kYellow(65535, 65535, 0);
constexpr QMColor kNavy(0, 0, 32768);

class ScriptMarkFont : public testing::Test {
protected:
    ScriptMarkFont() {
        s.script->GetMoreContinued().SetDocumentDefaults();
        s.Tx().ShowPages();
        // The test speech holds no sentence end, so breaking at sentences is switched off to let
        // it split between lines.
        s.Text().SetBreakDialogueAndActionAtSentences(false);
        s.Tx().SetTextColor(kNavy);
    }

    // A speech of `name` long enough to run over the first page.
    void PutSplitSpeech(const std::string& name) {
        std::string speech;
        // 60 * 7 gives 420 words; at seven words to a line that is 60 lines, more than the 54
        // lines of 12 points that fit between one-inch margins on a 792-point page.
        for (int i = 0; i < 60 * 7; ++i) speech += "abcd ";
        speech.pop_back();
        s.Put({{"He waits.", "Action"}, {name, "Character"}, {speech, "Dialogue"}});
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_GE(s.PageStarts().size(), 2u);
    }
    // What drawing both pages draws through the program's graphics.
    std::vector<DrawnText> DrawPages() {
        marks.recorder->drawn.clear();
        // 1684 points of height take in both 792-point pages and leave 100 for the gap between
        // them.
        s.Tx().SetVisibleRect(QMRect(0, 0, 612, 2 * 792 + 100));
        s.Tx().Redraw();
        return marks.recorder->drawn;
    }
    // Returns the first exact match, or null. The pointer points into `drawn`, so the caller must
    // keep that vector alive while using it.
    const DrawnText* Find(const std::vector<DrawnText>& drawn, const std::string& text) {
        for (const DrawnText& mark : drawn)
            if (mark.text == text) return &mark;
        return nullptr;
    }

    RecordedPageMarks marks;
    StandardScript s;
};

TEST_F(ScriptMarkFont, AHighlightedSpeakersMarksStandOnTheHighlightInTheTextsColour) {
    PutSplitSpeech("ANNA (V.O.)");
    // The highlight names ANNA alone, yet it must also match the cue with its (V.O.) extension.
    s.Text().GetTextData().GetCastHighlights().push_back({"ANNA", kYellow});
    const std::vector<DrawnText> drawn = DrawPages();
    for (const char* text : {"(MORE)", "ANNA (V.O.) (CONT'D)"}) {
        const DrawnText* mark = Find(drawn, text);
        ASSERT_NE(mark, nullptr) << text;
        EXPECT_EQ(mark->background, kYellow) << text;
        EXPECT_EQ(mark->textColor, kNavy) << text;
    }
}

TEST_F(ScriptMarkFont, AnotherSpeakersOrASwitchedOffHighlightLeavesTheMarkFontsBackground) {
    PutSplitSpeech("BEN");
    s.Text().GetTextData().GetCastHighlights().push_back({"ANNA", kYellow});
    // The third value is the highlight's visible flag: the name matches, but the colour must not
    // be used.
    s.Text().GetTextData().GetCastHighlights().push_back({"BEN", kYellow, false});
    const QMColor own = s.script->GetMoreContinued().GetFontSpec().GetBackgroundColor();
    const std::vector<DrawnText> drawn = DrawPages();
    const DrawnText* more = Find(drawn, "(MORE)");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->background, own);
    ASSERT_NE(Find(drawn, "BEN (CONT'D)"), nullptr);
    EXPECT_EQ(Find(drawn, "BEN (CONT'D)")->background, own);
}

TEST_F(ScriptMarkFont, OnPaperWithoutColouredTextTheMarksTakeTheDefaultTextColour) {
    PutSplitSpeech("ANNA");
    s.Text().GetTextData().GetCastHighlights().push_back({"ANNA", kYellow});
    const TxDocRef document = s.Document();
    // Only the imaging bit is added, and it is cleared again right after drawing, so the other
    // attributes stay as they were.
    TxSetAttributes(document, TxGetAttributes(document) | kTxAttrImagingPage);
    // DrawPages empties the recorded texts but not this count, so it is zeroed here.
    marks.recorder->fills = 0;
    const std::vector<DrawnText> drawn = DrawPages();
    TxSetAttributes(document, TxGetAttributes(document) & ~kTxAttrImagingPage);
    const DrawnText* more = Find(drawn, "(MORE)");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->textColor, QMColor::WindowTextColor());
    EXPECT_EQ(more->background, kYellow);
    EXPECT_EQ(marks.recorder->fills, 0) << "a printed page keeps its own colour under the marks";
}

}  // namespace
