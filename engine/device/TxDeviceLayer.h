#pragma once

// The graphics device layer: device records and their contexts, drawing
// brackets, clipping, erasing, resolution and mapping. Fonts are in
// TxDeviceFonts.h, offscreen drawing in TxOffscreen.h, contexts lent by the
// program in TxForeignDC.h.
//
// A context is taken with TxGetDeviceDC and given back with
// TxReleaseDeviceDC, in pairs; a window's context is held only while the
// use count is above 0. Every engine operation that draws opens a drawing
// bracket (kTxHookDevice, kTxDeviceBegin) and closes it (kTxDeviceEnd) before it
// returns; brackets nest.

#include <cstdint>

#include "TxDevice.h"
#include "TxTypes.h"

struct TxGlobals;

enum TxDeviceVerb : int32_t { kTxDeviceBegin = 0, kTxDeviceEnd = 1 };

// Start-up and shutdown of the display (called by the engine's own start-up
// and shutdown).
void TxCreateDisplayDC(TxGlobals* globals);
void TxDisposeDisplay(TxGlobals* globals);

// Device records.
void TxInitDeviceRecord(TxGlobals* globals, uint32_t window, TxGraphicsContext* context, TxDevice* out);
void TxInitDeviceRecordForDC(TxGlobals* globals, uint32_t window, TxGraphicsContext* context, TxDevice* out);
// A device for the window that has the keyboard focus; an empty record when
// no window has it.
void TxInitFocusDeviceRecord(TxGlobals* globals, TxDevice* out);
void TxDisposeDeviceRecord(TxGlobals* globals, TxDevice* device);
// Releases what a device record that is being replaced holds (its regions,
// state stack and recordings) except the blocks that the replacement names
// too, so a record read, changed and set again keeps its blocks.
void TxReleaseReplacedDevice(TxGlobals* globals, TxDevice* old, const TxDevice& replacement);

TxGraphicsContext* TxGetDeviceDC(TxDevice* device);
void TxReleaseDeviceDC(TxDevice* device);

// The device's context, taken for the scope's lifetime and released when it
// ends, however it ends (an exception thrown while drawing included). The
// context is null when the device draws nowhere; the release is made then
// too, as every take is paired with one.
class TxDeviceDCScope {
public:
    explicit TxDeviceDCScope(TxDevice* device) : fDevice(device), fContext(TxGetDeviceDC(device)) {}
    ~TxDeviceDCScope() { TxReleaseDeviceDC(fDevice); }
    TxDeviceDCScope(const TxDeviceDCScope&) = delete;
    TxDeviceDCScope& operator=(const TxDeviceDCScope&) = delete;

    TxGraphicsContext* Get() const { return fContext; }

private:
    TxDevice* fDevice;
    TxGraphicsContext* fContext;
};

// The engine's default resolution in dots per inch (the program sets 72).
void TxSetDefaultResolution(int32_t dotsPerInch);
int32_t TxGetDefaultResolution();
// 16.16 points to pixels of the document's vertical resolution and back,
// rounded to whole 16.16 numbers.
TxFixed TxPointsToPixels(TxDocRef document, TxFixed points);
TxFixed TxPixelsToPoints(TxDocRef document, TxFixed pixels);
// -1 for a right-to-left system language (Arabic, Hebrew), else 1.
int32_t TxGetTextDirection();

// The device that drawing procedures draw into now: the innermost bracket's
// device, or the default device while drawing offscreen.
TxDevice* TxGetCurrentDrawingDevice(TxGlobals* globals);

// Default of kTxHookDevice: drawing brackets. `background` may be null.
void TxDefaultDeviceProc(TxDocRef document, int32_t verb, TxDevice* device, const TxColor* background);
// Calls kTxHookDevice on its own device.
void TxBeginDeviceDrawing(TxDocRef document, const TxColor* background);
void TxEndDeviceDrawing(TxDocRef document);

// Scoped drawing bracket.
class TxDrawingBracket {
public:
    explicit TxDrawingBracket(TxDocRef document, const TxColor* background = nullptr) : fDocument(document) {
        TxBeginDeviceDrawing(document, background);
    }
    ~TxDrawingBracket() { TxEndDeviceDrawing(fDocument); }
    TxDrawingBracket(const TxDrawingBracket&) = delete;
    TxDrawingBracket& operator=(const TxDrawingBracket&) = delete;

private:
    TxDocRef fDocument;
};

// Saves the context's state when it is already in use (answering its id,
// else 0), takes the context and puts it into text mapping; the restore
// releases it and restores the saved state while it is still in use.
int16_t TxSaveDeviceState(TxDocRef document);
void TxRestoreDeviceState(TxDocRef document, int16_t id);

// Clip modes.
enum TxClipMode : int32_t { kTxClipNormal = 0, kTxClipTemporary = 1, kTxClipReuse = 2 };
// Selects the clip of the document's device from the shape (the visible
// area when 0): the page-area repeats and the exclusion area are taken in
// for the normal mode; a pending update region limits it further.
void TxSetDrawingClip(TxDocRef document, int32_t mode, TxBlockRef shape);
// The pending update region of the document's device (platform rectangles
// in device units); an empty list removes it.
void TxSetPendingUpdate(TxDocRef document, const TxRegion* region);

// Fills the rectangle (moved by offset, scaled by scaling when given) on the
// current drawing device with the device's background colour.
void TxEraseRect(TxGlobals* globals, const TxRect& rect, const TxScaling* scaling, const TxPoint* offset);

// Mapping: isotropic from the document's resolution to the context's
// (a resolution of 0 is read from the context), or text mapping.
void TxSetIsotropicMapping(TxGraphicsContext* context, int32_t documentX, int32_t documentY, int32_t deviceX,
                           int32_t deviceY);

// The borrowed context (text is drawn into it instead of the device's own
// context while set) and the brackets around drawing a run through it.
void TxSetDrawingDC(TxDocRef document, TxGraphicsContext* context);
TxGraphicsContext* TxGetDrawingDC(TxDocRef document);
void TxBeginBorrowedContext(TxDocRef document);
void TxEndBorrowedContext(TxDocRef document);

// Puts a context into the document's device as the device's context, adds
// a use and answers the previous context.
TxGraphicsContext* TxSwapDocumentContext(TxDocRef document, TxGraphicsContext* context);
