// The MORE and CONT'D marks of a split speech as the engine draws a real
// script's pages: in the MORE/CONT'D font on the speaker's highlight, in
// the text's colour on screen and in the default text colour on paper.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QMGraphicsImp.h"
#include "QMTxFactory.h"
#include "StandardScript.h"
#include "TxDrawLines.h"

namespace {

constexpr QMColor kYellow(65535, 65535, 0);
constexpr QMColor kNavy(0, 0, 32768);

struct DrawnMark {
    std::string text;
    QMColor textColor;
    QMColor background;
};

// Every text drawn through the program's graphics, with its colours;
// texts measure as 12-point Courier.
class MarkRecorder : public QMGraphicsImp {
public:
    void FillRect(const QMRect&, const QMColor&) override { ++fills; }
    // Multiplying before dividing keeps the tenths of the 7.2-point width until the end: "(MORE)"
    // gives 6 * 72 / 10 = 43, where 7 points a character would give 42.
    QMPoint MeasureText(const std::string& text, const QMFontSpec&) override {
        return {static_cast<int32_t>(text.size() * 72 / 10), 12};
    }
    void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect&, int32_t) override {
        drawn.push_back({text, font.GetTextColor(), font.GetBackgroundColor()});
    }
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}

    std::vector<DrawnMark> drawn;
    int fills = 0;
};

// Hands the same recorder to every document that asks for graphics, so a test can read afterwards
// what the engine drew.
class RecordingTxFactory : public QMTxFactory {
public:
    explicit RecordingTxFactory(std::shared_ptr<MarkRecorder> recorder) : fRecorder(std::move(recorder)) {}
    std::shared_ptr<QMGraphicsImp> CreateGraphics(TxDocRef) override { return fRecorder; }

private:
    std::shared_ptr<MarkRecorder> fRecorder;
};

// Members are built before the constructor's body runs, so the script already exists when the
// recording factory goes in. On the way out the factory is destroyed first, then the script, then
// the fixture's hold on the recorder.
class ScriptMarkFont : public testing::Test {
protected:
    ScriptMarkFont() {
        QMTxFactory::SetInstance(new RecordingTxFactory(recorder));
        s.script->GetMoreContinued().SetDocumentDefaults();
        s.Tx().ShowPages();
        // The test speech has no full stop in it, so its split must not depend on finding the
        // start of a sentence.
        s.Text().SetBreakDialogueAndActionAtSentences(false);
        // Navy is set on the text itself, so a mark drawn in navy shows that its colour came from
        // the text and not from the mark font.
        s.Tx().SetTextColor(kNavy);
    }
    ~ScriptMarkFont() override { QMTxFactory::DestroyInstance(); }

    // A speech of `name` long enough to run over the first page.
    void PutSplitSpeech(const std::string& name) {
        std::string speech;
        // Seven five-character words fill a 35-character Dialogue line, so 420 words make 60
        // lines, more than the 54 that a page holds.
        for (int i = 0; i < 60 * 7; ++i) speech += "abcd ";
        speech.pop_back();
        s.Put({{"He waits.", "Action"}, {name, "Character"}, {speech, "Dialogue"}});
        // ASSERT_GE returns from this helper alone, which is why the helper has to be void; the
        // calling test goes on after a failure.
        ASSERT_GE(s.PageStarts().size(), 2u);
    }
    // What drawing both pages draws through the program's graphics.
    std::vector<DrawnMark> DrawPages() {
        recorder->drawn.clear();
        // The sides run top, left, bottom, right: 1684 points down cover two 792-point pages with
        // 100 to spare, so the marks on both sides of the break come into view.
        const TxRect visible{0, 0, 2 * 792 + 100, 612};
        TxSetAreaRects(s.Document(), nullptr, &visible);
        s.Tx().Redraw();
        return recorder->drawn;
    }
    // Gives the first match, or null when the text was not drawn. The pointer leads into the
    // caller's vector, which must stay alive and unchanged while the pointer is used.
    const DrawnMark* Find(const std::vector<DrawnMark>& drawn, const std::string& text) {
        for (const DrawnMark& mark : drawn)
            if (mark.text == text) return &mark;
        return nullptr;
    }

    std::shared_ptr<MarkRecorder> recorder = std::make_shared<MarkRecorder>();
    StandardScript s;
};

TEST_F(ScriptMarkFont, AHighlightedSpeakersMarksStandOnTheHighlightInTheTextsColour) {
    PutSplitSpeech("ANNA (V.O.)");
    // The highlight names ANNA while the cue reads "ANNA (V.O.)", so the speaker has to be matched
    // without the extension.
    s.Text().GetTextData().GetCastHighlights().push_back({"ANNA", kYellow});
    const std::vector<DrawnMark> drawn = DrawPages();
    for (const char* text : {"(MORE)", "ANNA (V.O.) (CONT'D)"}) {
        const DrawnMark* mark = Find(drawn, text);
        ASSERT_NE(mark, nullptr) << text;
        EXPECT_EQ(mark->background, kYellow) << text;
        EXPECT_EQ(mark->textColor, kNavy) << text;
    }
}

TEST_F(ScriptMarkFont, AnotherSpeakersMarksKeepTheMarkFontsBackground) {
    PutSplitSpeech("BEN");
    s.Text().GetTextData().GetCastHighlights().push_back({"ANNA", kYellow});
    // Read from the settings rather than written out, so the test holds whatever background the
    // document defaults give the mark font.
    const QMColor own = s.script->GetMoreContinued().GetFontSpec().GetBackgroundColor();
    const std::vector<DrawnMark> drawn = DrawPages();
    const DrawnMark* more = Find(drawn, "(MORE)");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->background, own);
    ASSERT_NE(Find(drawn, "BEN (CONT'D)"), nullptr);
    EXPECT_EQ(Find(drawn, "BEN (CONT'D)")->background, own);
}

TEST_F(ScriptMarkFont, OnPaperWithoutColouredTextTheMarksTakeTheDefaultTextColour) {
    PutSplitSpeech("ANNA");
    s.Text().GetTextData().GetCastHighlights().push_back({"ANNA", kYellow});
    const TxDocRef document = s.Document();
    TxSetAttributes(document, TxGetAttributes(document) | kTxAttrImagingPage);
    // DrawPages clears the recorded texts but not this count, so fills from the earlier layout
    // would otherwise be counted here.
    recorder->fills = 0;
    const std::vector<DrawnMark> drawn = DrawPages();
    // The attribute is taken off before the first ASSERT, so an early return cannot leave the
    // document in its printing state.
    TxSetAttributes(document, TxGetAttributes(document) & ~kTxAttrImagingPage);
    const DrawnMark* more = Find(drawn, "(MORE)");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->textColor, QMColor::WindowTextColor());
    EXPECT_EQ(more->background, kYellow);
    EXPECT_EQ(recorder->fills, 0) << "a printed page keeps its own colour under the marks";
}

}  // namespace
