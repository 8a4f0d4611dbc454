#pragma once

// The page marks (MORE, CONTINUED, scene numbers) a page draws, recorded
// as text: each text with the box it stands in. Texts measure as 12-point
// Courier (7.2 points a character, 12 high). Header only, for programs
// that link the script library.
//
//   const std::vector<DrawnText> drawn = DrawnPageMarks(context, 0, paper, areas);
//   EXPECT_EQ(drawn[0].text, "(MORE)");

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMGraphics.h"
#include "QMGraphicsImp.h"
#include "QMSPPageMarks.h"

struct DrawnText {
    std::string text;
    QMRect box;
};

class TextBoxRecorder : public QMGraphicsImp {
public:
    void FillRect(const QMRect&, const QMColor&) override {}
    QMPoint MeasureText(const std::string& text, const QMFontSpec&) override {
        return {static_cast<int32_t>(text.size() * 72 / 10), 12};
    }
    void DrawRotatedText(const std::string& text, const QMFontSpec&, const QMRect& box, int32_t) override {
        drawn.push_back({text, box});
    }
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
    std::vector<DrawnText> drawn;
};

// What page `page` (counted from 0) of the paper draws as its marks.
inline std::vector<DrawnText> DrawnPageMarks(const QMPageMarkContext& context, int32_t page, const QMRect& paper,
                                             const QMPageAreas& areas) {
    auto imp = std::make_shared<TextBoxRecorder>();
    QMGraphics graphics(imp);
    DrawPageMarks(graphics, context, page, paper, areas, paper);
    return imp->drawn;
}
