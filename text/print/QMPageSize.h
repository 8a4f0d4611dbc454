#pragma once

// Paper sizes: a name and a width and height in inches. The sizes the
// program knows are US Letter and A4; sizes are matched in whole points
// (inches x 72, rounded), with a tolerance, because the same paper is
// written as 8.26 or 8.27 inches and printers report it a few points off.

#include <cstdint>
#include <string>
#include <vector>

struct QMPageSize {
    std::string name;
    double width = 8.5;   // inches
    double height = 11.0;

    int32_t WidthInPoints() const;
    int32_t HeightInPoints() const;

    friend bool operator==(const QMPageSize&, const QMPageSize&) = default;
};

// "US Letter" 8.5 x 11 and "A4" 8.26 x 11.69, in that order; a copy.
std::vector<QMPageSize> QMKnownPageSizes();
QMPageSize QMDefaultPageSize();

// The known size whose sides each lie within `tolerance` points of
// width x height points (the first in list order), or US Letter.
inline constexpr int32_t kQMPrinterPaperTolerance = 7;
QMPageSize QMPageSizeForPaper(int32_t widthPoints, int32_t heightPoints,
                              int32_t tolerance = kQMPrinterPaperTolerance);
// The known size of width x height inches, compared in whole points within
// one point; false when none matches.
bool QMFindKnownPageSize(double widthInches, double heightInches, QMPageSize& found);
// The known size of this name (exact, byte for byte); false when none.
bool QMFindKnownPageSizeByName(const std::string& name, QMPageSize& found);
