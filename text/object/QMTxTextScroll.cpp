// The text object's scrolling face: its scroller does the work; the text
// keeps its surface's origin on the scroll position and announces it. And
// the text drawn through a surface.

#include "QMTxTextView.h"

#include <optional>

#include "QMNotificationNames.h"
#include "QMTxFactory.h"
#include "QMTxGraphics.h"
#include "QMTxTextScroller.h"
#include "QMTxConversions.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxGeometry.h"
#include "TxMemory.h"
#include "TxShape.h"
#include "TxDrawLines.h"
#include "TxPageCount.h"

QMTxTextView::~QMTxTextView() = default;

bool QMTxTextView::ResumeDrawing(QMRedraw redraw) {
    LeaveSuspension();
    if (IsDrawingSuspended()) return true;
    if (fScroller) fScroller->ClampIfAsked();
    // One draw at the end of the batch, where a window shows the text. A
    // window that shows it without being its display (its focus went to a
    // dialog that made the change) is told its picture is stale, and draws
    // the whole text again when it next paints.
    if (redraw == QMRedraw::kYes && IsShownInWindow()) {
        if (QMTxTextBase::GetDisplay()) Redraw();
        else fPaintSurface.InvalidateRect(fPaintSurface.GetBounds());
    }
    return false;
}

void QMTxTextView::ScrollToSelectionStart() {
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    fScroller->ScrollToSelectionStart();
    fPaintSurface.SetOrigin(GetScrollPosition());
}

void QMTxTextView::ScrollActiveEndIntoView() { fScroller->ScrollActiveEndIntoView(); }

bool QMTxTextView::IsHorizontalAutoScroll() { return fScroller->IsHorizontalAutoScroll(); }

void QMTxTextView::SetHorizontalAutoScroll(bool on) { fScroller->SetHorizontalAutoScroll(on); }

bool QMTxTextView::IsVerticalAutoScroll() { return fScroller->IsVerticalAutoScroll(); }

void QMTxTextView::SetVerticalAutoScroll(bool on) { fScroller->SetVerticalAutoScroll(on); }

void QMTxTextView::ScrollBy(int32_t horizontal, int32_t vertical) {
    fScroller->ScrollBy(horizontal, vertical);
    PostScrolled();
}

void QMTxTextView::ScrollByParts(int32_t horizontalPart, int32_t verticalPart) {
    fScroller->ScrollByParts(horizontalPart, verticalPart);
    fPaintSurface.SetOrigin(GetScrollPosition());
    NotifyListener(QMTextChange::kScrolled, QMDelivery::kLater);
    PostScrolled();
}

void QMTxTextView::ScrollRangeIntoView(QMScrollMode mode, const QMRangeSpec& range) {
    fScroller->ScrollRangeIntoView(mode, range);
}

void QMTxTextView::ScrollToAvoidRect(const QMRect& rect, const QMRangeSpec& range) {
    fScroller->ScrollToAvoidRect(rect, range);
}

QMPoint QMTxTextView::GetScrollPosition() { return fScroller->GetScrollPosition(); }

void QMTxTextView::SetScrollPositionAndNotify(const QMPoint& position) { fScroller->SetScrollPositionAndNotify(position); }

void QMTxTextView::SetScrollPosition(const QMPoint& position) { fScroller->SetScrollPosition(position); }

QMPoint QMTxTextView::GetMaxScrollPosition() { return fScroller->GetMaxScrollPosition(); }

int32_t QMTxTextView::GetVerticalScrollUnit() { return fScroller->GetVerticalScrollUnit(); }

int32_t QMTxTextView::GetHorizontalScrollUnit() { return fScroller->GetHorizontalScrollUnit(); }

void QMTxTextView::PostScrolled() { Post(QMNotificationNames::kScrollPositionChanged); }

QMGraphics QMTxTextView::CreateGraphics() {
    QMTxFactory* factory = QMTxFactory::Instance();
    return factory ? QMTxGraphics(factory->CreateGraphics(GetEngineDocument())) : QMTextInterface::CreateGraphics();
}

void QMTxTextView::Draw(QMGraphics& graphics) {
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    DrawThrough(graphics);
}

// The whole text, through the document's own areas.
void QMTxTextView::Redraw() {
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    QMGraphics graphics = CreateGraphics();
    DrawThrough(graphics);
}

// The engine scales what it draws by the document's zoom itself, as it
// does drawing into its own window: the context is lent unscaled, or a
// zoomed page would be scaled twice.
void QMTxTextView::DrawArea(QMGraphics& graphics, const QMRect& area) {
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    DrawThrough(graphics, &area);
}

// With an area, the document's visible area is narrowed to it for the
// drawing: the engine passes over the lines, pages and headers that lie
// outside it.
void QMTxTextView::DrawThrough(QMGraphics& graphics, const QMRect* area) {
    const TxDocRef document = GetEngineDocument();
    {
        const QMForeignDCScope lent(document, graphics, TxScaling{});
        // Areas kept in the document's units are scaled at drawing time: the
        // whole text is drawn then.
        std::optional<TxBlockOwner> narrowed;
        if (area && !(TxGetAttributes(document) & kTxAttrAreasScaled)) {
            const TxRect visible = TxGetShapeBounds(TxGetVisibleArea(document));
            const TxRect wanted = QMRectToEdges(*area);
            TxRect common{};
            if (!TxSectRect(&visible, &wanted, &common)) return;
            narrowed.emplace(TxNewShape(TxGetGlobals(document), &common));
        }
        const TxBlockRef shape = narrowed ? narrowed->Get() : 0;
        TxPaintPageAreas(document, shape);
        TxDrawInAreas(document, nullptr, shape, 0, nullptr, kTxDrawOffscreen);
    }
    AfterDraw();
}
