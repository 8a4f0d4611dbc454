#include "QMSceneLength.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "QMMultiPageText.h"
#include "QMPrintAreaInfo.h"
#include "QMSPPageGeometry.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMTextPosition.h"
#include "QMTxText.h"

namespace {

constexpr int32_t kEighths = 8;

std::string Printed(const char* format, int32_t a, int32_t b = 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// The text object beneath a script text, or null.
QMTxText* TxTextOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base != nullptr ? &base->GetTxText() : nullptr;
}

// The margins as set: a text object without page data of its own has the
// default ones.
int32_t UsablePageHeightOf(QMTxText& text) {
    QMPageValues page;
    if (auto* pages = dynamic_cast<QMMultiPageText*>(&text)) page = PageValuesOf(pages->GetPageData());
    return UsablePageHeight(page.topMargin, page.bottomMargin);
}

}  // namespace

std::string FormatSceneLength(int32_t height, int32_t pageHeight) {
    const int32_t eighth = pageHeight / kEighths;
    if (height <= 0 || eighth <= 0) return "0";
    const int32_t e = height / eighth + (height % eighth != 0 ? 1 : 0);
    const int32_t pages = e / kEighths;
    const int32_t rest = e % kEighths;
    if (pages == 0) return Printed("%d/8", rest);
    if (rest != 0) return Printed("%d %d/8", pages, rest);
    return Printed("%d", pages);
}

double ParseSceneLength(const std::string& text) {
    const size_t blank = text.find(' ');
    const size_t slash = text.find('/');
    double whole = 0;
    double fraction = 0;
    if (blank != std::string::npos && blank > 0) whole = std::strtod(text.substr(0, blank).c_str(), nullptr);
    if (slash != std::string::npos && slash > 0) {
        const char digit = text[slash - 1];
        const int f = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : 0;
        if (f > 0) fraction = f * 0.125;
    }
    if (blank == std::string::npos && slash == std::string::npos) whole = std::strtod(text.c_str(), nullptr);
    return whole + fraction;
}

int32_t MeasureRangeHeight(QMGenericRange<int> range, QMTxText& text) {
    int32_t height = 0;
    int32_t i = range.GetStart();
    while (i < range.GetEnd()) {
        height += text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(i)).height;
        const int32_t next = text.GetLineRange(i).GetEnd();
        if (next <= i) break;
        i = next;
    }
    return height;
}

int32_t UsablePageHeight(int32_t topMargin, int32_t bottomMargin) {
    return QMPrintAreaInfo().GetPageRect().height - topMargin - bottomMargin;
}

std::string SceneLengthText(QMGenericRange<int> range, QMTxText& text, int32_t pageHeight) {
    return FormatSceneLength(MeasureRangeHeight(range, text), pageHeight);
}

float SceneLengthInPages(QMGenericRange<int> range, QMTxText& text, int32_t pageHeight) {
    if (pageHeight < kEighths) return 0;
    return static_cast<float>(MeasureRangeHeight(range, text)) / static_cast<float>(pageHeight);
}

std::string QMScriptSceneLengthMeasure::SceneLengthText(QMGenericRange<int> range, QMSPText& text) {
    QMTxText* tx = TxTextOf(text);
    return tx != nullptr ? ::SceneLengthText(range, *tx, UsablePageHeightOf(*tx)) : "0";
}

float QMScriptSceneLengthMeasure::SceneLengthInPages(QMGenericRange<int> range, QMSPText& text) {
    QMTxText* tx = TxTextOf(text);
    return tx != nullptr ? ::SceneLengthInPages(range, *tx, UsablePageHeightOf(*tx)) : 0;
}
