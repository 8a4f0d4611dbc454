/*
 * Matches paper dimensions or a name against a small built-in table of sizes. Dimensions are
 * compared in whole points, so slightly different inch values for one paper still meet. One lookup
 * falls back to US Letter; the others report failure and leave the output argument untouched.
 */
#include "QMPageSize.h"

#include <cstdlib>

#include "QMUnitConversions.h"

namespace {

// In points: 8.27 inches is 595.44 points and A4's 8.26 is 594.72, so they still match.
constexpr int32_t kInchMatchTolerance = 1;

bool Near(int32_t a, int32_t b, int32_t tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace

int32_t QMPageSize::WidthInPoints() const { return InchesToPoints(width); }
int32_t QMPageSize::HeightInPoints() const { return InchesToPoints(height); }

std::vector<QMPageSize> QMKnownPageSizes() {
    static const std::vector<QMPageSize> known{
        {"US Letter", 8.5, 11.0}, {"A4", 8.26, 11.69}, {"US Legal", 8.5, 14.0}, {"A5", 5.83, 8.27}};
    return known;
}

QMPageSize QMDefaultPageSize() { return {"US Letter", 8.5, 11.0}; }

// The first entry in table order within tolerance wins, not the nearest: 595 x 842 with tolerance
// 50 gives US Letter (612 x 792), listed before A4. A US Letter result may also mean no match.
QMPageSize QMPageSizeForPaper(int32_t widthPoints, int32_t heightPoints, int32_t tolerance) {
    for (const QMPageSize& size : QMKnownPageSizes())
        if (Near(size.WidthInPoints(), widthPoints, tolerance) && Near(size.HeightInPoints(), heightPoints, tolerance))
            return size;
    return QMDefaultPageSize();
}

bool QMFindKnownPageSize(double widthInches, double heightInches, QMPageSize& found) {
    const int32_t width = InchesToPoints(widthInches);
    const int32_t height = InchesToPoints(heightInches);
    for (const QMPageSize& size : QMKnownPageSizes()) {
        if (Near(size.WidthInPoints(), width, kInchMatchTolerance) &&
            Near(size.HeightInPoints(), height, kInchMatchTolerance)) {
            found = size;
            return true;
        }
    }
    return false;
}

// Exact, case-sensitive comparison.
bool QMFindKnownPageSizeByName(const std::string& name, QMPageSize& found) {
    for (const QMPageSize& size : QMKnownPageSizes()) {
        if (size.name == name) {
            found = size;
            return true;
        }
    }
    return false;
}

bool QMMakeCustomPageSize(double widthInches, double heightInches, QMPageSize& made) {
    // Both limits are inclusive; NaN fails the comparisons and is refused.
    const auto fits = [](double side) { return side >= kQMSmallestPaperInches && side <= kQMLargestPaperInches; };
    if (!fits(widthInches) || !fits(heightInches)) return false;
    made = QMPageSize{kQMCustomPageSizeName, widthInches, heightInches};
    return true;
}
