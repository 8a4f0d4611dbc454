#pragma once

// Paper sizes: a name and a width and height in inches. The sizes the
// program knows by name are US Letter, A4, US Legal and A5; sizes are
// matched in whole points (inches x 72, rounded), with a tolerance, because
// the same paper is written as 8.26 or 8.27 inches and printers report it
// a few points off. Any other paper a document names is a custom size
// ("Custom"), kept as it is while each side lies within the bounds below.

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

// "US Letter" 8.5 x 11, "A4" 8.26 x 11.69, "US Legal" 8.5 x 14 and "A5"
// 5.83 x 8.27, in that order; a copy.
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

// A paper that no known size fits: its sides, each from 2 to 48 inches
// (anything else is no paper a script is laid out on); false otherwise.
inline constexpr const char* kQMCustomPageSizeName = "Custom";
inline constexpr double kQMSmallestPaperInches = 2.0;
inline constexpr double kQMLargestPaperInches = 48.0;
bool QMMakeCustomPageSize(double widthInches, double heightInches, QMPageSize& made);
