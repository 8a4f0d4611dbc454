/*
 * Draws through a text document's own device context, which the public constructor obtains from
 * the document and the destructor releases, so the document is still needed at that point. Scale
 * and zoom go to the Qt context; with another kind of context the scale reads as 1 and changes to
 * it are dropped.
 */
#include "QPTxGraphics.h"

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
    // Text drawn through the context then leaves what lies behind it visible.
    if (fContext) fContext->SetBackMode(TxBackMode::Transparent);
}

QPTxGraphics::~QPTxGraphics() { TxReleaseDocumentDC(fDocument); }

TxGraphicsContext* QPTxGraphics::GetEngineContext() const { return fContext; }

double QPTxGraphics::GetScaleFactor() const { return fQtContext ? fQtContext->GetScaleFactor() : 1.0; }

// The fraction is cut off, not rounded: a factor of 1.255 gives 125.
int32_t QPTxGraphics::GetZoomPercent() const { return int32_t(GetScaleFactor() * 100); }

void QPTxGraphics::SetZoomPercent(int32_t percent) {
    if (fQtContext) fQtContext->SetScaleFactor(percent / 100.0);
}

// The surface's mapping scales the drawing once; the engine draws at its
// own scale 1 into it. The surface keeps its scale.
void QPTxGraphics::DrawDocument(TxDocRef document, const QMRect& rect) {
    const double factor = GetScaleFactor();
    QMDrawDocumentAtContextScale(document, rect);
    if (fQtContext) fQtContext->SetScaleFactor(factor);
}
