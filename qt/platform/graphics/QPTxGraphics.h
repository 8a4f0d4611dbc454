#pragma once

// The program's drawing surface over the context an engine document draws
// into now, so that program code draws where the engine draws, and which
// draws engine documents at the surface's scale.

#include "QMTxFactory.h"
#include "QMTxGraphics.h"
#include "QPGraphicsImp.h"
#include "TxTypes.h"

class QPGraphicsContext;

// Whether the surface images a page into another device (a printout or a
// page picture) or draws on screen.
enum class QPSurfaceOutput { kScreen, kPageImage };

class QPTxGraphics : public QPGraphicsImp, public QMTxGraphicsImp {
public:
    // Takes the document's current context until destruction; a document
    // that draws nowhere gives a surface that draws nothing.
    explicit QPTxGraphics(TxDocRef document);
    ~QPTxGraphics() override;

    QPSurfaceOutput GetOutput() const { return fOutput; }

    void DrawDocument(TxDocRef document, const QMRect& rect) override;
    int32_t GetZoomPercent() const override;
    void SetZoomPercent(int32_t percent) override;
    TxGraphicsContext* GetEngineContext() const override;

private:
    QPTxGraphics(TxDocRef document, TxGraphicsContext* context);
    double GetScaleFactor() const;

    TxDocRef fDocument;
    TxGraphicsContext* fContext;
    QPGraphicsContext* fQtContext;
    QPSurfaceOutput fOutput;
};

class QPTxFactory : public QMTxFactory {
public:
    std::shared_ptr<QMGraphicsImp> CreateGraphics(TxDocRef document) override {
        return std::make_shared<QPTxGraphics>(document);
    }
};
