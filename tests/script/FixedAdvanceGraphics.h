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
#include "QMTxFactory.h"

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

// For its lifetime the program's graphics factory hands out one
// fixed-advance surface, so texts measure and draw their embeds on it.
class FixedAdvanceFactoryScope {
public:
    FixedAdvanceFactoryScope() : fPrevious(QMTxFactory::Instance()) { QMTxFactory::SetInstance(&fFactory); }
    FixedAdvanceGraphics& Surface() { return *fFactory.surface; }
    ~FixedAdvanceFactoryScope() { QMTxFactory::SetInstance(fPrevious); }
    FixedAdvanceFactoryScope(const FixedAdvanceFactoryScope&) = delete;
    FixedAdvanceFactoryScope& operator=(const FixedAdvanceFactoryScope&) = delete;

private:
    class Factory : public QMTxFactory {
    public:
        std::shared_ptr<QMGraphicsImp> CreateGraphics(TxDocRef) override { return surface; }
        std::shared_ptr<FixedAdvanceGraphics> surface = std::make_shared<FixedAdvanceGraphics>();
    };
    Factory fFactory;
    QMTxFactory* fPrevious;
};
