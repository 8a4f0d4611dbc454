/*
 * Prints one page in layers: the page colour, then the title as a rotated watermark, then the
 * text, which is left to the printer made by the registered factory. The watermark is fitted by
 * trying font sizes downwards until the rotated title lies inside the page. Without a platform
 * printer the first two layers are still drawn and PrintPage answers false.
 */
#include "QMTxPrinter.h"

#include <cmath>

#include "QMGraphics.h"
#include "QMMultiPageText.h"
#include "QMPrintContext.h"
#include "QMRevisionView.h"
#include "QMTextPosition.h"

namespace {

constexpr QMColor kWhite(65535, 65535, 65535);
constexpr double kPageColorScale = 1.5;
const char* const kWatermarkFace = "Arial";
constexpr int32_t kBold = 1;

class NullTxPrinter : public QMTxPrinterImp {
public:
    bool PrintPage(QMMultiPageText&, QMPrintContext&, int32_t) override { return false; }
};

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int32_t RoundToInt(double value) { return static_cast<int32_t>(std::floor(value + 0.5)); }

// The page rectangle scaled by 1.5 about the surface's origin, with a
// negative side turned round.
QMRect PageColorRect(const QMRect& page) {
    int32_t left = RoundToInt(kPageColorScale * page.x);
    int32_t top = RoundToInt(kPageColorScale * page.y);
    // The sum is made in double so that x plus width cannot overflow int32_t. For a Letter page at
    // the origin the right edge is 918 and the bottom 1188.
    int32_t right = RoundToInt(kPageColorScale * (double(page.x) + page.width));
    int32_t bottom = RoundToInt(kPageColorScale * (double(page.y) + page.height));
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return QMRect(left, top, right - left, bottom - top);
}

// Where the measured text sits at the page's diagonal, and whether it
// stays inside the page there.
struct Placement {
    int32_t left, top, right, bottom;
    bool fits;
};

// Half the text's width is projected along the diagonal (a, b) and half its height across it (c,
// d), each cut to whole points. A 400 x 100 text on a 600 x 600 page at 45 degrees has a = b = 141
// and c = d = 35, so left is 194, top 124, right 476 and bottom 406, and it fits.
Placement Place(const QMPoint& measured, const QMRect& page, double degrees) {
    const double pi = 4 * std::atan(1.0);
    const double angle = degrees * pi / 180;
    const double complement = (90 - degrees) * pi / 180;
    const int32_t hw = measured.x / 2;
    const int32_t hh = measured.y / 2;
    const auto a = static_cast<int32_t>(hw * std::cos(angle));
    const auto b = static_cast<int32_t>(hw * std::sin(angle));
    const auto c = static_cast<int32_t>(hh * std::cos(complement));
    const auto d = static_cast<int32_t>(hh * std::sin(complement));
    const int32_t halfW = page.width / 2;
    const int32_t halfH = page.height / 2;
    Placement p{halfW - a + c, halfH - d - b, halfW + a + c, halfH - d + b, false};
    p.fits = p.left >= c && p.top >= 0 && int64_t{p.right} <= page.Right() - c && int64_t{p.bottom} <= page.Bottom();
    return p;
}

}  // namespace

std::unique_ptr<QMTxPrinterImp> QMNullTxPrinterFactory::CreatePrinter() { return std::make_unique<NullTxPrinter>(); }

QMTxPrinter::QMTxPrinter() {
    if (QMTxPrinterFactory* factory = QMTxPrinterFactory::Instance()) fImp = factory->CreatePrinter();
}

QMTxPrinter::~QMTxPrinter() = default;

// A page prints once: imaging it twice would put hidden text into a PDF
// twice and double the work on paper.
bool QMTxPrinter::PrintPage(QMMultiPageText& text, QMPrintContext& context, int32_t pageStart) {
    QMGraphics graphics = context.GetGraphics();
    const QMRect page = context.GetPageRect();
    // The fill covers the page, so it must come before the watermark, and both before the text
    // they lie beneath.
    QMDrawPageColor(graphics, page, PageColor(text, context, pageStart));
    QMDrawWatermark(graphics, text.GetTitle(), page);
    return fImp && fImp->PrintPage(text, context, pageStart);
}

QMColor QMTxPrinter::PageColor(QMMultiPageText& text, QMPrintContext& context, int32_t pageStart) {
    // Only a script's pages carry revision colours.
    if (!context.PrintsPageColors() || !dynamic_cast<QMRevisionSource*>(&text)) return kWhite;
    // pageStart is a position in the text, not a page number, so the page index is looked up
    // first.
    return text.GetPageColor(text.GetPageIndexAt(QMTextPosition(pageStart), QMLayout::kUpdate));
}

void QMDrawPageColor(QMGraphics& graphics, const QMRect& page, const QMColor& color) {
    graphics.FillRect(PageColorRect(page), color);
}

// The angle follows the page's diagonal, about 52.3 degrees for 612 x 792; the fitting uses the
// fraction, while the mark keeps the whole 52.
QMWatermark QMFitWatermark(QMGraphics& graphics, const std::string& title, const QMRect& page) {
    const double pi = 4 * std::atan(1.0);
    // A page without width would divide by zero, so it gets an upright 90 degrees.
    const double degrees = page.width != 0 ? std::atan(double(page.height) / page.width) * 180 / pi : 90;
    QMWatermark mark{QMFontSpec(kWatermarkFace, kQMWatermarkLargestSize, kBold, QMColor::WindowTextColor(),
                                QMColor::WindowColor(), 0, 0),
                     {},
                     static_cast<int32_t>(degrees)};
    // The smallest size ends the loop even when the title still does not fit, so a very long title
    // is drawn too large rather than dropped.
    for (int32_t size = kQMWatermarkLargestSize;; --size) {
        mark.font.SetSize(size);
        const QMPoint measured = graphics.MeasureText(title, mark.font);
        const Placement place = Place(measured, page, degrees);
        mark.box = QMRect(place.left, place.top, measured.x, measured.y);
        if (place.fits || size <= kQMWatermarkSmallestSize) break;
    }
    mark.font.SetTextColor(kQMWatermarkGrey);
    return mark;
}

// From the fitting it keeps the font, the angle and the measured size: a 400 x 60 title on a 612 x
// 792 page at the origin gets a box at (106, 366).
void QMDrawWatermark(QMGraphics& graphics, const std::string& title, const QMRect& page) {
    if (title.empty()) return;
    QMWatermark mark = QMFitWatermark(graphics, title, page);
    // Drawn centred on the page, whatever the fitting's box.
    const QMRect centred(page.x + page.width / 2 - mark.box.width / 2, page.y + page.height / 2 - mark.box.height / 2,
                         mark.box.width, mark.box.height);
    graphics.DrawRotatedText(title, mark.font, centred, mark.degrees);
}
