// The paint surface a text object is bound to, and the pages of its
// laid-out text.

#include <algorithm>
#include <charconv>
#include <vector>

#include "QMParagraphIterator.h"
#include "QMTextPosition.h"
#include "QMTxConversions.h"
#include "QMTxTextPages.h"
#include "TxBlockLayout.h"
#include "TxDeferredLayout.h"
#include "TxDevice.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentQueries.h"
#include "TxLineRecord.h"
#include "TxMemory.h"
#include "TxPageCount.h"
#include "TxScroll.h"
#include "TxTextBlock.h"

namespace {

// Line units of a text bound to a window, on both axes.
constexpr int32_t kSurfaceScrollUnit = 32;

}  // namespace

void QMTxTextPages::SetPaintSurface(const QMPaintSurface& surface, QMForce force) {
    if (force == QMForce::kNo && surface.Equals(fPaintSurface) && surface.GetBounds() == fAppliedBounds) return;
    const TxDocRef document = GetEngineDocument();
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    if (surface.IsValid()) {
        TxDevice device;
        TxInitDeviceRecord(TxGetGlobals(document), surface.GetWindow(), nullptr, &device);
        TxSetDevice(document, device);
        const QMRect bounds = surface.GetBounds();
        if (!(bounds == fAppliedBounds)) {
            const TxRect visible{bounds.y, bounds.x, bounds.y + bounds.height, bounds.x + bounds.width};
            TxSetAreaRects(document, nullptr, &visible);
            TxSetScrollUnits(document, kSurfaceScrollUnit, kSurfaceScrollUnit, 0, bounds.height / 3);
            fAppliedBounds = bounds;
        }
        const QMPoint origin = surface.GetOrigin();
        if (!(origin == GetScrollPosition())) TxScrollToValues(document, origin.x, origin.y, 0, 0);
        fPaintSurface = surface;
        CenterPageInView();
    } else {
        ResetDevice();
        fPaintSurface = surface;
        fAppliedBounds = QMRect();
    }
    TxSetScaling(document, scaling, 0);
}

void QMTxTextPages::ResetPaintSurface() { SetPaintSurface(QMPaintSurface(), QMForce::kNo); }

// Without a window the text measures and lays out on the engine's memory
// context, as a text made without one does: edits made while no window
// shows the text (the index cards in place of the page view, say) wrap at
// the page's width, not on a device that measures every line as empty.
void QMTxTextPages::ResetDevice() {
    const TxDocRef document = GetEngineDocument();
    TxDevice device;
    TxInitDeviceRecord(TxGetGlobals(document), 0, nullptr, &device);
    TxSetDevice(document, device);
}

QMPoint QMTxTextPages::SurfacePointToScreen(const QMPoint& point) const { return fPaintSurface.SurfacePointToScreen(point); }

QMPoint QMTxTextPages::ScreenPointToSurface(const QMPoint& point) const { return fPaintSurface.ScreenPointToSurface(point); }

QMPoint QMTxTextPages::SurfaceOffsetToScreen(const QMPoint& offset) const {
    const QMPoint window = fPaintSurface.GetImp()->GetScreenPosition();
    return QMPoint(offset.x + window.x, offset.y + window.y);
}

QMPoint QMTxTextPages::ScreenOffsetToSurface(const QMPoint& offset) const { return ScreenPointToSurface(offset); }

int32_t QMTxTextPages::GetPageCount(QMLayout layout) {
    const TxDocRef document = GetEngineDocument();
    TxFinishPendingLayout(document);
    if (layout == QMLayout::kUpdate) TxRelayoutParagraphAt(document, GetSelectionRange().GetStart());
    const TxTextBlock last = TxGetTextBlock(document, TxGetTextBlockCount(document) - 1);
    return last.endState.container + 1;
}

int32_t QMTxTextPages::GetPageIndexAt(const QMTextPosition& position, QMLayout layout) {
    const TxDocRef document = GetEngineDocument();
    const int32_t offset = std::clamp(GetOffset(position), 0, GetTextLength());
    TxFinishPendingLayout(document);
    const int32_t index = TxFindTextBlock(document, offset,
                                          layout == QMLayout::kUpdate ? TxBlockFetch::LoadAndUpdate : TxBlockFetch::Load);
    const TxTextBlock block = TxGetTextBlock(document, index);
    const std::vector<TxLineRecord> lines = TxCopyLineRecords(block);
    if (lines.empty()) return 0;
    const int32_t relative = offset - block.start;
    size_t taken = 0;
    while (taken + 1 < lines.size() && lines[taken].offset < relative && lines[taken].flags != kTxPieceTerminator)
        ++taken;
    if (lines[taken].offset > relative && taken > 0) --taken;
    // The terminator of a block laid out on no page yet says nothing.
    if (lines[taken].flags == kTxPieceTerminator && lines[taken].container == 0 && taken > 0) --taken;
    return lines[taken].container;
}

void QMTxTextPages::DeferLayoutPastView(bool defer) { TxDeferLayoutPastView(GetEngineDocument(), defer); }

bool QMTxTextPages::IsLayoutPending() { return TxLayoutPending(GetEngineDocument()); }

bool QMTxTextPages::ContinuePendingLayout() {
    // Blocks of a long shift mostly have their lines moved (about 0.05 ms a
    // block), a few are laid out from scratch: sixteen make a slice of well
    // under a key's 2 ms, and a shift over a hundred pages settles within a
    // handful of idle calls, so the page count shown catches up quickly.
    constexpr int32_t kBlocksPerSlice = 16;
    const TxDocRef document = GetEngineDocument();
    if (!TxLayoutPending(document)) return false;
    if (TxContinuePendingLayout(document, kBlocksPerSlice)) return true;
    const DisplayBracket bracket(*this);
    TxCheckPageCount(document, DrawMode());
    return false;
}

// Pages repeat down the document: the visible rectangle's top and bottom
// edges, taken back to the document's scale, fall on the first and last
// page it shows.
std::pair<int32_t, int32_t> QMTxTextPages::GetVisiblePages() {
    const TxDocRef document = GetEngineDocument();
    const QMRect visible = QMScaleRectFromView(document, GetVisibleWindowRect());
    if (!visible.HasArea()) return {-1, -1};
    const int32_t last = GetPageCount(QMLayout::kAsIs) - 1;
    auto pageAt = [&](int32_t y) {
        const int32_t page = TxFindPageAtPoint(document, TxPoint{y, visible.x}, nullptr, nullptr, nullptr, nullptr, 1);
        return std::clamp(page, 0, std::max(0, last));
    };
    return {pageAt(visible.y), pageAt(int32_t(visible.Bottom()) - 1)};
}

std::string QMTxTextPages::GetPageLabel(int32_t pageIndex) { return std::to_string(pageIndex + 1); }

std::string QMTxTextPages::GetPageLabelAt(const QMTextPosition& position, QMLayout layout) {
    return GetPageLabel(GetPageIndexAt(position, layout));
}

int32_t QMTxTextPages::ParsePageLabel(const std::string& label) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), number);
    if (error != std::errc() || end == label.data()) return -1;
    return number - 1;
}

bool QMTxTextPages::LayOutThroughPage(int32_t pageIndex) {
    const TxDocRef document = GetEngineDocument();
    const int32_t count = TxGetTextBlockCount(document);
    for (int32_t i = 0; i < count; ++i) {
        TxUpdateTextBlock(document, i, nullptr, false);
        if (TxGetTextBlock(document, i).endState.container >= pageIndex) return true;
    }
    return false;
}

void QMTxTextPages::LayOutAll() { TxLayOutAllBlocks(GetEngineDocument()); }

void QMTxTextPages::RelayoutParagraphAt(const QMTextPosition& position) {
    TxRelayoutParagraphAt(GetEngineDocument(), GetOffset(position));
}

int32_t QMTxTextPages::CountLines() {
    int32_t count = 0;
    const QMParagraphIterator end = CreateParagraphIteratorEnd();
    for (QMParagraphIterator it = CreateParagraphIterator(QMTextPosition(0)); it.NotEquals(end); it.Advance()) ++count;
    return count;
}
