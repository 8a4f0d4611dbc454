#include "QPTxGraphics.h"

#include "QMTxConversions.h"
#include "QPGraphicsContext.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxForeignDC.h"

namespace {

QPainter* PainterOf(TxGraphicsContext* context) {
    auto* qtContext = dynamic_cast<QPGraphicsContext*>(context);
    return qtContext ? qtContext->ActivePainter() : nullptr;
}

}  // namespace

QPTxGraphics::QPTxGraphics(TxDocRef document) : QPTxGraphics(document, TxGetDocumentDC(document)) {}

QPTxGraphics::QPTxGraphics(TxDocRef document, TxGraphicsContext* context)
    : QPGraphicsImp(PainterOf(context)),
      fDocument(document),
      fContext(context),
      fQtContext(dynamic_cast<QPGraphicsContext*>(context)),
      fOutput((TxGetAttributes(document) & kTxAttrImagingPage) ? QPSurfaceOutput::kPageImage
                                                                : QPSurfaceOutput::kScreen) {
    if (fContext) fContext->SetBackMode(TxBackMode::Transparent);
}

QPTxGraphics::~QPTxGraphics() { TxReleaseDocumentDC(fDocument); }

TxGraphicsContext* QPTxGraphics::GetEngineContext() const { return fContext; }

double QPTxGraphics::GetScaleFactor() const { return fQtContext ? fQtContext->GetScaleFactor() : 1.0; }

int32_t QPTxGraphics::GetZoomPercent() const { return int32_t(GetScaleFactor() * 100); }

void QPTxGraphics::SetZoomPercent(int32_t percent) {
    if (fQtContext) fQtContext->SetScaleFactor(percent / 100.0);
}

// A surface whose mapping scales draws the document at its own scale 1
// into it, the mapping scaling it once; the surface keeps its scale. On a
// surface of device pixels the document draws at its own zoom.
void QPTxGraphics::DrawDocument(TxDocRef document, const QMRect& rect) {
    const double factor = GetScaleFactor();
    if (factor == 1.0) {
        TxDrawDocumentInRect(document, QMRectToEdges(rect), kTxDrawDirectNoErase);
        return;
    }
    QMDrawDocumentAtContextScale(document, rect);
    if (fQtContext) fQtContext->SetScaleFactor(factor);
}
