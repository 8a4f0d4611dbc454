#pragma once

// The engine's small value types: block references, points, rectangles,
// 16.16 fixed-point values, scales and colours. Coordinates are signed
// 32-bit device units; a point is (vertical, horizontal) and a rectangle is
// (top, left, bottom, right) with top and left inside, bottom and right
// outside.

#include <cstdint>

// The stable name of a relocatable memory block (see TxMemory.h); 0 is none.
using TxBlockRef = uint32_t;

// An engine document is named by the reference of the block holding its record.
using TxDocRef = TxBlockRef;

// A 32-bit id of a registered procedure (see TxProcTable.h); 0 is none.
using TxProcId = uint32_t;

// A signed 16.16 fixed-point value.
using TxFixed = int32_t;

inline constexpr TxFixed kTxFixedOne = 0x10000;

// A scale: numerator in the high 16 bits, denominator in the low 16 bits,
// both signed. 0 means no scaling; a negative scale applies the inverse of
// the scale of the same magnitude.
using TxScale = int32_t;

struct TxPoint {
    int32_t v = 0;
    int32_t h = 0;
    friend bool operator==(const TxPoint&, const TxPoint&) = default;
};

struct TxRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    friend bool operator==(const TxRect&, const TxRect&) = default;
};
static_assert(sizeof(TxRect) == 16, "a rectangle is four 32-bit values in shape blocks");

// The platform's rectangle order (left, top, right, bottom).
struct TxPlatformRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const TxPlatformRect&, const TxPlatformRect&) = default;
};

// A document's scaling: an origin and a scale.
struct TxScaling {
    int32_t originX = 0;
    int32_t originY = 0;
    TxScale scale = 0;
    friend bool operator==(const TxScaling&, const TxScaling&) = default;
};

// A colour of four 16-bit channels. An 8-bit channel c is stored as
// c * 256 + 255, and 0 as 0; the fourth channel is carried but unused.
struct TxColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint16_t fourth = 0;
    friend bool operator==(const TxColor&, const TxColor&) = default;
};
static_assert(sizeof(TxColor) == 8, "colours are 8 bytes inside the formatting records");

// A packed platform colour: red in the low byte, then green, then blue.
using TxColorRef = uint32_t;

inline constexpr TxColorRef TxMakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16);
}
