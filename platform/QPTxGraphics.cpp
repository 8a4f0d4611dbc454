/*
 * Presents an engine drawing context for a document as a program drawing surface that shares its
 * painter. The context is held until destruction, where it is released for the document. Scale and
 * zoom live in the Qt context; with a context of another kind there is no painter, the scale reads
 * 1.0 and setting it does nothing.
 */
#include "QPTxGraphics.h"

#include <cmath>

#include "QPGraphicsContext.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxForeignDC.h"
#include "TxGeometry.h"

namespace {

QPainter* PainterOf(TxGraphicsContext* context) {
    auto* qtContext = dynamic_cast<QPGraphicsContext*>(context);
    return qtContext ? qtContext->ActivePainter() : nullptr;
}

}  // namespace

QPTxGraphics::QPTxGraphics(TxDocRef document) : QPTxGraphics(document, TxGetDocumentDC(document)) {}

// The destructor releases the document's context even when it was passed in here, so the caller
// must not release it too.
QPTxGraphics::QPTxGraphics(TxDocRef document, TxGraphicsContext* context)
    : QPGraphics(PainterOf(context)),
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

// The document is drawn at the surface's scale, with its own scaling put
// back afterwards, and the surface keeps its scale (the engine maps the
// context for its own drawing).
void QPTxGraphics::DrawDocument(TxDocRef document, const QMRect& rect) {
    const double factor = GetScaleFactor();
    // A factor of 1.5 becomes 150, passed on as the scale 150/100.
    const auto percent = int16_t(factor * 100);
    TxScaling saved;
    TxGetScaling(document, &saved);
    TxScaling scaled;
    scaled.scale = TxMakeScale(percent, 100);
    TxSetScaling(document, scaled, kTxDrawNothing);
    {
        // Puts the scaling back on leaving the block, also by an exception, and before the
        // surface's scale is set again below.
        struct Restore {
            TxDocRef document;
            const TxScaling& saved;
            ~Restore() { TxSetScaling(document, saved, kTxDrawNothing); }
        } restore{document, saved};
        // The engine's rectangle runs top, left, bottom, right: x 10, y 20, 100 wide and 50 high
        // become 20, 10, 70, 110.
        TxDrawDocumentInRect(document, TxRect{rect.y, rect.x, rect.y + rect.height, rect.x + rect.width},
                             kTxDrawDirectNoErase);
    }
    if (fQtContext) fQtContext->SetScaleFactor(factor);
}
