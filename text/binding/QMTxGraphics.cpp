/*
 * Lends a surface's context to an engine document and draws documents at a context's own scale.
 * DrawEngineText opens a QMForeignDCScope before it asks the surface to draw. The loan lasts until
 * that scope ends.
 */
#include "QMTxGraphics.h"

#include "QMGraphicsImp.h"
#include "QMTextInterface.h"
#include "QMTxFactory.h"
#include "QMTxWrapper.h"
#include "QMTxConversions.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxForeignDC.h"

QMForeignDCScope::QMForeignDCScope(TxDocRef document, QMGraphics& graphics, const TxScaling& scaling)
    : fDocument(document), fGraphics(graphics), fZoomPercent(graphics.GetZoomPercent()) {
    TxGraphicsContext* context = graphics.GetImp()->GetEngineContext();
    if (!context) return;
    fPrevious = TxUseForeignDC(document, context, scaling);
    fLent = Lent::kYes;
}

QMForeignDCScope::~QMForeignDCScope() {
    // The flag, not fPrevious, tells whether a context was lent; the zoom is put back either way.
    if (fLent == Lent::kYes) TxRestoreDC(fDocument, fPrevious);
    fGraphics.SetZoomPercent(fZoomPercent);
}

void QMDrawDocumentAtContextScale(TxDocRef document, const QMRect& rect) {
    TxScaling saved;
    TxGetScaling(document, &saved);
    TxSetScaling(document, TxScaling{}, kTxDrawNothing);
    // Its destructor also runs when drawing throws; `saved` is declared earlier and so outlives
    // it.
    struct Restore {
        TxDocRef document;
        const TxScaling& saved;
        ~Restore() { TxSetScaling(document, saved, kTxDrawNothing); }
    } restore{document, saved};
    TxDrawDocumentInRect(document, QMRectToEdges(rect), kTxDrawDirectNoErase);
}

void QMGraphics::DrawEngineText(QMTextInterface& text, const QMRect& rect) {
    // Only engine texts have a document to draw.
    auto* wrapper = dynamic_cast<QMTxWrapper*>(&text);
    if (!wrapper) return;
    const TxDocRef document = wrapper->GetEngineDocument();
    QMForeignDCScope scope(document, *this);
    // QMTxGraphicsImp is not derived from QMGraphicsImp, so this casts across the object; a
    // surface without it draws nothing.
    if (auto* imp = dynamic_cast<QMTxGraphicsImp*>(GetImp())) imp->DrawDocument(document, rect);
}

std::shared_ptr<QMGraphicsImp> QMNullTxFactory::CreateGraphics(TxDocRef) {
    return std::make_shared<QMNullGraphicsImp>();
}
