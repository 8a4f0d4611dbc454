#include "QPTxPrinter.h"

#include "QMMultiPageText.h"
#include "QMPrintContext.h"
#include "QPPrintContext.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxPageCount.h"

void QPTxPrinter::InitPrintDevice(TxGlobals* globals, QPGraphicsContext& context, TxDevice* out) {
    TxInitDeviceRecord(globals, 0, &context, out);
    out->resolution = context.DotsPerInchX();
    out->verticalResolution = context.DotsPerInchY();
}

namespace {

// A page prints at its own size whatever the zoom of the window showing
// the text: the document draws unscaled for the scope.
class UnscaledScope {
public:
    explicit UnscaledScope(TxDocRef document) : fDocument(document) {
        TxGetScaling(document, &fSaved);
        if (fSaved != TxScaling{}) TxSetScaling(document, TxScaling{}, kTxDrawNothing);
    }
    ~UnscaledScope() {
        if (fSaved != TxScaling{}) TxSetScaling(fDocument, fSaved, kTxDrawNothing);
    }
    UnscaledScope(const UnscaledScope&) = delete;
    UnscaledScope& operator=(const UnscaledScope&) = delete;

private:
    TxDocRef fDocument;
    TxScaling fSaved;
};

}  // namespace

// The page's lines go into the context's page rectangle in draw mode 1;
// a page prints once.
bool QPTxPrinter::PrintPage(QMMultiPageText& text, QMPrintContext& context, int32_t pageStart) {
    auto* qtContext = dynamic_cast<QPPrintContext*>(context.GetImp());
    if (!qtContext || !qtContext->GetEngineContext()) return false;
    const TxDocRef document = text.GetEngineDocument();
    const UnscaledScope unscaled(document);
    TxGlobals* globals = TxGetGlobals(document);
    TxDevice device;
    InitPrintDevice(globals, *qtContext->GetEngineContext(), &device);
    // The device record goes also when drawing fails.
    struct Disposer {
        TxGlobals* globals;
        TxDevice* device;
        ~Disposer() { TxDisposeDeviceRecord(globals, device); }
    } disposer{globals, &device};
    const QMRect page = context.GetPageRect();
    TxDrawPage(document, &device, pageStart, TxRect{0, 0, page.height, page.width}, kTxDrawBest);
    return true;
}
