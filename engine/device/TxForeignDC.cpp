/*
 * Lends a program's context to a document's device and puts the earlier one back. Lending saves
 * the device's fields, lets TxGetDeviceDC prepare the lent context, then restores all but the
 * context itself, whose earlier pointer the caller must hand to TxRestoreDC.
 */
#include "TxForeignDC.h"

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"

TxGraphicsContext* TxUseForeignDC(TxDocRef document, TxGraphicsContext* context, const TxScaling& scaling) {
    TxDocLock d(document);
    TxDevice& device = d->device;
    TxGraphicsContext* previous = device.context;
    int32_t useCount = device.useCount;
    uint32_t window = device.window;
    TxGraphicsContext* stored = device.storedContext;
    TxScale scale = device.scale;

    device.context = nullptr;
    device.window = 0;
    device.storedContext = context;
    device.scale = scaling.scale;
    device.useCount = 0;
    TxGetDeviceDC(&device);
    // A context lent at a scale maps it.
    if (context != nullptr && scaling.scale != 0) {
        // The high word is the numerator and the low word the denominator, both signed: 0x00030002
        // gives window extent 2 and viewport extent 3, so drawing comes out one and a half times
        // as large.
        const int32_t numerator = int16_t(uint32_t(scaling.scale) >> 16);
        const int32_t denominator = int16_t(scaling.scale & 0xFFFF);
        context->SetMapMode(TxMapMode::Anisotropic);
        context->SetWindowExtent(denominator, denominator);
        context->SetViewportExtent(numerator, numerator);
    }

    device.scale = scale;
    device.window = window;
    device.storedContext = stored;
    // Counts the loan as one more use, which TxRestoreDC takes off again.
    device.useCount = useCount + 1;
    return previous;
}

void TxRestoreDC(TxDocRef document, TxGraphicsContext* previous) {
    TxDocLock d(document);
    TxDevice& device = d->device;
    device.useCount = device.useCount > 0 ? device.useCount - 1 : 0;
    device.context = previous;
}

TxGraphicsContext* TxGetDocumentDC(TxDocRef document) {
    TxDocLock d(document);
    return TxGetDeviceDC(&d->device);
}

void TxReleaseDocumentDC(TxDocRef document) {
    TxDocLock d(document);
    TxReleaseDeviceDC(&d->device);
}
