/*
 * Opens the engine's drawing context over a paint device and gives the program's graphics the same
 * painter; before Begin, the graphics has none.
 */
#include "QPPrintContext.h"

#include "QPGraphics.h"

namespace {

constexpr int32_t kPointsPerInch = 72;

}  // namespace

QPPrintContext::QPPrintContext() : fGraphics(std::make_shared<QPGraphics>(nullptr)) {}

// A derived class that owns the device must call Finish in its own destructor, as its members are
// gone by now.
QPPrintContext::~QPPrintContext() { Finish(); }

void QPPrintContext::Begin(QPaintDevice& device) {
    auto* platform = dynamic_cast<QPGraphicsPlatform*>(TxInstalledGraphicsPlatform());
    if (!platform) {
        fOwnPlatform = std::make_unique<QPGraphicsPlatform>(kPointsPerInch);
        platform = fOwnPlatform.get();
    }
    fEngineContext = std::make_unique<QPGraphicsContext>(*platform, &device, kPointsPerInch);
    fGraphics = QMGraphics(std::make_shared<QPGraphics>(fEngineContext->ActivePainter()));
}

void QPPrintContext::Finish() {
    if (fEngineContext) fEngineContext->Flush();
}
