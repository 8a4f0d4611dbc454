#pragma once

// How a drawing context turns logical units into device pixels, kept once
// for every device (the recording test device and the Qt device alike):
//
//   device = (logical - window origin) * viewport extent / window extent
//            + viewport origin
//
// Text mapping is one to one (both extents 1); the isotropic and
// anisotropic modes scale by viewport / window extent on each axis. A
// device applies the transform to whatever it paints (the Qt device as its
// painter's transform); single points are rounded to the nearest pixel.
//
// The saved state of a context (TxDeviceState) is this mapping with the
// clip, colours, font and justification drawn with it, and a stack of
// saved copies that SaveState and RestoreState walk.

#include <cstdint>
#include <vector>

#include "TxGraphicsContext.h"

// Whether a setter changed the mapping, so that a device re-applies or
// notes only real changes.
enum class TxMappingChange { Unchanged, Changed };

// The mapping as an affine transform without rotation:
// device = logical * scale + offset, on each axis.
struct TxMappingTransform {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

class TxDeviceMapping {
public:
    TxMapMode Mode() const { return fMode; }
    TxPlatformPoint WindowExtent() const { return fWindowExtent; }
    TxPlatformPoint ViewportExtent() const { return fViewportExtent; }
    TxPlatformPoint WindowOrigin() const { return fWindowOrigin; }
    TxPlatformPoint ViewportOrigin() const { return fViewportOrigin; }

    // Text mapping puts both extents back to one to one.
    TxMappingChange SetMode(TxMapMode mode);
    // Extents are ignored in text mapping. A zero extent would make the
    // mapping singular; it counts as one.
    TxMappingChange SetWindowExtent(int32_t x, int32_t y);
    TxMappingChange SetViewportExtent(int32_t x, int32_t y);
    void SetWindowOrigin(TxPlatformPoint origin) { fWindowOrigin = origin; }
    void SetViewportOrigin(TxPlatformPoint origin) { fViewportOrigin = origin; }

    // A zoom: the vertical ratio of viewport to window extent (1 in text
    // mapping), and setting it as an anisotropic mapping of 100 by 100
    // (so zooms are kept to the whole percent).
    double GetScaleFactor() const;
    void SetScaleFactor(double factor);

    TxMappingTransform Transform() const;
    // A point to the nearest device pixel.
    TxPlatformPoint LogicalToDevice(TxPlatformPoint point) const;
    // A device rectangle (right and bottom exclusive) to the logical
    // rectangle it covers, edges rounded to the nearest unit; a mapping that
    // flips an axis still answers left <= right and top <= bottom.
    TxPlatformRect DeviceToLogical(const TxPlatformRect& rect) const;

    friend bool operator==(const TxDeviceMapping&, const TxDeviceMapping&) = default;

private:
    TxMapMode fMode = TxMapMode::Text;
    TxPlatformPoint fWindowExtent{1, 1};
    TxPlatformPoint fViewportExtent{1, 1};
    TxPlatformPoint fWindowOrigin;
    TxPlatformPoint fViewportOrigin;
};

// What a context saves and restores: the mapping, the clip (a region in
// device units, or none), colours, the background mode, the selected font
// and the text justification.
struct TxDeviceState {
    TxDeviceMapping mapping;
    bool hasClip = false;
    TxRegion clip;
    TxColorRef backColor = 0xFFFFFF;
    TxColorRef textColor = 0;
    TxBackMode backMode = TxBackMode::Opaque;
    TxFontHandle font = 0;
    int32_t justifyExtra = 0;
    int32_t justifyBreaks = 0;

    const TxRegion* Clip() const { return hasClip ? &clip : nullptr; }
    void SelectClip(const TxRegion* region);
    // The bounds of what can be drawn, in logical units: the clip's, or
    // without one the surface's (a device rectangle). Empty when empty.
    TxPlatformRect ClipBox(const TxPlatformRect& surface) const;
};

// A context's current state and the states saved from it. Save answers a
// positive identifier (the depth); restoring an identifier, or a negative
// one counted back from the latest (-1 the latest), makes that state
// current and drops it and every later one.
class TxDeviceStates {
public:
    TxDeviceState& Current() { return fCurrent; }
    const TxDeviceState& Current() const { return fCurrent; }
    int32_t SavedCount() const { return int32_t(fSaved.size()); }
    int32_t Save();
    // False, with nothing changed, for an identifier not saved.
    bool Restore(int32_t id);

private:
    TxDeviceState fCurrent;
    std::vector<TxDeviceState> fSaved;
};
