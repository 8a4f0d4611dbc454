#pragma once

// The engine's picture objects drawn by the default embed procedure, and
// picture recording: while a device records, the line primitives append
// their segments to a polygon block instead of drawing.

#include <cstdint>

#include "TxTypes.h"

struct TxDevice;
struct TxMemoryGlobals;
struct TxEmbedRef;

// The polygon block's header: the size it was recorded for and the number
// of points that follow (vertical, horizontal; 2 x int32 each). Each pair
// of points is one segment.
struct TxPolygonHeader {
    int16_t baseWidth;
    int16_t baseHeight;
    int16_t reserved;
    int16_t pointCount;
};
static_assert(sizeof(TxPolygonHeader) == 8);

// The header of a picture list; items follow (TxPictureItem, then data).
struct TxPictureListHeader {
    int16_t baseWidth;
    int16_t baseHeight;
    int16_t reserved;
    int16_t itemCount;
};
struct TxPictureItem {
    int16_t type;
    uint16_t flags;
    int32_t value;
    TxRect rect;
    int32_t size;  // bytes of the item with its data; 28: no data
};
static_assert(sizeof(TxPictureItem) == 28);

enum TxPictureItemType : int16_t {
    kTxItemBox = 0,
    kTxItemOval = 1,
    kTxItemRoundRect = 2,
    kTxItemShape3 = 3,
    kTxItemPolygon = 4,
    kTxItemLine = 5,
    kTxItemPenSize = 10,
};

// Item flags: how an item follows the box it is drawn in.
inline constexpr uint16_t kTxItemNoScaleH = 0x4000;
inline constexpr uint16_t kTxItemNoScaleV = 0x8000;
inline constexpr uint16_t kTxItemKeepOrigin = 0x2000;
inline constexpr uint16_t kTxItemLeftFollows = 0x0800;
inline constexpr uint16_t kTxItemRightFollows = 0x1000;
inline constexpr uint16_t kTxItemTopFollows = 0x0400;
inline constexpr uint16_t kTxItemBottomFollows = 0x0200;

// Which recording slot of the device.
enum class TxRecordingSlot { First = 0, Second = 1 };

// Starts recording on the device into a new polygon block sized from the
// rectangle.
void TxBeginPictureRecording(TxMemoryGlobals* manager, TxDevice* device, const TxRect& rect,
                             TxRecordingSlot slot = TxRecordingSlot::First);
// Hands the recorded block over (the caller owns it); the device stops
// recording. 0 when it was not recording.
TxBlockRef TxEndPictureRecording(TxDevice* device, TxRecordingSlot slot = TxRecordingSlot::First);
// The size a polygon block was recorded for.
void TxGetPictureSize(TxBlockRef polygon, int32_t* width, int32_t* height);

// A line segment: recorded on a recording device, else nothing.
void TxRecordSegment(TxDevice* device, const TxPoint& from, const TxPoint& to);

// Draws the object in the box on the device as the default embed procedure
// does, by type, with its frame.
void TxDrawEmbedDefault(TxDevice* device, const TxEmbedRef& ref, const TxRect& box);
