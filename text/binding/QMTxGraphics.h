#pragma once

// The program's drawing surfaces meet the text engine: a surface whose
// implementation can draw a whole engine document into a rectangle, and
// the scope that lends a surface's engine context to a document.

#include <memory>

#include "QMGraphics.h"
#include "TxTypes.h"

// A surface implementation that can also draw engine documents.
class QMTxGraphicsImp {
public:
    QMTxGraphicsImp() = default;
    virtual ~QMTxGraphicsImp() = default;
    QMTxGraphicsImp(const QMTxGraphicsImp&) = delete;
    QMTxGraphicsImp& operator=(const QMTxGraphicsImp&) = delete;

    // The document as it is laid out, clipped to the rectangle, at the
    // surface's scale; the surface keeps its scale.
    virtual void DrawDocument(TxDocRef document, const QMRect& rect) = 0;
};

// Draws the document, as it is laid out, into the rectangle on the context
// it draws into now, clipped to the rectangle. The context's own mapping is
// the drawing's scale: the document's scaling is left out for the call (and
// put back), so line origins, glyphs and advances are scaled once, by the
// context, and never again by the engine.
void QMDrawDocumentAtContextScale(TxDocRef document, const QMRect& rect);

// A surface made for an engine document (QMTxFactory::CreateGraphics).
class QMTxGraphics : public QMGraphics {
public:
    explicit QMTxGraphics(std::shared_ptr<QMGraphicsImp> imp) : QMGraphics(std::move(imp)) {}
};

// For its lifetime the document draws into the surface's engine context
// (when the surface has one), mapped by `scaling`: with none the surface's
// mapping stays, so the surface's zoom, not the document's, is the scale
// drawn at. Afterwards the document has its own context back and the
// surface its zoom.
class QMForeignDCScope {
public:
    QMForeignDCScope(TxDocRef document, QMGraphics& graphics, const TxScaling& scaling = TxScaling{});
    ~QMForeignDCScope();
    QMForeignDCScope(const QMForeignDCScope&) = delete;
    QMForeignDCScope& operator=(const QMForeignDCScope&) = delete;

private:
    enum class Lent { kNo, kYes };
    TxDocRef fDocument;
    QMGraphics& fGraphics;
    int32_t fZoomPercent;
    Lent fLent = Lent::kNo;
    TxGraphicsContext* fPrevious = nullptr;
};
