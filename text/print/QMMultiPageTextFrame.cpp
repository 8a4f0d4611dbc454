// What a multi-page text draws on each page besides its text: on screen
// the desk or background around the page, then the page's extras and its
// header and footer, each a copy of the header manager's text laid out in
// its place, with its fields filled in for the page.

#include <algorithm>
#include <optional>
#include <vector>

#include "QMEmbeddedHeaderObject.h"
#include "QMFilledHeaderText.h"
#include "QMGraphics.h"
#include "QMHeaderDisplayObject.h"
#include "QMMultiPageText.h"
#include "QMProgramRangeSpecs.h"
#include "QMRegion.h"
#include "QMRangeSpec.h"
#include "QMTxConversions.h"
#include "QMTxFactory.h"
#include "QMTxGraphics.h"
#include "TxDeviceLayer.h"
#include "TxDevice.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxForeignDC.h"
#include "TxGraphicsContext.h"
#include "TxPageCount.h"
#include "TxShape.h"

namespace {

bool Meets(const QMRect& a, const QMRect& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}

// The context's state (clip, mapping, font) is the page's again afterwards.
class ContextStateScope {
public:
    explicit ContextStateScope(TxGraphicsContext& context) : fContext(context), fSaved(context.SaveState()) {}
    ~ContextStateScope() { fContext.RestoreState(fSaved); }
    ContextStateScope(const ContextStateScope&) = delete;
    ContextStateScope& operator=(const ContextStateScope&) = delete;

private:
    TxGraphicsContext& fContext;
    int32_t fSaved;
};

// Draws the copy into the rectangle on the context the page is drawn on
// now, at the page's scale: the copy takes the text's scaling, so a zoomed
// page shows its header where and as large as the zoom puts it.
void DrawOnCurrentDevice(TxDocRef page, QMTxText& copy, const QMRect& rect) {
    TxDevice* device = TxGetCurrentDrawingDevice(TxGetGlobals(page));
    if (!device) return;
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (!context) return;
    const ContextStateScope state(*context);
    const TxDocRef drawn = copy.GetEngineDocument();
    const TxForeignDCScope lent(drawn, context, TxScaling{});
    TxScaling scaling;
    TxGetScaling(page, &scaling);
    TxSetScaling(drawn, scaling, kTxDrawNothing);
    TxDrawDocumentInRect(drawn, QMRectToEdges(QMScaleRectToView(page, rect)), kTxDrawDirectNoErase);
}

// Fills on the context the page is drawn on now, in device pixels, kept
// inside the page's band. The engine calls the page hook with the clip of
// the page's text area; the desk and the page edges lie outside it, so the
// clip is lifted while they are filled and given back afterwards.
class BandPainter {
public:
    BandPainter(TxDevice* device, const QMRect& band)
        : fTaken(device), fFlags(device->colorFlags), fBand(band) {
        if (TxGraphicsContext* context = fTaken.Get()) {
            fState.emplace(*context);
            context->SelectClip(nullptr);
        }
    }
    bool CanPaint() const { return fTaken.Get() != nullptr && fBand.HasArea(); }
    const QMRect& Band() const { return fBand; }

    void Fill(const QMRect& rect, const QMColor& color) {
        const QMRect inside = rect.Intersection(fBand);
        if (!inside.HasArea()) return;
        fTaken.Get()->FillRect(TxPlatformRect{inside.x, inside.y, int32_t(inside.Right()), int32_t(inside.Bottom())},
                               color.ToRGB() | fFlags);
    }
    void Fill(const QMRegion& region, const QMColor& color) {
        for (const QMRect& rect : region.GetRects()) Fill(rect, color);
    }
    // A frame one pixel wide just outside the rectangle.
    void FrameAround(const QMRect& rect, const QMColor& color) {
        const QMRect outer = Grown(rect, 1);
        Fill(QMRect(outer.x, outer.y, outer.width, 1), color);
        Fill(QMRect(outer.x, int32_t(outer.Bottom()) - 1, outer.width, 1), color);
        Fill(QMRect(outer.x, rect.y, 1, rect.height), color);
        Fill(QMRect(int32_t(rect.Right()), rect.y, 1, rect.height), color);
    }
    static QMRect Grown(const QMRect& rect, int32_t by) {
        return QMRect(rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by);
    }

private:
    TxDeviceDCScope fTaken;
    std::optional<ContextStateScope> fState;
    TxColorRef fFlags;
    QMRect fBand;
};

// The page's marks stand in its margins. On screen the engine calls the
// page hook clipped to the page's text area, which leaves them out; they
// are drawn with the page itself (as far as the window shows it) for the
// clip, and the engine's clip comes back afterwards.
// The marks are placed in the page's own units, which the zoom maps to the
// window's pixels.
class PageClip {
public:
    PageClip(TxDevice* device, const QMRect& page, const QMRect& visible, int32_t zoomPercent) : fTaken(device) {
        TxGraphicsContext* context = fTaken.Get();
        if (!context) return;
        fState.emplace(*context);
        const QMRect shown = page.Intersection(visible);
        TxRegion region;
        if (shown.HasArea())
            region.push_back(TxPlatformRect{shown.x, shown.y, int32_t(shown.Right()), int32_t(shown.Bottom())});
        context->SelectClip(&region);
        if (zoomPercent != 100) {
            context->SetMapMode(TxMapMode::Anisotropic);
            context->SetWindowExtent(100, 100);
            context->SetViewportExtent(zoomPercent, zoomPercent);
        }
    }
    PageClip(const PageClip&) = delete;
    PageClip& operator=(const PageClip&) = delete;

private:
    TxDeviceDCScope fTaken;
    std::optional<ContextStateScope> fState;
};

// A page as it lies on the drawing, in device pixels.
struct PlacedPage {
    int32_t index;
    QMRect rect;
};

// The band and the pages that meet it: the one above (when there is one),
// this one and the one below (when there is one).
struct PageBand {
    QMRect band;
    std::vector<PlacedPage> pages;
};

PageBand BandOfPage(TxDocRef document, int32_t pageIndex, const QMRect& pageRect, int32_t gap) {
    const QMRect visible = QMRectFromEdges(TxGetShapeBounds(TxGetVisibleArea(document)));
    const int32_t step = pageRect.height + gap;
    auto placed = [&](int32_t by) {
        return QMScaleRectToView(document, QMRect(pageRect.x, pageRect.y + by * step, pageRect.width, pageRect.height));
    };
    PageBand result;
    const bool above = pageIndex > 0, below = pageIndex + 1 < TxGetPageCount(document);
    if (above) result.pages.push_back({pageIndex - 1, placed(-1)});
    result.pages.push_back({pageIndex, placed(0)});
    if (below) result.pages.push_back({pageIndex + 1, placed(1)});
    const int64_t top = above ? result.pages.front().rect.Bottom() : visible.Top();
    const int64_t bottom = below ? result.pages.back().rect.Top() : visible.Bottom();
    if (visible.HasArea() && top < bottom)
        result.band = QMRect(visible.x, int32_t(top), visible.width, int32_t(bottom - top));
    return result;
}

}  // namespace

void QMMultiPageText::DrawPageBackground(int32_t pageIndex, const QMRect& pageRect) {
    const TxDocRef document = GetEngineDocument();
    TxDevice* device = TxGetCurrentDrawingDevice(TxGetGlobals(document));
    if (!device) return;
    const PageBand placed = BandOfPage(document, pageIndex, pageRect, GetPageGap());
    BandPainter painter(device, placed.band);
    if (!painter.CanPaint()) return;
    const bool sheets = IsPageView();
    // Sheets keep their border and ring out of the fill.
    QMRegion around(placed.band);
    for (const PlacedPage& page : placed.pages) around.SubtractRect(BandPainter::Grown(page.rect, sheets ? 2 : 0));
    if (!sheets) {
        painter.Fill(around, GetBackgroundColor());
        for (size_t i = 1; i < placed.pages.size(); ++i) {
            const QMRect& upper = placed.pages[i - 1].rect;
            const int64_t y = upper.Bottom() + (placed.pages[i].rect.Top() - upper.Bottom()) / 2;
            painter.Fill(QMRect(placed.band.x, int32_t(y), placed.band.width, 1), GetTextColor());
        }
        return;
    }
    painter.Fill(around, GetDeskColor(pageIndex));
    const QMColor background = GetBackgroundColor();
    for (const PlacedPage& page : placed.pages) {
        const QMColor pageColor = GetPageColor(page.index);
        fDrawnPageColors[page.index] = pageColor;
        painter.FrameAround(page.rect, QMColor::DarkShadowColor());
        painter.FrameAround(BandPainter::Grown(page.rect, 1), pageColor == background ? GetDeskColor(page.index) : pageColor);
    }
}

std::vector<QMMultiPageText::ColoredPage> QMMultiPageText::GetColoredPagesIn(const QMRect& windowArea) {
    std::vector<ColoredPage> out;
    if (!IsPageDisplayOn() || !IsPageView() || !ShowsPageColors() || !windowArea.HasArea()) return out;
    const TxDocRef document = GetEngineDocument();
    const QMColor background = GetBackgroundColor();
    const QMGenericRange<int> visible = GetVisibleRange();
    const int32_t count = GetPageCount(QMLayout::kAsIs);
    const int32_t first = std::max(0, GetPageIndexAt(QMTextPosition(visible.GetStart()), QMLayout::kAsIs) - 1);
    const int32_t last = std::min(count - 1, GetPageIndexAt(QMTextPosition(visible.GetEnd()), QMLayout::kAsIs) + 1);
    const int32_t perPage = std::max(1, TxGetShapeRectCount(TxGetPageArea(document)));
    for (int32_t page = first; page <= last; ++page) {
        const QMColor color = GetPageColor(page);
        if (color == background) continue;
        TxPoint offset{};
        TxGetPageOffset(document, page * perPage, &offset);
        QMRect rect = GetPageRect();
        rect.x += offset.h;
        rect.y += offset.v;
        rect = DocumentRectToWindow(rect);
        if (rect.Intersects(windowArea)) out.push_back({rect, color});
    }
    return out;
}

bool QMMultiPageText::NeedsWholeDrawing() {
    if (!IsPageDisplayOn() || !IsPageView() || fDrawnPageColors.empty()) return false;
    // Without page colours every page is the background's colour: only a
    // ring drawn in another (colours shown until now) has to go. This
    // spares finding the visible range after every key.
    if (!ShowsPageColors()) {
        const QMColor background = GetBackgroundColor();
        const bool stale = std::any_of(fDrawnPageColors.begin(), fDrawnPageColors.end(),
                                       [&](const auto& drawn) { return drawn.second != background; });
        if (stale) fDrawnPageColors.clear();
        return stale;
    }
    const QMGenericRange<int> visible = GetVisibleRange();
    const int32_t first = GetPageIndexAt(QMTextPosition(visible.GetStart()), QMLayout::kAsIs);
    const int32_t last = GetPageIndexAt(QMTextPosition(visible.GetEnd()), QMLayout::kAsIs);
    const int32_t count = GetPageCount(QMLayout::kAsIs);
    for (int32_t page = std::max(0, first - 1); page <= std::min(last + 1, count - 1); ++page) {
        const auto drawn = fDrawnPageColors.find(page);
        if (drawn != fDrawnPageColors.end() && drawn->second != GetPageColor(page)) return true;
    }
    return false;
}

std::unique_ptr<QMHeaderDisplayObject> QMMultiPageText::CreateHeaderDisplayObject(uint32_t fieldType) {
    return std::make_unique<QMHeaderDisplayObject>(fieldType, *this);
}

void QMMultiPageText::FillHeaderFields(QMTxText& copy, int32_t pageIndex) {
    QMEmbeddedHeaderObject field("", 0);
    for (int32_t from = 0; from < copy.GetTextLength();) {
        const int32_t at = copy.FindEmbeddedRef(field, from, QMEmbeddedRefKind::kHeaderField);
        if (at < from) break;
        const std::string shown = CreateHeaderDisplayObject(field.GetValue())->GetText(pageIndex);
        from = at + 2 + QMReplaceHeaderField(copy, at, 2, shown);
    }
    TxSetBackgroundColor(copy.GetEngineDocument(), TxGetBackgroundColor(GetEngineDocument()));
}

bool QMMultiPageText::DrawPageFrame(int32_t pageIndex, const QMRect& pageRect) {
    if (!IsPageDisplayOn()) return false;
    const TxDocRef document = GetEngineDocument();
    const bool printing = (TxGetAttributes(document) & kTxAttrImagingPage) != 0;
    if (!printing) DrawPageBackground(pageIndex, pageRect);
    if (!printing || DrawsExtrasWhenPrinting()) {
        if (QMTxFactory* factory = QMTxFactory::Instance()) {
            std::optional<PageClip> clip;
            if (!printing)
                if (TxDevice* device = TxGetCurrentDrawingDevice(TxGetGlobals(document)))
                    clip.emplace(device, QMScaleRectToView(document, pageRect),
                                 QMRectFromEdges(TxGetShapeBounds(TxGetVisibleArea(document))), GetZoom());
            QMTxGraphics graphics(factory->CreateGraphics(document));
            DrawPageExtras(graphics, pageIndex, pageRect);
        }
    }
    DrawHeaderOrFooter(QMPagePart::kHeader, pageIndex, pageRect);
    DrawHeaderOrFooter(QMPagePart::kFooter, pageIndex, pageRect);
    return true;
}

void QMMultiPageText::DrawHeaderOrFooter(QMPagePart part, int32_t pageIndex, const QMRect& pageRect) {
    const TxDocRef document = GetEngineDocument();
    const bool header = part == QMPagePart::kHeader;
    if (pageIndex < 0 || pageIndex >= TxGetPageCount(document)) return;
    if (!(header ? ShowsHeaderOn(pageIndex) : ShowsFooterOn(pageIndex))) return;
    // An empty header or footer (shown, nothing typed in it) draws nothing:
    // it is neither copied nor drawn, page after page.
    const QMHeaderMgr& headers = fPageData.headerMgr;
    if ((header ? headers.GetHeaderText() : headers.GetFooterText()).GetTextLength() == 0) return;
    // Measured for the paper, then moved to where this page lies.
    const QMRect paper = GetPageRect();
    QMRect rect = header ? GetHeaderRect(paper) : GetFooterRect(paper);
    rect.x += pageRect.x - paper.x;
    rect.y += pageRect.y - paper.y;
    // A page imaged into another device is drawn whole; on screen only
    // what the visible area shows.
    const bool printing = (TxGetAttributes(document) & kTxAttrImagingPage) != 0;
    const QMRect clip = QMRectFromEdges(TxGetShapeBounds(TxGetVisibleArea(document)));
    if (!printing && !Meets(rect, QMScaleRectFromView(document, clip))) return;
    std::unique_ptr<QMFilledHeaderText>& filled = header ? fFilledHeader : fFilledFooter;
    if (!filled) filled = std::make_unique<QMFilledHeaderText>();
    const auto makeCopy = [&headers, header](const QMRect& area) {
        return header ? headers.CreateHeaderText(area) : headers.CreateFooterText(area);
    };
    const auto fieldText = [this, pageIndex](uint32_t type) {
        return CreateHeaderDisplayObject(type)->GetText(pageIndex);
    };
    const auto version = [&headers, header] { return header ? headers.GetHeaderVersion() : headers.GetFooterVersion(); };
    QMTxText& copy = filled->Fill(version, rect, makeCopy, fieldText);
    TxSetBackgroundColor(copy.GetEngineDocument(), TxGetBackgroundColor(document));
    DrawOnCurrentDevice(document, copy, rect);
}
