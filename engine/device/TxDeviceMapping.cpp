/*
 * Converts between logical units and device pixels for one drawing context and keeps the states
 * saved from it. The setters change the extents and origins that every conversion reads afresh, so
 * no derived scale has to be kept in step. Each extent stored here is nonzero, which lets both
 * directions divide by them. A mode other than text must be set before the extents, which text
 * mapping ignores. Clip bounds go back through the same mapping, from device to logical units.
 */
#include "TxDeviceMapping.h"

#include <algorithm>
#include <cmath>

#include "TxRegion.h"

namespace {

int32_t NonZero(int32_t extent) { return extent == 0 ? 1 : extent; }

int32_t ToDevice(int32_t v, int32_t windowOrigin, int32_t viewportOrigin, int32_t windowExtent,
                 int32_t viewportExtent) {
    return int32_t(std::lround(double(v - windowOrigin) * viewportExtent / windowExtent)) + viewportOrigin;
}

int32_t ToLogical(int32_t d, int32_t windowOrigin, int32_t viewportOrigin, int32_t windowExtent,
                  int32_t viewportExtent) {
    return int32_t(std::lround(double(d - viewportOrigin) * windowExtent / viewportExtent)) + windowOrigin;
}

}  // namespace

TxMappingChange TxDeviceMapping::SetMode(TxMapMode mode) {
    if (mode == fMode) return TxMappingChange::Unchanged;
    fMode = mode;
    // The conversions read the extents without looking at the mode, so a scale left from an
    // earlier mode would still apply. The origins are kept.
    if (mode == TxMapMode::Text) fWindowExtent = fViewportExtent = {1, 1};
    return TxMappingChange::Changed;
}

TxMappingChange TxDeviceMapping::SetWindowExtent(int32_t x, int32_t y) {
    if (fMode == TxMapMode::Text) return TxMappingChange::Unchanged;
    fWindowExtent = {NonZero(x), NonZero(y)};
    return TxMappingChange::Changed;
}

TxMappingChange TxDeviceMapping::SetViewportExtent(int32_t x, int32_t y) {
    if (fMode == TxMapMode::Text) return TxMappingChange::Unchanged;
    fViewportExtent = {NonZero(x), NonZero(y)};
    return TxMappingChange::Changed;
}

double TxDeviceMapping::GetScaleFactor() const {
    if (fMode == TxMapMode::Text) return 1.0;
    return double(fViewportExtent.y) / fWindowExtent.y;
}

void TxDeviceMapping::SetScaleFactor(double factor) {
    constexpr int32_t kExtent = 100;
    // A factor of 1.256 becomes 126 over 100. A factor of 0.004 rounds to 0, which NonZero turns
    // into 1, so the smallest positive zoom is one percent.
    const auto viewport = int32_t(std::lround(factor * kExtent));
    fMode = TxMapMode::Anisotropic;
    fWindowExtent = {kExtent, kExtent};
    fViewportExtent = {NonZero(viewport), NonZero(viewport)};
}

TxMappingTransform TxDeviceMapping::Transform() const {
    TxMappingTransform t;
    t.scaleX = double(fViewportExtent.x) / fWindowExtent.x;
    t.scaleY = double(fViewportExtent.y) / fWindowExtent.y;
    // Multiplying out (logical - window origin) * scale + viewport origin leaves this constant
    // part. With window origin 10, scale 2 and viewport origin 5 it is -15, so logical 12 gives 24
    // - 15 = 9. Unlike LogicalToDevice, nothing is rounded here.
    t.offsetX = fViewportOrigin.x - fWindowOrigin.x * t.scaleX;
    t.offsetY = fViewportOrigin.y - fWindowOrigin.y * t.scaleY;
    return t;
}

TxPlatformPoint TxDeviceMapping::LogicalToDevice(TxPlatformPoint p) const {
    return {ToDevice(p.x, fWindowOrigin.x, fViewportOrigin.x, fWindowExtent.x, fViewportExtent.x),
            ToDevice(p.y, fWindowOrigin.y, fViewportOrigin.y, fWindowExtent.y, fViewportExtent.y)};
}

TxPlatformRect TxDeviceMapping::DeviceToLogical(const TxPlatformRect& r) const {
    auto x = [&](int32_t d) { return ToLogical(d, fWindowOrigin.x, fViewportOrigin.x, fWindowExtent.x, fViewportExtent.x); };
    auto y = [&](int32_t d) { return ToLogical(d, fWindowOrigin.y, fViewportOrigin.y, fWindowExtent.y, fViewportExtent.y); };
    const int32_t left = x(r.left), right = x(r.right), top = y(r.top), bottom = y(r.bottom);
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void TxDeviceState::SelectClip(const TxRegion* region) {
    hasClip = region != nullptr;
    clip = region != nullptr ? *region : TxRegion();
}

TxPlatformRect TxDeviceState::ClipBox(const TxPlatformRect& surface) const {
    const TxPlatformRect box = hasClip ? TxRegionBounds(clip) : surface;
    // Tested before the conversion, so that an empty clip answers the default rectangle and not an
    // empty one shifted by the origins.
    if (TxIsPlatformRectEmpty(box)) return {};
    return mapping.DeviceToLogical(box);
}

int32_t TxDeviceStates::Save() {
    fSaved.push_back(fCurrent);
    return int32_t(fSaved.size());
}

bool TxDeviceStates::Restore(int32_t id) {
    // With three states saved, -1 becomes 3 and -3 becomes 1; -4 becomes 0 and fails the range
    // check, as 0 itself does.
    const int32_t index = id < 0 ? int32_t(fSaved.size()) + id + 1 : id;
    if (index < 1 || index > int32_t(fSaved.size())) return false;
    fCurrent = std::move(fSaved[size_t(index - 1)]);
    // Drops the slot just moved from and the later ones; earlier identifiers stay valid, because
    // an identifier is a position in the stack.
    fSaved.resize(size_t(index - 1));
    return true;
}
