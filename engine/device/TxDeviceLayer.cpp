/*
 * Keeps the records of output devices and controls how drawing reaches a graphics context.
 * TxCreateDisplayDC must come first, as the display it makes holds the current device and the
 * memory context. A drawing bracket makes a document's device current, takes its context and
 * pushes the former state on the device's stack; closing it undoes these steps, and erasing in
 * between goes to the current device. Contexts are shared by use count, so takes and releases must
 * pair up. The drawing clip is kept in the device record and rebuilt when the state it depends on
 * changes.
 */
#include "TxDeviceLayer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <string>

#include "TxDeviceFonts.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxRegion.h"
#include "TxShape.h"
#include "TxUtilities.h"

namespace {

// Read when a device record is set up; changing it later does not alter existing records.
int32_t gDefaultResolution = kTxScreenResolution;

// Document attribute: a page is being imaged into another device.
constexpr uint32_t kPageImaging = 0x200000;
// Document attribute: the visible area is given in scaled coordinates.
constexpr uint32_t kScaledVisible = 0x80000;
// Document information: the page area is drawn in repeats, unless drawing
// stops at the last container.
constexpr uint32_t kClipRepeats = 0x04;
constexpr uint32_t kClipRepeatsOff = 0x40;

// A missing block and an empty one both read as an empty region. Where a missing block means "no
// limit", as with the pending update, the caller has to test for it first.
TxRegion ReadRegion(TxBlockRef block) {
    TxRegion region;
    if (block == 0) return region;
    int32_t count = TxGetBlockCount(block);
    if (count == 0) return region;
    TxBlockLock lock(block);
    region.assign(lock.As<TxPlatformRect>(), lock.As<TxPlatformRect>() + count);
    return region;
}

// The block must already exist. Its element count is the number of rectangles, so an empty region
// is stored as a count of 0.
void WriteRegion(TxBlockRef block, const TxRegion& region) {
    TxSetBlockCount(block, int32_t(region.size()));
    if (region.empty()) return;
    TxBlockLock lock(block);
    std::memcpy(lock.Data(), region.data(), region.size() * sizeof(TxPlatformRect));
}

// Compares the drawing state the clip region was built for with the
// present one and stores the present one; true when they differ.
bool DrawStateChanged(TxDevice& device, const TxDocumentRecord& d) {
    // Only bounds, offsets and the scale are compared. A change that leaves these values alone,
    // such as one to the exclusion area, is noticed only through the device's clipFlags.
    TxRect visible = TxGetShapeBounds(d.visibleArea);
    TxRect page = TxGetShapeBounds(d.pageArea);
    int32_t now[kTxClipCacheCount] = {device.origin.v, device.origin.h, d.drawOffset.v, d.drawOffset.h,
                                      visible.top,     visible.left,    visible.bottom, visible.right,
                                      page.top,        page.left,       page.bottom,    page.right,
                                      d.drawingScale};
    bool changed = std::memcmp(now, device.clipCache, sizeof now) != 0;
    std::memcpy(device.clipCache, now, sizeof now);
    return changed;
}

}  // namespace

// Throws instead of returning null, so callers can use the reference without a test.
TxDisplay& TxGetDisplay(TxGlobals* globals) {
    if (globals == nullptr || globals->display == nullptr) throw TxCheckError("TxDisplay: the engine has no display");
    return *globals->display;
}

// The address lies inside the document's block and no lock is taken here; a caller that keeps it
// needs the block locked, as a drawing bracket does.
TxDevice* TxDocumentDevice(TxDocRef document) {
    return &static_cast<TxDocumentRecord*>(TxGetElementPtr(document, 0, 0, false))->device;
}

// The flags are set when TxGetDeviceDC acquires a context, so take the context before asking for a
// colour.
TxColorRef TxDeviceColor(const TxDevice& device, const TxColor& color) {
    return TxColorToRGB(color) | device.colorFlags;
}

// ---- start-up ----

void TxCreateDisplayDC(TxGlobals* globals) {
    auto display = std::make_unique<TxDisplay>();
    display->platform = &TxGetGraphicsPlatform();
    display->memoryContext = display->platform->CreateDisplayContext();
    // Must be set before the default device is initialised, because TxInitDeviceRecord finds the
    // display through the globals. Ownership passes to the globals until TxDisposeDisplay takes it
    // back.
    globals->display = display.release();
    int32_t code = TxCatchFailure(globals->memory, [&] {
        TxInitDeviceRecord(globals, 0, nullptr, &globals->defaultDevice);
        globals->display->scratchShape = TxNewShape(globals, nullptr);
    });
    // Whatever was made before the failure is disposed of first; the caller then sees an
    // out-of-memory failure whatever the first code was.
    if (code != 0) {
        TxDisposeDisplay(globals);
        TxRaiseFailure(globals->memory, kTxErrOutOfMemory, 0);
    }
    TxCompleteDefaultFont(globals);
    globals->defaultStyle.charWidth = 0;
    globals->defaultStyle.platformFont = 0;
}

void TxDisposeDisplay(TxGlobals* globals) {
    if (globals->display == nullptr) return;
    // Owns the display until the function ends, while globals->display stays set:
    // TxDeleteCachedFonts still needs it to reach the platform. The pointer is cleared last, and a
    // second call returns at once.
    std::unique_ptr<TxDisplay> display(globals->display);
    TxDeleteCachedFonts(globals);
    if (display->specialSymbolFont != 0) display->platform->DeleteFont(display->specialSymbolFont);
    for (TxFontHandle font : display->fontList) display->platform->DeleteFont(font);
    TxDisposeDeviceRecord(globals, &globals->defaultDevice);
    TxUnlockCompletelyAndDisposeIfAny(display->scratchShape);
    globals->display = nullptr;
}

// ---- device records ----

void TxInitDeviceRecord(TxGlobals* globals, uint32_t window, TxGraphicsContext* context, TxDevice* out) {
    *out = TxDevice();
    TxDisplay& display = TxGetDisplay(globals);
    // Borrowed from the display, not owned; it serves as the context of a device without a window.
    out->storedContext = display.memoryContext.get();
    out->window = window;
    out->context = context;
    // A context handed in counts as one use already taken, so balanced takes and releases bring
    // the count back to 1 and never drop it.
    out->useCount = context != nullptr ? 1 : 0;
    out->stateStack = TxNewBlock(globals->memory, sizeof(TxDeviceSavedState), 0, 4, false);
    out->clipRegion = TxNewBlock(globals->memory, sizeof(TxPlatformRect), 0, 4, false);
    out->background = globals->defaultBackground;
    out->resolution = out->verticalResolution = gDefaultResolution;
    // Makes the first normal clip build its region instead of reading the still empty block.
    out->clipFlags = kTxClipRebuild;
}

void TxInitDeviceRecordForDC(TxGlobals* globals, uint32_t window, TxGraphicsContext* context, TxDevice* out) {
    TxInitDeviceRecord(globals, window, context, out);
    if (context != nullptr) {
        out->resolution = context->DotsPerInchX();
        out->verticalResolution = context->DotsPerInchY();
    }
}

void TxInitFocusDeviceRecord(TxGlobals* globals, TxDevice* out) {
    uint32_t window = TxGetDisplay(globals).platform->FocusWindow();
    // Without a focus window the record is left at its defaults and no blocks are allocated for
    // it.
    if (window == 0) {
        *out = TxDevice();
        return;
    }
    TxInitDeviceRecord(globals, window, nullptr, out);
}

// Disposes of the record's blocks only; contexts and fonts are left alone. The references are
// zeroed, so disposing twice does no harm.
void TxDisposeDeviceRecord(TxGlobals*, TxDevice* device) {
    for (TxBlockRef* block : {&device->clipRegion, &device->pendingUpdate, &device->stateStack, &device->recording[0],
                              &device->recording[1]}) {
        if (*block != 0 && TxIsValidBlock(*block)) TxUnlockCompletelyAndDispose(*block);
        *block = 0;
    }
}

// A replacement copied from the old record may share blocks with it. Those are zeroed in the old
// record first, whichever field they sit in, or they would be disposed of while the replacement
// still refers to them.
void TxReleaseReplacedDevice(TxGlobals* globals, TxDevice* old, const TxDevice& replacement) {
    const TxBlockRef kept[] = {replacement.clipRegion, replacement.pendingUpdate, replacement.stateStack,
                               replacement.recording[0], replacement.recording[1]};
    for (TxBlockRef* block : {&old->clipRegion, &old->pendingUpdate, &old->stateStack, &old->recording[0],
                              &old->recording[1]})
        if (std::find(std::begin(kept), std::end(kept), *block) != std::end(kept)) *block = 0;
    TxDisposeDeviceRecord(globals, old);
}

// ---- contexts ----

TxGraphicsContext* TxGetDeviceDC(TxDevice* device) {
    // Only a first take, or one that finds no context, acquires one; nested takes share the
    // context already held.
    if (device->useCount <= 0 || device->context == nullptr) {
        TxGraphicsContext* context =
            device->window != 0 ? TxGetGraphicsPlatform().GetWindowContext(device->window) : device->storedContext;
        device->context = context;
        // Our platforms have no palettes to select; colours are still
        // reported palette-relative while the device names one.
        device->colorFlags = device->palette != 0 ? kTxPaletteRelative : 0;
        // The scale packs a signed numerator in the high 16 bits and a denominator in the low 16.
        // 0x00010002 gives window extent 2 and viewport extent 1, so drawing comes out at half
        // size.
        if (context != nullptr && device->scale != 0) {
            int32_t numerator = int16_t(uint32_t(device->scale) >> 16);
            int32_t denominator = int16_t(device->scale & 0xFFFF);
            context->SetMapMode(TxMapMode::Anisotropic);
            context->SetWindowExtent(denominator, denominator);
            context->SetViewportExtent(numerator, numerator);
        }
    }
    // Counted even when no context was found, so a take that returned null still needs its
    // release.
    ++device->useCount;
    return device->context;
}

void TxReleaseDeviceDC(TxDevice* device) {
    // Releasing more often than taking changes nothing: a count below 0
    // would keep the context of the next take from ever being released.
    if (device->useCount <= 0) {
        device->useCount = 0;
        return;
    }
    --device->useCount;
    // A device without a window keeps its context when the count reaches 0, as there is nothing to
    // give back to the platform.
    if (device->useCount != 0 || device->window == 0) return;
    if (device->context != nullptr) {
        // Puts back the font that was selected before the engine's own, so the context is not
        // returned with an engine font in it.
        if (device->savedFont != 0) device->context->SelectFont(device->savedFont);
        TxGetGraphicsPlatform().ReleaseWindowContext(device->window, device->context);
    }
    device->context = nullptr;
    device->savedFont = 0;
    device->savedPalette = 0;
}

// ---- resolution ----

void TxSetDefaultResolution(int32_t dotsPerInch) { gDefaultResolution = dotsPerInch; }
int32_t TxGetDefaultResolution() { return gDefaultResolution; }

// For example, 12 points at 96 dots per inch become 12 * 96 / 72 = 16 pixels. A resolution of 0
// leaves the value unchanged instead of turning it into 0.
TxFixed TxPointsToPixels(TxDocRef document, TxFixed points) {
    int32_t resolution = TxDocLock(document)->device.verticalResolution;
    if (resolution == 0) return points;
    return TxRoundFixed(TxMulDiv(points, resolution, 72));
}

// The reverse of TxPointsToPixels, so 16 pixels at 96 dots per inch become 12 points; here the
// test for 0 also prevents a division by zero.
TxFixed TxPixelsToPoints(TxDocRef document, TxFixed pixels) {
    int32_t resolution = TxDocLock(document)->device.verticalResolution;
    if (resolution == 0) return pixels;
    return TxRoundFixed(TxMulDiv(pixels, 72, resolution));
}

int32_t TxGetTextDirection() {
    // The system's language is the locale's; Arabic and Hebrew read from
    // right to left.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, and the first one with a value decides alone.
        if (value == nullptr || *value == 0) continue;
        // Cuts off territory, encoding and modifier: "ar_EG.UTF-8" becomes "ar" and gives -1.
        std::string language(value, std::strcspn(value, "_.@"));
        return language == "ar" || language == "he" || language == "iw" ? -1 : 1;
    }
    return 1;
}

// ---- drawing brackets ----

TxDevice* TxGetCurrentDrawingDevice(TxGlobals* globals) {
    TxDisplay& display = TxGetDisplay(globals);
    // A drawing bracket opened while a bitmap is drawn (a hook drawing for
    // the line, say) must not send its drawing past the bitmap.
    if (display.offscreenActive) return &globals->defaultDevice;
    return display.current != nullptr ? display.current : &globals->defaultDevice;
}

// Brackets nest: each begin pushes one entry on the device's stack and an end pops the last. A
// verb other than kTxDeviceBegin is handled as an end.
void TxDefaultDeviceProc(TxDocRef document, int32_t verb, TxDevice* device, const TxColor* background) {
    TxGlobals* globals = TxGetGlobals(document);
    TxDisplay& display = TxGetDisplay(globals);
    if (verb == kTxDeviceBegin) {
        // The record stays locked until the bracket closes, so the device's
        // address stays valid while it is the current drawing device.
        auto* d = static_cast<TxDocumentRecord*>(TxLockBlock(document));
        if (device->stateStack == 0) device->stateStack = TxNewBlock(globals->memory, sizeof(TxDeviceSavedState), 0, 4, false);
        // A saved context id of 0 stands for "nothing saved" and remains when the device has no
        // context; the end then skips RestoreState.
        TxDeviceSavedState entry{0, display.current, {}};
        display.current = device;
        if (TxGraphicsContext* context = TxGetDeviceDC(device)) {
            // Clip box and state are recorded before the background colour is set, so restoring
            // the state undoes that change too.
            entry.clipBox = context->GetClipBox();
            entry.savedContextId = context->SaveState();
            // The document's own background wins if its fill flag is set, then a differing colour
            // passed in, then the device's. A colour passed in is also stored in the device, where
            // TxEraseRect picks it up.
            TxColor color = device->background;
            if (d->info.flags & kTxInfoFillBackground)
                color = d->background;
            else if (background != nullptr && !(*background == device->background))
                color = device->background = *background;
            context->SetBackColor(TxDeviceColor(*device, color));
        }
        // The entry is pushed even without a context, because the lock and the use count taken
        // above have to be undone by the matching end.
        int32_t count = TxGetBlockCount(device->stateStack);
        TxSetBlockCount(device->stateStack, count + 1);
        *static_cast<TxDeviceSavedState*>(TxGetElementPtr(device->stateStack, count, 0, false)) = entry;
        return;
    }
    int32_t count = device->stateStack != 0 ? TxGetBlockCount(device->stateStack) : 0;
    if (count == 0) return;  // an end without a begin changes nothing
    TxDeviceSavedState entry;
    TxGetElement(device->stateStack, count - 1, &entry);
    display.current = entry.previousDevice;
    // The state is restored before the release, which may give the context back. The document is
    // unlocked last because the device record lies inside its block.
    if (entry.savedContextId != 0 && device->context != nullptr) device->context->RestoreState(entry.savedContextId);
    TxReleaseDeviceDC(device);
    TxSetBlockCount(device->stateStack, count - 1);
    TxUnlockBlock(document);
}

// Goes through the device hook, so a replacement hook sees both ends of the bracket.
void TxBeginDeviceDrawing(TxDocRef document, const TxColor* background) {
    TxCallHook<kTxHookDevice>(document, int32_t(kTxDeviceBegin), TxDocumentDevice(document), background);
}

void TxEndDeviceDrawing(TxDocRef document) {
    TxCallHook<kTxHookDevice>(document, int32_t(kTxDeviceEnd), TxDocumentDevice(document),
                              static_cast<const TxColor*>(nullptr));
}

// ---- device state ----

int16_t TxSaveDeviceState(TxDocRef document) {
    TxDevice* device = TxDocumentDevice(document);
    int16_t id = 0;
    // State is saved only if a context was already in use, and 0 tells TxRestoreDeviceState that
    // there is none. The take that follows stays open until that call.
    if (device->useCount > 0 && device->context != nullptr) id = int16_t(device->context->SaveState());
    if (TxGraphicsContext* context = TxGetDeviceDC(device)) context->SetMapMode(TxMapMode::Text);
    return id;
}

void TxRestoreDeviceState(TxDocRef document, int16_t id) {
    TxDevice* device = TxDocumentDevice(document);
    // Gives back the take made by TxSaveDeviceState first; the state is restored only if an outer
    // use still holds the context.
    TxReleaseDeviceDC(device);
    if (device->useCount > 0 && id != 0 && device->context != nullptr) device->context->RestoreState(id);
}

// ---- clip ----

void TxSetDrawingClip(TxDocRef document, int32_t mode, TxBlockRef shape) {
    TxDocLock d(document);
    // While a page is imaged, or with clipping turned off, the context keeps the clip it has.
    if ((d->attributes & kPageImaging) || (d->info.flags & kTxInfoNoClip)) return;
    TxDevice* device = &d->device;
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context == nullptr) return;
    TxBlockRef area = shape != 0 ? shape : d->visibleArea;
    TxRect bounds = TxGetShapeBounds(area);
    if (d->attributes & kScaledVisible) TxScaleRect(d->scaling, nullptr, &bounds);
    // The clip is selected in device units, so the rectangle is moved by where the logical origin
    // falls: with the origin at x = 10, a left edge of 0 becomes 10.
    TxPlatformPoint origin = context->LogicalToDevice({0, 0});
    TxPlatformRect rect = TxRectToPlatform(bounds, nullptr);
    rect = {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
    if (device->clipRegion == 0) device->clipRegion = TxNewBlock(d->globals->memory, sizeof(TxPlatformRect), 0, 4, false);

    TxRegion region;
    // A temporary clip neither reads nor replaces the stored region, so the next normal clip can
    // still reuse it.
    if (mode == kTxClipTemporary) {
        TxSetRectRgn(region, rect);
    } else if (mode == kTxClipNormal) {
        // DrawStateChanged stands first so that it runs even when clipFlags alone would force a
        // rebuild; otherwise the present state would not be stored, and the next call would
        // rebuild again.
        bool stale = DrawStateChanged(*device, *d) || device->clipFlags != 0;
        if (stale) {
            TxSetRectRgn(region, rect);
            if ((d->info.flags & kClipRepeats) && !(d->info.flags & kClipRepeatsOff)) {
                // The pages lie in the document's coordinates and the visible
                // area in the window's: the drawing offset (the scroll) takes
                // the view to the pages it shows and the pages back to where
                // they are drawn, as the text and the highlight are.
                TxPoint scroll{d->drawOffset.v - device->origin.v, d->drawOffset.h - device->origin.h};
                if (d->scaling.scale != 0) TxScalePoint(d->scaling, nullptr, &scroll);
                TxRect view = bounds;
                // With a scroll of 500 down, a view from 0 to 300 looks for pages between 500 and
                // 800, and the regions found are then moved back up by 500.
                TxOffsetRect(view, scroll.h, scroll.v);
                TxRegion pages;
                TxPageAreaRegion(document, &d->scaling, pages, &view);
                TxOffsetRegion(pages, origin.x - scroll.h, origin.y - scroll.v);
                region = TxIntersectRegions(region, pages);
            }
            // Taken out after the pages are intersected. The offsets go in vertical first, as
            // TxShapeToRegion expects.
            if (!TxIsShapeEmpty(d->exclusionArea)) {
                TxRegion excluded;
                TxShapeToRegion(d->exclusionArea, origin.y, origin.x, nullptr, 0, nullptr, excluded);
                region = TxSubtractRegions(region, excluded);
            }
            // Stored before the pending update is applied, so a clip narrowed for one update is
            // not reused for later drawing.
            WriteRegion(device->clipRegion, region);
            device->clipFlags = 0;
        } else {
            region = ReadRegion(device->clipRegion);
        }
    } else {
        // Other modes take the stored region as it is, without checking whether the drawing state
        // has changed.
        region = ReadRegion(device->clipRegion);
    }
    if (device->pendingUpdate != 0) region = TxIntersectRegions(region, ReadRegion(device->pendingUpdate));
    context->SelectClip(&region);
}

void TxSetPendingUpdate(TxDocRef document, const TxRegion* region) {
    TxDocLock d(document);
    TxDevice& device = d->device;
    // An empty region lifts the limit just as null does; it does not clip everything away.
    if (region == nullptr || region->empty()) {
        TxUnlockCompletelyAndDisposeIfAny(device.pendingUpdate);
        device.pendingUpdate = 0;
        return;
    }
    if (device.pendingUpdate == 0)
        device.pendingUpdate = TxNewBlock(d->globals->memory, sizeof(TxPlatformRect), 0, 4, false);
    WriteRegion(device.pendingUpdate, *region);
}

// ---- erasing ----

void TxEraseRect(TxGlobals* globals, const TxRect& rect, const TxScaling* scaling, const TxPoint* offset) {
    // Draws on the current drawing device, which is the default device while an offscreen bitmap
    // is active, and fills with that device's background.
    if (TxIsRectEmpty(rect)) return;
    TxRect r;
    TxScaleRectCopy(scaling, rect, &r, offset);
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    const TxDeviceDCScope taken(device);
    if (TxGraphicsContext* context = taken.Get())
        context->FillRect(TxRectToPlatform(r, nullptr), TxDeviceColor(*device, device->background));
}

// ---- mapping and the borrowed context ----

void TxSetIsotropicMapping(TxGraphicsContext* context, int32_t documentX, int32_t documentY, int32_t deviceX,
                           int32_t deviceY) {
    // A device resolution of 0 means the context's own. With a document at 96 and a device at 600
    // dots per inch, 96 units cover 600 dots, or one inch.
    if (deviceX == 0) deviceX = context->DotsPerInchX();
    if (deviceY == 0) deviceY = context->DotsPerInchY();
    context->SetMapMode(TxMapMode::Isotropic);
    // In isotropic mode the window extent has to be set before the viewport extent, which is
    // adjusted to keep the proportions.
    context->SetWindowExtent(documentX, documentY);
    context->SetViewportExtent(deviceX, deviceY);
}

// Only records the context. TxBeginBorrowedContext puts it to use, and it must stay the same until
// TxEndBorrowedContext, which tests it again.
void TxSetDrawingDC(TxDocRef document, TxGraphicsContext* context) {
    TxDocLock(document)->device.borrowedContext = context;
}

TxGraphicsContext* TxGetDrawingDC(TxDocRef document) { return TxDocLock(document)->device.borrowedContext; }

void TxBeginBorrowedContext(TxDocRef document) {
    {
        TxDocLock d(document);
        TxDevice& device = d->device;
        if (device.borrowedContext != nullptr) {
            // The raised count makes TxGetDeviceDC treat the borrowed context as already in use,
            // so the bracket draws into it and does not fetch the window's. It also keeps the
            // bracket's release from reaching 0.
            ++device.useCount;
            device.savedContext = device.context;
            device.context = device.borrowedContext;
            TxSetIsotropicMapping(device.context, device.resolution, device.verticalResolution, 0, 0);
        }
    }
    TxBeginDeviceDrawing(document, nullptr);
}

void TxEndBorrowedContext(TxDocRef document) {
    // The bracket closes while the borrowed context is still in place, so its saved state is
    // restored there before the device's former context returns.
    TxEndDeviceDrawing(document);
    TxDocLock d(document);
    TxDevice& device = d->device;
    if (device.borrowedContext != nullptr) {
        device.context = device.savedContext;
        device.savedContext = nullptr;
        // Lowered directly, not through TxReleaseDeviceDC, which could hand the context just put
        // back to the platform as a released window context.
        --device.useCount;
        device.borrowedContext->SetMapMode(TxMapMode::Text);
    }
}

// Returns the former context, possibly null, for the caller to keep. Every call raises the use
// count, so TxGetDeviceDC goes on using a context given here.
TxGraphicsContext* TxSwapDocumentContext(TxDocRef document, TxGraphicsContext* context) {
    TxDocLock d(document);
    TxGraphicsContext* previous = d->device.context;
    d->device.context = context;
    ++d->device.useCount;
    return previous;
}
