// The text object's geometry: the view (page area) and visible
// rectangles, rectangles of characters, lines and ranges, the zoom and the
// view settings kept in the engine document.

#include <algorithm>
#include <vector>

#include "QMException.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "QMTxConversions.h"
#include "QMTxTextView.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxGeometry.h"
#include "TxInvalidate.h"
#include "TxLineRecord.h"
#include "TxScroll.h"
#include "TxShape.h"
#include "TxSelectionPoints.h"
#include "TxTextBlock.h"

namespace {

// Percent at which nothing is enlarged or reduced. SetZoom uses it as the denominator of the
// scale, so 150 percent becomes 150 over 100.
constexpr int32_t kFullSize = 100;
// The engine keeps a zoom as a 16-bit numerator over 100.
constexpr int32_t kLargestZoom = 32767;

// Turns a document rectangle into one relative to the scroll position, still in unzoomed units:
// with a vertical scroll of 480, y 500 becomes 20. A caller that also wants the zoom applies it
// afterwards.
QMRect Scrolled(TxDocRef document, QMRect rect) {
    const TxPoint scroll = TxGetScrollPosition(document);
    rect.x -= scroll.h;
    rect.y -= scroll.v;
    return rect;
}

// Reads the whole attribute word and writes it back with just the given bit changed, so the
// document's other attributes survive.
void SetAttribute(TxDocRef document, uint32_t bit, QMSwitch on) {
    const uint32_t attributes = TxGetAttributes(document);
    TxSetAttributes(document, on == QMSwitch::kOn ? attributes | bit : attributes & ~bit);
}

}  // namespace

QMRect QMTxTextView::GetViewRect() const {
    TxRect page, visible;
    TxGetAreaBounds(GetEngineDocument(), &page, &visible);
    return QMRectFromEdges(page);
}

// A new size and a mere move take different paths. A new size hands the engine the whole
// rectangle, position included, and returns; a move shifts the page area by the difference and
// then places the selection again.
void QMTxTextView::SetViewRect(const QMRect& rect) {
    const QMRect current = GetViewRect();
    if (rect == current) return;
    const TxDocRef document = GetEngineDocument();
    if (rect.width != current.width || rect.height != current.height) {
        const TxRect page = QMRectToEdges(rect);
        TxSetAreaRects(document, &page, nullptr);
        return;
    }
    TxOffsetAreas(document, rect.x - current.x, rect.y - current.y, kTxAreaPage);
    // Selecting the selection again makes the engine place its points anew.
    const QMGenericRange<int> selection = GetSelectionRange();
    {
        // The selection is first collapsed to its start, so that the second SelectRange is a
        // change: 5 to 9 becomes a caret at 5, then 5 to 9 again. The inner block ends the hold
        // before the real selection is put back.
        const QMTextUpdateHold hold(*this, QMRedraw::kNo);
        SelectRange(QMRangeSpec::QMRangeSpecAtOffset(selection.GetStart()), QMRedraw::kNo);
    }
    SelectRange(QMRangeSpec(selection), QMRedraw::kNo);
}

void QMTxTextView::SetVisibleRect(const QMRect& rect) {
    const TxRect visible = QMRectToEdges(rect);
    TxSetAreaRects(GetEngineDocument(), nullptr, &visible);
}

// Fits the page to the window if windowFlag is set, then centers it across if marginFlag is set.
// Only x changes in the second part, so SetViewRect moves the page there rather than resizing it.
void QMTxTextView::CenterPageInView() {
    if (fData.windowFlag) SetViewRect(fPaintSurface.GetBounds());
    if (!fData.marginFlag) return;
    QMRect view = GetViewRect();
    // The surface width is brought into document units to compare it with the page. A surface of
    // 1200 at 150 percent is 800 wide, so a page of 600 gets x = 100; a page at least as wide as
    // the surface starts at 0.
    const int32_t width = fPaintSurface.GetBounds().width * kFullSize / GetZoom();
    if (width > view.width) {
        view.x = (width - view.width) / 2;
        SetViewRect(view);
    } else if (view.x != 0) {
        view.x = 0;
        SetViewRect(view);
    }
}

QMRect QMTxTextView::WindowRectToDoc(const QMRect& rect) const { return QMScaleRectFromView(GetEngineDocument(), rect); }

QMRect QMTxTextView::GetRangeBounds(const QMRangeSpec& range, QMCoords coords, QMScaled scaled) {
    const QMGenericRange<int> resolved = ResolveRange(range);
    TxRange engineRange{resolved.GetStart(), resolved.GetEnd()};
    // The engine gets the offset of the last character as the end: 5 to 9 is passed as 5 to 8. An
    // empty range is left alone, or its end would fall before its start.
    if (engineRange.end > engineRange.start) --engineRange.end;
    TxRect bounds;
    TxGetRangeBounds(GetEngineDocument(), &engineRange, coords == QMCoords::kScrolled ? TxCoords::Scrolled : TxCoords::Document,
                     scaled == QMScaled::kYes ? TxScaled::Yes : TxScaled::No, &bounds);
    return QMRectFromEdges(bounds);
}

QMRect QMTxTextView::GetCaretRect(const QMTextPosition& position) {
    const TxDocRef document = GetEngineDocument();
    TxRect caret;
    TxGetCaretRect(document, GetOffset(position), &caret);
    return QMScaleRectToView(document, QMRectFromEdges(caret));
}

QMRect QMTxTextView::GetLineRect(QMCoords coords, QMScaled scaled, const QMTextPosition& position) {
    const TxDocRef document = GetEngineDocument();
    // A position outside the text is pulled to its nearest end, so the lookup below gets an offset
    // from 0 to the text length.
    const int32_t offset = std::clamp(GetOffset(position), 0, GetTextLength());
    const TxTextBlock block = TxGetTextBlock(document, TxFindTextBlock(document, offset, TxBlockFetch::LoadAndUpdate));
    const std::vector<TxLineRecord> lines = TxCopyLineRecords(block);
    QMRect rect;
    // Line offsets count from the block's start, so the position is made relative to it as well.
    // The last line that starts at or before the position wins: in a block starting at 100 with
    // lines at 0, 40 and 80, offset 150 becomes 50 and picks the line at 40.
    for (const TxLineRecord& line : lines) {
        if (line.flags == kTxPieceTerminator || line.offset > offset - block.start) break;
        rect = QMRectFromEdges(line.rect);
    }
    if (rect.width == 0) rect.width = 1;
    // Scroll comes off before scaling because it is in document units. With a scroll of 100 at 200
    // percent, a line at 150 goes to 50 and then to 100; scaling first would give 200.
    if (coords == QMCoords::kScrolled) rect = Scrolled(document, rect);
    if (scaled == QMScaled::kYes) rect = QMScaleRectToView(document, rect);
    return rect;
}

QMRect QMTxTextView::GetCharRect(QMCoords coords, QMScaled scaled, const QMTextPosition& position) {
    const int32_t offset = std::clamp(GetOffset(position), 0, GetTextLength());
    TxRect rect;
    TxGetCharRect(GetEngineDocument(), offset, coords == QMCoords::kScrolled ? TxCoords::Scrolled : TxCoords::Document,
                  scaled == QMScaled::kYes ? TxScaled::Yes : TxScaled::No, &rect);
    return QMRectFromEdges(rect);
}

void QMTxTextView::InvalidateView() {
    const DisplayBracket bracket(*this);
    fPaintSurface.InvalidateRect(fPaintSurface.GetBounds());
}

// Scrolls and then scales, the same order as in GetLineRect.
QMRect QMTxTextView::DocumentRectToWindow(const QMRect& rect) const {
    return QMScaleRectToView(GetEngineDocument(), Scrolled(GetEngineDocument(), rect));
}

QMRect QMTxTextView::GetVisibleWindowRect() const {
    return QMRectFromEdges(TxGetShapeBounds(TxGetVisibleArea(GetEngineDocument())));
}

void QMTxTextView::InvalidateWindowRect(const QMRect& rect) {
    if (!rect.HasArea()) return;
    const DisplayBracket bracket(*this);
    fPaintSurface.InvalidateRect(rect);
}

void QMTxTextView::InvalidateRange(const QMRangeSpec& range) {
    const QMGenericRange<int> resolved = ResolveRange(range);
    TxInvalidateText(GetEngineDocument(), resolved.GetStart(), resolved.GetEnd());
}

int32_t QMTxTextView::GetZoom() {
    TxScaling scaling;
    TxGetScaling(GetEngineDocument(), &scaling);
    // A scale of 0 counts as full size, which also gives CenterPageInView a divisor other than 0.
    if (scaling.scale == 0) return kFullSize;
    return QMScaleToPercent(scaling.scale);
}

void QMTxTextView::SetZoom(int32_t percent) {
    // Checked before anything changes, so a refused zoom leaves the document as it was. The bounds
    // also make the cast to 16 bits below lossless.
    if (percent <= 0 || percent > kLargestZoom)
        throw QMException("A zoom must lie between 1 and 32767 percent, not " + std::to_string(percent), 0);
    PrepareDisplay();
    TxScaling scaling;
    scaling.scale = TxMakeScale(static_cast<int16_t>(percent), kFullSize);
    TxSetScaling(GetEngineDocument(), scaling, 0);
    Post(QMNotificationNames::kAppearanceChanged);
    NotifyListener(QMTextChange::kAppearance, QMDelivery::kLater);
    // Must come after TxSetScaling, since the centering divides by the zoom it reads back from the
    // engine.
    CenterPageInView();
    if (!IsDrawingSuspended()) InvalidateView();
}

bool QMTxTextView::AreInvisiblesShown() { return (TxGetAttributes(GetEngineDocument()) & kTxAttrShowInvisibles) != 0; }

void QMTxTextView::ShowInvisibles(QMSwitch show) {
    SetAttribute(GetEngineDocument(), kTxAttrShowInvisibles, show);
    NotifyListener(QMTextChange::kAppearance, QMDelivery::kLater);
}

bool QMTxTextView::IsSmartQuotesOn() { return (TxGetAttributes(GetEngineDocument()) & kTxAttrSmartQuotes) != 0; }

void QMTxTextView::SetSmartQuotes(QMSwitch on) { SetAttribute(GetEngineDocument(), kTxAttrSmartQuotes, on); }

int32_t QMTxTextView::GetPageGap() const {
    TxDocInfo info;
    TxGetDocInfo(GetEngineDocument(), &info);
    return info.verticalGap;
}

void QMTxTextView::SetPageGap(int32_t gap) {
    const TxDocRef document = GetEngineDocument();
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    // An unchanged gap never reaches TxSetDocInfo. Otherwise the whole record goes back as it was
    // read, with this one field replaced.
    if (info.verticalGap == gap) return;
    info.verticalGap = gap;
    TxSetDocInfo(document, info, false, 0);
}

bool QMTxTextView::IsPrinting() const { return (TxGetAttributes(GetEngineDocument()) & kTxAttrImagingPage) != 0; }
