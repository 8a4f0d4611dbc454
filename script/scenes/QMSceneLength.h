#pragma once

// How long a stretch of script is in pages and eighths of a page: one page
// and three eighths reads "1 3/8", three eighths "3/8", two pages "2", an
// empty stretch "0". Any part of an eighth counts as a whole one.

#include <cstdint>
#include <string>

#include "QMGenericRange.h"
#include "QMSceneLengthMeasure.h"

class QMTxText;

// The text of `height` points on pages whose usable height is `pageHeight`
// points. A page under 8 points high has no eighths to count: "0".
std::string FormatSceneLength(int32_t height, int32_t pageHeight);

// The pages a FormatSceneLength text stands for: "1 3/8" is 1.375, "3/8"
// 0.375, "2" 2.0; the scene tables sort by it. Text that is no number is 0.
double ParseSceneLength(const std::string& text);

// The sum of the heights of the laid-out lines that hold [start, end)
// (0 for an empty range); a line's height includes its space before.
int32_t MeasureRangeHeight(QMGenericRange<int> range, QMTxText& text);

// The paper height of the default printer's page less the margins as set
// (not the larger effective ones that headers and footers cause).
int32_t UsablePageHeight(int32_t topMargin, int32_t bottomMargin);

// The length of the range on pages of that usable height, as text and as
// a number of pages (0 for a page under 8 points high).
std::string SceneLengthText(QMGenericRange<int> range, QMTxText& text, int32_t pageHeight);
float SceneLengthInPages(QMGenericRange<int> range, QMTxText& text, int32_t pageHeight);

// The script's own measure: the laid-out height of the stretch on pages of
// the usable height (the default printer's paper less the script text's
// margins). A script text that lies over no text object measures "0".
class QMScriptSceneLengthMeasure : public QMSceneLengthMeasure {
public:
    std::string SceneLengthText(QMGenericRange<int> range, QMSPText& text) override;
    float SceneLengthInPages(QMGenericRange<int> range, QMSPText& text) override;
};
