#pragma once

// A graphics surface of fixed advances for measuring tests: every
// character is 0.6 of the font's size wide (12 points: 7.2, rounded per
// text), and a line is as high as the size. Drawing is recorded.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QMGraphics.h"
#include "QMGraphicsImp.h"

class FixedAdvanceGraphics : public QMGraphicsImp {
public:
    static QMGraphics Make() { return QMGraphics(std::make_shared<FixedAdvanceGraphics>()); }
    static int32_t Width(const std::string& text, int32_t size) {
        return static_cast<int32_t>(std::lround(0.6 * size * static_cast<double>(text.size())));
    }

    void FillRect(const QMRect& rect, const QMColor&) override { fills.push_back(rect); }
    QMPoint MeasureText(const std::string& text, const QMFontSpec& font) override {
        return {Width(text, font.GetSize()), font.GetSize()};
    }
    void DrawRotatedText(const std::string& text, const QMFontSpec&, const QMRect&, int32_t) override {
        texts.push_back(text);
    }
    void DrawLines(const std::vector<QMPoint>& points, const QMColor&) override { lines.push_back(points); }

    std::vector<QMRect> fills;
    std::vector<std::string> texts;
    std::vector<std::vector<QMPoint>> lines;
};
