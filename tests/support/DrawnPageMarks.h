#pragma once

// The page marks (MORE, CONTINUED, scene numbers) a page draws, recorded
// as text: each text with the box it stands in and its font's colours.
// Texts measure as 12-point Courier (7.2 points a character, 12 high) of
// a face 16 high (ascent 12, descent 4); a text drawn at a baseline is
// recorded in the line of the page's grid it stands on, whose top lies 8
// above the baseline (12 less a quarter of the descent's 4 scaled to the
// line, less the engine's 1).
// Header only, for programs that link the script library.
//
//   const std::vector<DrawnText> drawn = DrawnPageMarks(context, 0, paper, areas);
//   EXPECT_EQ(drawn[0].text, "(MORE)");
//
// Or what a script's engine draws through the program's graphics while a
// RecordedPageMarks lives (it stands in as the text factory):
//
//   RecordedPageMarks marks;
//   script.Tx().Redraw();
//   marks.Find("(MORE)")->box.x

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMGraphics.h"
#include "QMGraphicsImp.h"
#include "QMSPPageMarks.h"
#include "QMTxFactory.h"

struct DrawnText {
    std::string text;
    QMRect box;
    QMColor textColor;
    QMColor background;
};

class TextBoxRecorder : public QMGraphicsImp {
public:
    void FillRect(const QMRect&, const QMColor&) override { ++fills; }
    QMPoint MeasureText(const std::string& text, const QMFontSpec&) override {
        return {static_cast<int32_t>(text.size() * 72 / 10), 12};
    }
    void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box, int32_t) override {
        drawn.push_back({text, box, font.GetTextColor(), font.GetBackgroundColor()});
    }
    QMFontMetrics GetFontMetrics(const QMFontSpec&) const override { return QMFontMetrics(12, 4, 0); }
    void DrawTextAt(const std::string& text, const QMPoint& baseline, const QMFontSpec& font) override {
        const QMRect line(baseline.x, baseline.y - kBaselineInLine, MeasureText(text, font).x, 12);
        drawn.push_back({text, line, font.GetTextColor(), font.GetBackgroundColor()});
    }
    static constexpr int32_t kBaselineInLine = 8;
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
    std::vector<DrawnText> drawn;
    int fills = 0;
};

// The program's text factory while it lives: every surface it makes for
// an engine document is the one recorder.
class RecordedPageMarks {
public:
    RecordedPageMarks() { QMTxFactory::SetInstance(new Factory(recorder)); }
    ~RecordedPageMarks() { QMTxFactory::DestroyInstance(); }
    RecordedPageMarks(const RecordedPageMarks&) = delete;
    RecordedPageMarks& operator=(const RecordedPageMarks&) = delete;

    const DrawnText* Find(const std::string& text) const {
        for (const DrawnText& drawn : recorder->drawn)
            if (drawn.text == text) return &drawn;
        return nullptr;
    }

    std::shared_ptr<TextBoxRecorder> recorder = std::make_shared<TextBoxRecorder>();

private:
    class Factory : public QMTxFactory {
    public:
        explicit Factory(std::shared_ptr<TextBoxRecorder> recorder) : fRecorder(std::move(recorder)) {}
        std::shared_ptr<QMGraphicsImp> CreateGraphics(TxDocRef) override { return fRecorder; }

    private:
        std::shared_ptr<TextBoxRecorder> fRecorder;
    };
};

// What page `page` (counted from 0) of the paper draws as its marks.
inline std::vector<DrawnText> DrawnPageMarks(const QMPageMarkContext& context, int32_t page, const QMRect& paper,
                                             const QMPageAreas& areas) {
    auto imp = std::make_shared<TextBoxRecorder>();
    QMGraphics graphics(imp);
    DrawPageMarks(graphics, context, page, paper, areas, paper);
    return imp->drawn;
}
