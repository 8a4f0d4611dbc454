#include "TxOffscreen.h"

#include "TxBlockLayout.h"
#include "TxDeviceFonts.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxShape.h"
#include "TxTextBlock.h"
#include "TxUtilities.h"

namespace {

int32_t Scaled(TxScale scale, int32_t value) {
    if (scale == 0) return value;
    TxScaleValue(scale, 0, &value);
    return value;
}

// Starts the bitmap for the band at the top of rect; false when the
// document has no context to copy to.
bool StartBitmap(TxDocRef document, TxGlobals* globals, TxDisplay& display, const TxRect& rect, TxRect* band) {
    TxDevice* docDevice = TxDocumentDevice(document);
    TxGraphicsContext* docContext = TxGetDeviceDC(docDevice);
    if (docContext == nullptr) {
        TxReleaseDeviceDC(docDevice);
        return false;
    }
    // The bitmap maps as the context it is copied to does: a context that
    // draws device pixels (the engine scales) gives a bitmap of device
    // pixels, drawn into with the document's drawing scale; one lent at a
    // scale maps it.
    const TxPlatformPoint origin = docContext->LogicalToDevice({0, 0});
    const TxPlatformPoint far = docContext->LogicalToDevice({1000, 1000});
    const bool mapped = far.x - origin.x != 1000 || far.y - origin.y != 1000;
    const TxScale drawingScale = TxDocLock(document)->drawingScale;
    TxScale scale = mapped ? drawingScale : 0;
    display.offscreenFull = rect;
    std::unique_ptr<TxGraphicsContext> memory = docContext->CreateCompatibleContext();
    int32_t windowExtent = docContext->DotsPerInchX() * 100;
    memory->SetMapMode(TxMapMode::Anisotropic);
    memory->SetWindowExtent(windowExtent, windowExtent);
    memory->SetViewportExtent(Scaled(scale, windowExtent), Scaled(scale, windowExtent));
    int32_t width = Scaled(scale, rect.right - rect.left);
    int32_t height = Scaled(scale, rect.bottom - rect.top) + 1;
    int64_t bytesPerRow = int64_t(width / 8 + 1) * docContext->BitsPerPixel();
    bytesPerRow += bytesPerRow & 1;
    *band = rect;
    if (bytesPerRow * height > globals->offscreenByteLimit) {
        int32_t bandHeight = int32_t(globals->offscreenByteLimit / bytesPerRow) + 1;
        height = bandHeight;
        // Back to document units for the band's extent.
        int32_t documentHeight = scale != 0 ? Scaled(-scale, bandHeight) : bandHeight;
        band->bottom = band->top + (documentHeight > 0 ? documentHeight : 1);
    }
    memory->SelectNewBitmap(width, height);
    memory->SetWindowOrigin({band->left, band->top});

    TxDevice& standIn = globals->defaultDevice;
    display.offscreenDefaultContext = standIn.storedContext;
    standIn.storedContext = memory.get();
    standIn.context = memory.get();
    display.offscreenContext = std::move(memory);
    if (!(standIn.background == docDevice->background)) standIn.background = docDevice->background;
    standIn.colorFlags = docDevice->colorFlags;
    // The bitmap maps the document's units, so its fonts are made for the
    // document's resolution.
    display.offscreenDefaultResolution = {standIn.verticalResolution, standIn.resolution};
    standIn.resolution = docDevice->resolution;
    standIn.verticalResolution = docDevice->verticalResolution;
    display.offscreenDefaultScale = standIn.scale;
    standIn.scale = mapped ? 0 : drawingScale;
    display.offscreenContext->SetBackColor(TxDeviceColor(standIn, standIn.background));
    display.offscreenPrevious = display.current;
    display.current = &standIn;
    display.offscreenActive = true;
    TxSetShapeToRect(display.scratchShape, nullptr);
    TxEraseRect(globals, *band, nullptr, nullptr);
    return true;
}

}  // namespace

void TxBeginOffscreen(TxDocRef document, const TxRect& rect, TxRect* band, TxPoint* offset, int32_t value) {
    TxGlobals* globals = TxGetGlobals(document);
    TxDisplay& display = TxGetDisplay(globals);
    *band = rect;
    *offset = {};
    if (++display.offscreenNesting == 1) {
        display.offscreenBand = rect;
        if (StartBitmap(document, globals, display, rect, band)) display.offscreenBand = *band;
    }
    if (display.offscreenActive) {
        display.current = &globals->defaultDevice;
        TxCallHook<kTxHookOffscreen>(document, &globals->defaultDevice, int32_t(kTxDeviceBegin), &display.offscreenFull,
                                     static_cast<const TxPoint*>(offset), value);
    }
}

int32_t TxEndOffscreen(TxDocRef document, int32_t value, TxRect* band, TxPoint* offset) {
    TxGlobals* globals = TxGetGlobals(document);
    TxDisplay& display = TxGetDisplay(globals);
    if (!display.offscreenActive) {
        if (display.offscreenNesting > 0) --display.offscreenNesting;
        return 1;
    }
    TxRect moved = display.offscreenBand;
    TxOffsetRect(moved, -moved.left, -moved.top);
    TxPoint zero;
    TxCallHook<kTxHookOffscreen>(document, &globals->defaultDevice, int32_t(kTxDeviceEnd),
                                 static_cast<const TxRect*>(&moved), static_cast<const TxPoint*>(&zero), value);
    if (--display.offscreenNesting > 0) return 1;

    TxDevice* docDevice = TxDocumentDevice(document);
    TxRect done = display.offscreenBand;
    if (docDevice->context != nullptr)
        docDevice->context->CopyPixels(TxRectToPlatform(done, nullptr), *display.offscreenContext, {0, 0});
    TxDevice& standIn = globals->defaultDevice;
    standIn.storedContext = display.offscreenDefaultContext;
    standIn.resolution = display.offscreenDefaultResolution.h;
    standIn.verticalResolution = display.offscreenDefaultResolution.v;
    standIn.scale = display.offscreenDefaultScale;
    standIn.context = standIn.useCount > 0 ? standIn.storedContext : nullptr;
    display.offscreenContext.reset();
    // The device current before drawing began becomes current again: inside
    // the usual drawing bracket that is the document's device, and outside
    // one the document's record is not locked, so its device must not stay.
    display.current = display.offscreenPrevious;
    display.offscreenPrevious = nullptr;
    display.offscreenActive = false;
    TxReleaseDeviceDC(docDevice);
    TxRect full = display.offscreenFull;
    if (done.bottom < full.bottom) {
        TxRect rest{done.bottom, full.left, full.bottom, full.right};
        TxBeginOffscreen(document, rest, band, offset, value);
        return 0;
    }
    return 1;
}

bool TxIsOffscreenActive(TxDocRef document) { return TxGetDisplay(TxGetGlobals(document)).offscreenActive; }

void TxBeginPageDevice(TxDocRef document, TxDevice* pageDevice, int32_t offset, const TxRect& rect) {
    TxGlobals* globals = TxGetGlobals(document);
    TxDisplay& display = TxGetDisplay(globals);
    TxGetDeviceDC(TxDocumentDevice(document));
    // The blocks the page shows are laid out before it is imaged, so that
    // drawing the page finds their lines; the layout may move the document
    // record, so the device is looked up again afterwards.
    int32_t wanted = rect.bottom - rect.top;
    int32_t height = 0;
    int32_t count = TxGetTextBlockCount(document);
    for (int32_t i = TxFindTextBlock(document, offset, TxBlockFetch::Load); i < count && height < wanted; ++i) {
        TxUpdateTextBlock(document, i, nullptr, true);
        TxRect bounds = TxGetTextBlock(document, i).bounds;
        height += bounds.bottom - bounds.top;
    }
    TxDevice* docDevice = TxDocumentDevice(document);
    const TxDeviceDCScope taken(pageDevice);
    if (TxGraphicsContext* pageContext = taken.Get()) {
        if (pageDevice->resolution == 0) {
            pageDevice->resolution = pageContext->DotsPerInchX();
            pageDevice->verticalResolution = pageContext->DotsPerInchY();
        }
        TxSetIsotropicMapping(pageContext, docDevice->resolution, docDevice->verticalResolution,
                              pageDevice->resolution, pageDevice->verticalResolution);
    }
    if (TxGetPageFontMode()) {
        for (TxFontHandle font : display.fontList) display.platform->DeleteFont(font);
        display.fontList.clear();
        display.pageFontSwitch = true;
    }
}

void TxEndPageDevice(TxDocRef document, TxDevice*) {
    TxGlobals* globals = TxGetGlobals(document);
    TxDisplay& display = TxGetDisplay(globals);
    TxReleaseDeviceDC(TxDocumentDevice(document));
    display.pageFontSwitch = false;
    for (int32_t i = 0, n = TxGetBlockCount(globals->fontCache); i < n; ++i) {
        auto* entry = static_cast<TxFontCacheEntry*>(TxGetElementPtr(globals->fontCache, i, 0, false));
        entry->flags &= ~kTxWidthsRemeasure;
    }
    for (TxFontHandle font : display.fontList) display.platform->DeleteFont(font);
    display.fontList.clear();
}
