/*
 * Passes drawing and measuring on to a platform object that the graphics factory makes, and sends
 * questions about the screen straight to the factory. Without a factory the screen questions give
 * zero or default values, while work that needs the platform object throws through Imp. Text goes
 * through ApplyCaseStyle before it is measured or truncated, so that the sizes belong to the
 * letters as shown. The monitor helpers choose the work area that suits a rectangle best, even one
 * that lies off every monitor.
 */
#include "QMGraphics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>

#include "QMException.h"
#include "QMGraphicsFactory.h"
#include "QMRegion.h"
#include "QMShape.h"

namespace {

constexpr int32_t kUpperCaseStyle = 0x8000;
constexpr int32_t kLowerCaseStyle = 0x10000;

std::shared_ptr<QMGraphicsImp> FromFactory() {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    return factory ? std::shared_ptr<QMGraphicsImp>(factory->CreateGraphicsImp()) : nullptr;
}

// Left, top, right, bottom in 64 bits, so that no sum or difference of
// two 32-bit edges overflows.
struct Edges {
    int64_t left, top, right, bottom;
    explicit Edges(const QMRect& r) : left(r.Left()), top(r.Top()), right(r.Right()), bottom(r.Bottom()) {}
};

// The monitor that the rectangle overlaps most; the first wins ties.
const QMRect* LargestOverlap(const std::vector<QMRect>& monitors, const QMRect& rect) {
    const QMRect* best = nullptr;
    int64_t bestArea = 0;
    for (const QMRect& monitor : monitors) {
        const QMRect common = monitor.Intersection(rect);
        // Rectangles that are apart or only touch have no common area and do not count as
        // overlapping.
        if (common.width < 1 || common.height < 1) continue;
        // The product is formed in 64 bits: 70000 by 70000 is 4,900,000,000, more than 32 bits
        // hold.
        const int64_t area = int64_t{common.width} * common.height;
        if (area > bestArea) best = &monitor, bestArea = area;
    }
    return best;
}

// The gap between the rectangle and a monitor that lies wholly beside it,
// counted only on the sides where the other axis overlaps when `inLine`.
int64_t Gap(const Edges& m, const Edges& r, bool inLine) {
    // The comparisons are strict, so ranges that merely touch do not overlap. For a monitor from 0
    // to 1920 across and 0 to 1080 down, a rectangle from 2000 to 2100 across and 100 to 200 down
    // overlaps only vertically, and its gap is 2000 - 1920 = 80.
    const bool horizontal = m.left < r.right && r.left < m.right;
    const bool vertical = m.top < r.bottom && r.top < m.bottom;
    // This value stands for "no gap counted". Nearest starts from the same value and asks for a
    // smaller one, so a monitor placed diagonally is never chosen when `inLine` is set.
    int64_t gap = std::numeric_limits<int32_t>::max();
    if (horizontal || !inLine) {
        if (m.top >= r.bottom) gap = std::min(gap, m.top - r.bottom);
        if (m.bottom <= r.top) gap = std::min(gap, r.top - m.bottom);
    }
    // Without `inLine` a diagonal monitor gets the smaller of its two gaps, not the straight
    // distance: 80 across and 120 down count as 80.
    if (vertical || !inLine) {
        if (m.left >= r.right) gap = std::min(gap, m.left - r.right);
        if (m.right <= r.left) gap = std::min(gap, r.left - m.right);
    }
    return gap;
}

const QMRect* Nearest(const std::vector<QMRect>& monitors, const QMRect& rect, bool inLine) {
    const QMRect* best = nullptr;
    int64_t bestGap = std::numeric_limits<int32_t>::max();
    for (const QMRect& monitor : monitors) {
        const int64_t gap = Gap(Edges(monitor), Edges(rect), inLine);
        // The strict comparison keeps the earlier monitor when two are equally near.
        if (gap < bestGap) best = &monitor, bestGap = gap;
    }
    return best && best->width >= 1 && best->height >= 1 ? best : nullptr;
}

}  // namespace

QMGraphics::QMGraphics() : fImp(FromFactory()) {}

// The operation's name goes into the exception text, so the message tells which call was made
// without a platform object.
QMGraphicsImp& QMGraphics::Imp(const char* operation) const {
    if (!fImp) throw QMException(std::string("QMGraphics::") + operation + ": the graphics has no platform object", 0);
    return *fImp;
}

std::unique_ptr<QMGraphics> QMGraphics::CreateOffscreen(const QMRect& rect) {
    auto offscreen = std::make_unique<QMGraphics>();
    // The platform object is tested directly because Imp would throw, and here a failure is
    // answered with null. The bitmap must exist before the origin is set; when it cannot be made,
    // the unfinished graphics is freed on return.
    if (!offscreen->fImp || !offscreen->fImp->CreateOffscreenBitmap(rect)) return nullptr;
    offscreen->SetOriginFromRect(rect);
    return offscreen;
}

void QMGraphics::DrawShape(const QMShape& shape, const QMPen& pen, const QMBrush& brush) {
    // The shape must answer a region, as it is dereferenced without a test. The region is owned
    // here and freed once DrawRegion returns.
    const std::unique_ptr<QMRegion> region = shape.CreateRegion();
    DrawRegion(*region, pen, brush);
}

QMPoint QMGraphics::MeasureWrappedText(const std::string& text, const QMFontSpec& font, const QMRect& rect) {
    // Empty text is answered before Imp is asked, so it measures as a default point even where
    // there is no platform object.
    if (text.empty()) return QMPoint();
    return Imp("MeasureWrappedText").MeasureWrappedText(ApplyCaseStyle(text, font), font, rect);
}

QMPoint QMGraphics::MeasureText(const std::string& text, const QMFontSpec& font) {
    if (text.empty()) return QMPoint();
    return Imp("MeasureText").MeasureText(ApplyCaseStyle(text, font), font);
}

QMFontMetrics QMGraphics::GetScreenFontMetrics(const QMFontSpec& font) {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    return factory ? factory->GetScreenFontMetrics(font) : QMFontMetrics();
}

int32_t QMGraphics::GetLineHeightAtResolution(const QMFontSpec& font, int32_t dotsPerInch) {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    return factory ? factory->GetLineHeightAtResolution(font, dotsPerInch) : 0;
}

QMRect QMGraphics::GetScreenWorkArea(const QMRect& unused) {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    return factory ? factory->GetScreenWorkArea(unused) : QMRect();
}

int32_t QMGraphics::GetMonitorCount() {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    return factory ? factory->GetMonitorCount() : 0;
}

QMRect QMGraphics::GetMonitorRect(int32_t index, bool workArea) {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    return factory ? factory->GetMonitorRect(index, workArea) : QMRect();
}

int32_t QMGraphics::GetScreenColorDepth() {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    return factory ? factory->GetScreenColorDepth(0) : 0;
}

QMPoint QMGraphics::MeasureTextOnScreen(const std::string& text, const QMFontSpec& font) {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    if (text.empty() || !factory) return QMPoint();
    return factory->MeasureTextOnScreen(ApplyCaseStyle(text, font), font);
}

QMPoint QMGraphics::MeasureWrappedTextOnScreen(const std::string& text, const QMFontSpec& font, const QMRect& rect) {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    if (text.empty() || !factory) return QMPoint();
    return factory->MeasureWrappedTextOnScreen(ApplyCaseStyle(text, font), font, rect);
}

std::string QMGraphics::TruncateTextOnScreen(const std::string& text, int32_t width, const QMFontSpec& font,
                                             bool pathEllipsis) {
    QMGraphicsFactory* factory = QMGraphicsFactory::Instance();
    // The case changes first because capitals and small letters can differ in width, which decides
    // where the text is cut. Without a factory the whole text comes back, with its case applied
    // but not shortened.
    const std::string shown = ApplyCaseStyle(text, font);
    return factory ? factory->TruncateTextOnScreen(shown, width, font, pathEllipsis) : shown;
}

QMRect QMGraphics::FindMonitorWorkArea(const QMRect& rect) {
    std::vector<QMRect> monitors;
    const int32_t count = GetMonitorCount();
    for (int32_t i = 0; i < count; ++i) monitors.push_back(GetMonitorRect(i, true));
    // Work areas are compared, not full monitor areas. The first monitor's is passed along as the
    // last resort.
    return QMChooseMonitorWorkArea(monitors, rect, GetMonitorRect(0, true));
}

QMRect QMChooseMonitorWorkArea(const std::vector<QMRect>& monitors, const QMRect& rect, const QMRect& first) {
    // The order matters: a monitor that shares some area wins, then the nearest one straight
    // beside, above or below, then the nearest in any direction. Each rectangle is copied on
    // return, so the answer does not depend on the list.
    if (const QMRect* overlap = LargestOverlap(monitors, rect)) return *overlap;
    if (const QMRect* inLine = Nearest(monitors, rect, true)) return *inLine;
    if (const QMRect* nearest = Nearest(monitors, rect, false)) return *nearest;
    return first;
}

std::string ApplyCaseStyle(const std::string& text, const QMFontSpec& font) {
    const int32_t style = font.GetStyle();
    if (!(style & (kUpperCaseStyle | kLowerCaseStyle))) return text;
    std::string shown = text;
    const auto& ctype = std::use_facet<std::ctype<char>>(std::locale());
    // Upper case wins when both style bits are set. The conversion goes byte by byte through the
    // global locale, so the text keeps its length.
    if (style & kUpperCaseStyle)
        ctype.toupper(shown.data(), shown.data() + shown.size());
    else
        ctype.tolower(shown.data(), shown.data() + shown.size());
    return shown;
}
