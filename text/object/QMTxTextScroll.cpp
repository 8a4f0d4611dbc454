// The text object's scrolling face: its scroller does the work; the text
// keeps its surface's origin on the scroll position and announces it. And
// the text drawn through a surface.

#include "QMTxText.h"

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

void QMTxText::ScrollToSelectionStart() {
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    fScroller->ScrollToSelectionStart();
    fPaintSurface.SetOrigin(GetScrollPosition());
}

void QMTxText::ScrollActiveEndIntoView() { fScroller->ScrollActiveEndIntoView(); }

bool QMTxText::IsHorizontalAutoScroll() { return fScroller->IsHorizontalAutoScroll(); }

void QMTxText::SetHorizontalAutoScroll(bool on) { fScroller->SetHorizontalAutoScroll(on); }

bool QMTxText::IsVerticalAutoScroll() { return fScroller->IsVerticalAutoScroll(); }

void QMTxText::SetVerticalAutoScroll(bool on) { fScroller->SetVerticalAutoScroll(on); }

void QMTxText::ScrollBy(int32_t horizontal, int32_t vertical) {
    fScroller->ScrollBy(horizontal, vertical);
    PostScrolled();
}

void QMTxText::ScrollByParts(int32_t horizontalPart, int32_t verticalPart) {
    fScroller->ScrollByParts(horizontalPart, verticalPart);
    fPaintSurface.SetOrigin(GetScrollPosition());
    NotifyListener(QMTextChange::kScrolled, QMDelivery::kLater);
    PostScrolled();
}

void QMTxText::ScrollRangeIntoView(QMScrollMode mode, const QMRangeSpec& range) {
    fScroller->ScrollRangeIntoView(mode, range);
}

void QMTxText::ScrollToAvoidRect(const QMRect& rect, const QMRangeSpec& range) {
    fScroller->ScrollToAvoidRect(rect, range);
}

QMPoint QMTxText::GetScrollPosition() { return fScroller->GetScrollPosition(); }

void QMTxText::SetScrollPositionAndNotify(const QMPoint& position) { fScroller->SetScrollPositionAndNotify(position); }

void QMTxText::SetScrollPosition(const QMPoint& position) { fScroller->SetScrollPosition(position); }

QMPoint QMTxText::GetMaxScrollPosition() { return fScroller->GetMaxScrollPosition(); }

int32_t QMTxText::GetVerticalScrollUnit() { return fScroller->GetVerticalScrollUnit(); }

int32_t QMTxText::GetHorizontalScrollUnit() { return fScroller->GetHorizontalScrollUnit(); }

void QMTxText::PostScrolled() { Post(QMNotificationNames::kScrollPositionChanged); }

QMGraphics QMTxText::CreateGraphics() {
    QMTxFactory* factory = QMTxFactory::Instance();
    return factory ? QMTxGraphics(factory->CreateGraphics(GetEngineDocument())) : QMTextInterface::CreateGraphics();
}

void QMTxText::Draw(QMGraphics& graphics) {
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    DrawThrough(graphics);
}

// The whole text, through the document's own areas.
void QMTxText::Redraw() {
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    QMGraphics graphics = CreateGraphics();
    DrawThrough(graphics);
}

// The engine scales what it draws by the document's zoom itself, as it
// does drawing into its own window: the context is lent unscaled, or a
// zoomed page would be scaled twice.
void QMTxText::DrawArea(QMGraphics& graphics, const QMRect& area) {
    const DisplayBracket bracket(*this, QMBracketWhen::kAttached);
    DrawThrough(graphics, &area);
}

// With an area, the document's visible area is narrowed to it for the
// drawing: the engine passes over the lines, pages and headers that lie
// outside it.
void QMTxText::DrawThrough(QMGraphics& graphics, const QMRect* area) {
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
