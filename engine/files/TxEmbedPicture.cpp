// Drawing picture objects by type and recording the segments drawn.

#include "TxEmbedPicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "TxDevice.h"
#include "TxDeviceLayer.h"
#include "TxEmbed.h"
#include "TxGraphicsContext.h"
#include "TxMemory.h"

namespace {

constexpr TxColorRef kBlack = TxMakeColorRef(0, 0, 0);
// The step between stored points. It must equal the size of TxPoint, because TxRecordSegment
// appends whole points and DrawPolygon reads them back at this step.
constexpr int32_t kPointBytes = 8;

// These numbers are compared with the byte stored in a record's frame[0], so they cannot be
// renumbered without changing how existing records draw.
enum FrameKind : uint8_t { kFrameNone = 0, kFrameBox = 1, kFrameTop = 2, kFrameBottom = 3, kFrameLeft = 4, kFrameRight = 5 };
// Compared with the style byte, frame[1], and so unrelated to kFrameLeft, which has the same
// value.
constexpr uint8_t kFrameDouble = 4;

// A box outline `width` units thick, drawn inwards.
void FrameBox(TxDevice* device, const TxRect& box, int32_t width) {
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context != nullptr) {
        // Each pass draws a one-step smaller outline, and a width of 0 or less still draws one. A
        // box from 0 to 10 with width 3 draws 0..10, 1..9 and 2..8.
        for (int32_t i = 0; i < std::max(1, width); ++i) {
            const TxPlatformRect rect{box.left + i, box.top + i, box.right - i, box.bottom - i};
            // A pen thicker than half the box would turn the rectangle inside out; those passes
            // are skipped, so a box 4 wide gets at most two outlines.
            if (rect.left < rect.right && rect.top < rect.bottom) context->FrameRect(rect, kBlack);
        }
    }
}

// The width is the low 16 bits of dataSize read as a signed number, and at least 1: 0x00010003
// gives 3, 0xFFFF is -1 and gives 1.
int32_t PenWidth(const TxEmbedRef& ref) { return std::max(1, int32_t(int16_t(ref.dataSize & 0xFFFF))); }

// Scales a point of a picture drawn for base (width, height) into the box.
TxPoint Scale(const TxPoint& p, int32_t baseWidth, int32_t baseHeight, const TxRect& box) {
    const int32_t w = box.right - box.left;
    const int32_t h = box.bottom - box.top;
    // Multiplied in 64 bits before dividing, so large coordinates do not overflow. With base width
    // 200 and a box 100 wide, 50 becomes 25; a base of 0 or less leaves the coordinate unscaled.
    const int32_t x = baseWidth > 0 ? int32_t(int64_t(p.h) * w / baseWidth) : p.h;
    const int32_t y = baseHeight > 0 ? int32_t(int64_t(p.v) * h / baseHeight) : p.v;
    return {box.top + y, box.left + x};
}

// Records the segments of a polygon (consecutive pairs of points).
void DrawPolygon(TxDevice* device, const uint8_t* bytes, int32_t size, const TxRect& box) {
    if (size < int32_t(sizeof(TxPolygonHeader))) return;
    TxPolygonHeader header;
    std::memcpy(&header, bytes, sizeof header);
    // The stored count is held to the points the bytes have room for, so a count of 9 with room
    // for 5 reads 5 and a negative count reads none.
    const int32_t points = std::clamp<int32_t>(header.pointCount, 0, (size - int32_t(sizeof header)) / kPointBytes);
    // Points go in separate pairs, not as a joined line: 0 to 1, then 2 to 3. An odd last point is
    // ignored.
    for (int32_t i = 0; i + 1 < points; i += 2) {
        TxPoint a, b;
        // Copied out rather than read through a cast, as the bytes need not be aligned for a
        // TxPoint.
        std::memcpy(&a, bytes + sizeof header + size_t(i) * kPointBytes, sizeof a);
        std::memcpy(&b, bytes + sizeof header + size_t(i + 1) * kPointBytes, sizeof b);
        TxRecordSegment(device, Scale(a, header.baseWidth, header.baseHeight, box),
                        Scale(b, header.baseWidth, header.baseHeight, box));
    }
}

// An item's rectangle in the box: moved by the box's top-left, scaled about
// it unless the flags keep a side, and sides that follow the box's.
TxRect PlaceItem(const TxPictureItem& item, const TxPictureListHeader& list, const TxRect& box) {
    const int32_t w = box.right - box.left;
    const int32_t h = box.bottom - box.top;
    // Each axis scales on its own; a flag or a missing base size leaves that axis in the item's
    // own units.
    const bool scaleH = (item.flags & kTxItemNoScaleH) == 0 && list.baseWidth > 0;
    const bool scaleV = (item.flags & kTxItemNoScaleV) == 0 && list.baseHeight > 0;
    auto sx = [&](int32_t x) { return scaleH ? int32_t(int64_t(x) * w / list.baseWidth) : x; };
    auto sy = [&](int32_t y) { return scaleV ? int32_t(int64_t(y) * h / list.baseHeight) : y; };
    TxRect r;
    // Here the distance from the box's corner stays unscaled and only the size scales. In a box
    // twice the base width, an item from 10 to 30 lands at 10..50; without the flag it lands at
    // 20..60.
    if (item.flags & kTxItemKeepOrigin) {
        r.left = box.left + item.rect.left;
        r.top = box.top + item.rect.top;
        r.right = r.left + sx(item.rect.right - item.rect.left);
        r.bottom = r.top + sy(item.rect.bottom - item.rect.top);
    } else {
        r = {box.top + sy(item.rect.top), box.left + sx(item.rect.left), box.top + sy(item.rect.bottom),
             box.left + sx(item.rect.right)};
    }
    // Applied last, so a following side overrides the scaled one while the opposite side stays,
    // which stretches or shrinks the item.
    if (item.flags & kTxItemLeftFollows) r.left = box.left;
    if (item.flags & kTxItemRightFollows) r.right = box.right;
    if (item.flags & kTxItemTopFollows) r.top = box.top;
    if (item.flags & kTxItemBottomFollows) r.bottom = box.bottom;
    return r;
}

void DrawPictureList(TxDevice* device, TxBlockRef block, const TxRect& box) {
    if (block == 0 || !TxIsValidBlock(block)) return;
    // Held for the whole walk, because bytes points into the block.
    TxBlockLock lock(block);
    const auto* bytes = lock.As<uint8_t>();
    const int32_t size = TxGetBlockByteSize(block);
    if (size < int32_t(sizeof(TxPictureListHeader))) return;
    TxPictureListHeader list;
    std::memcpy(&list, bytes, sizeof list);
    int32_t at = int32_t(sizeof list);
    int32_t pen = 1;
    // Both the item count and the bytes left bound the walk, so a count too large for the block
    // stops at the last whole item header.
    for (int32_t n = 0; n < list.itemCount && at + int32_t(sizeof(TxPictureItem)) <= size; ++n) {
        TxPictureItem item;
        std::memcpy(&item, bytes + at, sizeof item);
        // At least one item header, so the walk always moves forward, and at most the bytes left,
        // so an item's data ends inside the block. The loop condition guarantees that the lower
        // bound does not exceed the upper.
        const int32_t itemSize = std::clamp<int32_t>(item.size, int32_t(sizeof item), size - at);
        const TxRect r = PlaceItem(item, list, box);
        switch (item.type) {
        case kTxItemBox:
            // Drawn only when the low byte of the flags is exactly 1.
            if ((item.flags & 0xFF) == 1) FrameBox(device, r, pen);
            break;
        case kTxItemPolygon:
            // The polygon's header and points follow the item record directly, and the item's
            // placed rectangle becomes the box they scale into.
            DrawPolygon(device, bytes + at + sizeof item, itemSize - int32_t(sizeof item), r);
            break;
        case kTxItemLine: TxRecordSegment(device, {r.top, r.left}, {r.bottom, r.right}); break;
        // Draws nothing: the item's rect.left carries the pen width for the boxes after it, until
        // another such item. Lines and polygons do not use it.
        case kTxItemPenSize: pen = std::max(1, item.rect.left); break;
        default: break;  // ovals, rounded rectangles and fills draw nothing
        }
        at += itemSize;
    }
}

void DrawFrame(TxDevice* device, const TxEmbedRef& ref, const TxRect& box) {
    const uint8_t kind = ref.frame[0];
    const uint8_t style = ref.frame[1];
    int16_t width = 0;
    // The frame bytes are kind, style, then a 16-bit width from byte 2. Width and style matter
    // only for a full box; the single sides are one segment each.
    std::memcpy(&width, ref.frame + 2, sizeof width);
    switch (kind) {
    case kFrameBox:
        FrameBox(device, box, width);
        if (style == kFrameDouble) {
            TxRecordSegment(device, {box.top - 2, box.left + 1}, {box.bottom, box.left + 1});
            TxRecordSegment(device, {box.bottom + 1, box.left - 2}, {box.bottom + 1, box.right});
        }
        break;
    case kFrameTop: TxRecordSegment(device, {box.top, box.left}, {box.top, box.right}); break;
    case kFrameBottom: TxRecordSegment(device, {box.bottom, box.left}, {box.bottom, box.right}); break;
    case kFrameLeft: TxRecordSegment(device, {box.top, box.left}, {box.bottom, box.left}); break;
    case kFrameRight: TxRecordSegment(device, {box.top, box.right}, {box.bottom, box.right}); break;
    default: break;
    }
}

}  // namespace

void TxBeginPictureRecording(TxMemoryGlobals* manager, TxDevice* device, const TxRect& rect, TxRecordingSlot slot) {
    // A reference to the slot itself, so an unfinished recording there is disposed of and the slot
    // emptied before the new block is made; no disposed block stays behind in it.
    TxBlockRef& block = device->recording[int(slot)];
    TxDisposeBlockIfAny(block);
    block = 0;
    // The rectangle's size becomes the base size that playback scales from; the point count starts
    // at zero and TxRecordSegment raises it.
    const TxPolygonHeader header{int16_t(rect.right - rect.left), int16_t(rect.bottom - rect.top), 0, 0};
    block = TxNewBlockFromData(manager, &header, 1, int32_t(sizeof header));
}

TxBlockRef TxEndPictureRecording(TxDevice* device, TxRecordingSlot slot) {
    // The block passes to the caller, and the emptied slot takes no more segments. Without a
    // recording in progress the answer is 0.
    const TxBlockRef block = device->recording[int(slot)];
    device->recording[int(slot)] = 0;
    return block;
}

void TxGetPictureSize(TxBlockRef polygon, int32_t* width, int32_t* height) {
    // Zeroed first, so a missing, invalid or too short block gives 0 by 0.
    TxPolygonHeader header{};
    if (polygon != 0 && TxIsValidBlock(polygon) && TxGetBlockByteSize(polygon) >= int32_t(sizeof header)) {
        TxBlockLock lock(polygon);
        std::memcpy(&header, lock.Data(), sizeof header);
    }
    if (width != nullptr) *width = header.baseWidth;
    if (height != nullptr) *height = header.baseHeight;
}

void TxRecordSegment(TxDevice* device, const TxPoint& from, const TxPoint& to) {
    // Slots are tried in order. With none in use the segment goes nowhere, so lines and polygons
    // leave a trace only while recording.
    for (TxBlockRef block : device->recording) {
        if (block == 0 || !TxIsValidBlock(block)) continue;
        const TxPoint points[2] = {from, to};
        // The append hands back the new space with the block locked, so the points are copied
        // before the unlock below.
        std::memcpy(static_cast<uint8_t*>(TxAppendElements(block, int32_t(sizeof points), false)), points,
                    sizeof points);
        TxUnlockBlock(block);
        TxPolygonHeader header;
        // The header is reached through a fresh lock taken after the append, not through an
        // address from before the block grew.
        TxBlockLock lock(block);
        std::memcpy(&header, lock.Data(), sizeof header);
        // Counts points, not segments, so each call adds two.
        header.pointCount = int16_t(header.pointCount + 2);
        std::memcpy(lock.Data(), &header, sizeof header);
        return;  // the first recording slot in use takes the segment
    }
}

// Draws by type first and then the frame, which follows for every type, including those that draw
// nothing of their own.
void TxDrawEmbedDefault(TxDevice* device, const TxEmbedRef& ref, const TxRect& box) {
    switch (TxEmbedTypeOf(ref)) {
    case kTxEmbedBox:
    case kTxEmbedShape: FrameBox(device, box, PenWidth(ref)); break;
    case kTxEmbedPolygon:
        if (ref.data != 0 && TxIsValidBlock(ref.data)) {
            // Keeps the polygon's bytes in place while DrawPolygon reads them.
            TxBlockLock lock(ref.data);
            DrawPolygon(device, lock.As<uint8_t>(), TxGetBlockByteSize(ref.data), box);
        }
        break;
    case kTxEmbedNumber:
    case kTxEmbedElements:
    case kTxEmbedPicture:
    case 15:
    case 20: FrameBox(device, box, 1); break;  // and a label, which draws nothing
    case kTxEmbedPictureList: DrawPictureList(device, ref.data, box); break;
    default: break;  // bitmaps, labels and metafiles draw nothing here; the frame follows
    }
    DrawFrame(device, ref, box);
}
