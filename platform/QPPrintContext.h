#pragma once

// A print context of the window layer: a Qt paint device (a PDF writer,
// a printer) with the engine's drawing context over it, and the program's
// drawing surface sharing that context's painter.

#include <memory>

#include "QMPrintContext.h"
#include "QPGraphicsContext.h"
#include "QPGraphicsPlatform.h"

class QPPrintContext : public QMPrintContext {
public:
    QPPrintContext();
    ~QPPrintContext() override;

    QMGraphics& GetGraphics() override { return fGraphics; }
    // The engine's context over the device, in points; null before Begin.
    QPGraphicsContext* GetEngineContext() { return fEngineContext.get(); }

protected:
    // Starts painting `device` (which must outlive the painting) in points,
    // through the engine's installed Qt platform, or one of the context's
    // own where none is installed.
    void Begin(QPaintDevice& device);
    // Ends the painter: a PDF is complete.
    void Finish();

private:
    std::unique_ptr<QPGraphicsPlatform> fOwnPlatform;
    std::unique_ptr<QPGraphicsContext> fEngineContext;
    QMGraphics fGraphics;
};
