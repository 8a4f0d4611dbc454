#include "QPTxPrinter.h"

#include "QMMultiPageText.h"
#include "QPPrintContext.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"

void QPTxPrinter::InitPrintDevice(TxGlobals* globals, QPGraphicsContext& context, TxDevice* out) {
    TxInitDeviceRecord(globals, 0, &context, out);
    out->resolution = context.DotsPerInchX();
    out->verticalResolution = context.DotsPerInchY();
}

// FIXME: the page's lines are drawn here (the engine's page drawing into
// the device, draw mode 1) once the engine draws laid-out lines; until
// then the page's text is not imaged and the answer says so.
bool QPTxPrinter::PrintPage(QMMultiPageText& text, QMPrintContext& context, int32_t /*pageStart*/) {
    auto* qtContext = dynamic_cast<QPPrintContext*>(&context);
    if (!qtContext || !qtContext->GetEngineContext()) return false;
    TxGlobals* globals = TxGetGlobals(text.GetEngineDocument());
    TxDevice device;
    InitPrintDevice(globals, *qtContext->GetEngineContext(), &device);
    TxDisposeDeviceRecord(globals, &device);
    return false;
}
