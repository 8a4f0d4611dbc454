#pragma once

// The drawing context the engine's device layer measures and draws through:
// mapping modes, saved states, clipping, painting, moving pixels, offscreen
// bitmaps, fonts and text. It is an interface so that the engine stays free
// of any window system: the window layer implements it over Qt, and a
// deterministic, recording implementation serves the tests
// (TxTestGraphics.h). Points are (x, y) and rectangles (left, top, right,
// bottom), in logical units of the current mapping; the engine converts its
// own (vertical-first) rectangles just before each call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TxTypes.h"

// A font made by the platform (TxGraphicsPlatform::CreateFont); 0 is none.
using TxFontHandle = uint32_t;

inline constexpr int kTxLogFontFaceBytes = 32;

// The logical-font description fonts are made from and cached by. Its 60
// bytes are compared as a whole when the font cache is searched.
struct TxLogFont {
    int32_t height;          // negative: the em height in device units
    int32_t width;           // 0: the face's own proportions
    int32_t escapement;
    int32_t orientation;
    int32_t weight;          // 400 normal, 700 bold
    uint8_t italic;
    uint8_t underline;
    uint8_t strikeOut;
    uint8_t charSet;
    uint8_t outPrecision;
    uint8_t clipPrecision;
    uint8_t quality;
    uint8_t pitchAndFamily;
    char faceName[kTxLogFontFaceBytes];  // zero-terminated, at most 31 characters
};
static_assert(sizeof(TxLogFont) == 60, "the logical font keeps its 60-byte layout in the font cache");

// Metrics of the selected font in logical units.
struct TxTextMetrics {
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t internalLeading = 0;
    int32_t externalLeading = 0;
    int32_t averageWidth = 0;
    int32_t maxWidth = 0;
    int32_t overhang = 0;
    uint8_t breakChar = ' ';
    uint8_t charSet = 0;
};

struct TxPlatformPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TxPlatformPoint&, const TxPlatformPoint&) = default;
};

// A region: rectangles that do not overlap, in device coordinates.
using TxRegion = std::vector<TxPlatformRect>;

enum class TxMapMode { Text, Isotropic, Anisotropic };
enum class TxBackMode { Transparent, Opaque };
enum class TxPenStyle { Solid, Dotted };

struct TxPen {
    TxColorRef color = 0;
    int32_t width = 1;
    TxPenStyle style = TxPenStyle::Solid;
};

// Options of ExtTextOut.
inline constexpr uint32_t kTxTextOpaque = 0x2;
inline constexpr uint32_t kTxTextClipped = 0x4;

class TxGraphicsContext {
public:
    TxGraphicsContext() = default;
    virtual ~TxGraphicsContext() = default;
    TxGraphicsContext(const TxGraphicsContext&) = delete;
    TxGraphicsContext& operator=(const TxGraphicsContext&) = delete;

    // Resolution of the surface.
    virtual int32_t DotsPerInchX() const = 0;
    virtual int32_t DotsPerInchY() const = 0;
    virtual int32_t BitsPerPixel() const = 0;

    // Mapping from logical to device units: text mapping is one to one;
    // the isotropic and anisotropic modes scale by viewport / window extent.
    virtual void SetMapMode(TxMapMode mode) = 0;
    virtual TxMapMode GetMapMode() const = 0;
    virtual void SetWindowExtent(int32_t x, int32_t y) = 0;
    virtual void SetViewportExtent(int32_t x, int32_t y) = 0;
    virtual void SetWindowOrigin(TxPlatformPoint origin) = 0;
    virtual void SetViewportOrigin(TxPlatformPoint origin) = 0;
    virtual TxPlatformPoint GetWindowOrigin() const = 0;
    virtual TxPlatformPoint GetViewportOrigin() const = 0;
    virtual TxPlatformPoint LogicalToDevice(TxPlatformPoint point) const = 0;

    // Saved states (mapping, clip, colours, font, modes). Save answers a
    // positive identifier; restoring it drops it and every later state.
    virtual int32_t SaveState() = 0;
    virtual bool RestoreState(int32_t id) = 0;

    // Clipping: a region in device units, or none (null).
    virtual void SelectClip(const TxRegion* region) = 0;
    // The bounds of what can be drawn, in logical units.
    virtual TxPlatformRect GetClipBox() const = 0;

    // Colours and modes; each setter answers the previous value.
    virtual TxColorRef SetBackColor(TxColorRef color) = 0;
    virtual TxColorRef SetTextColor(TxColorRef color) = 0;
    virtual TxBackMode SetBackMode(TxBackMode mode) = 0;

    // Painting.
    virtual void FillRect(const TxPlatformRect& rect, TxColorRef color) = 0;
    virtual void FrameRect(const TxPlatformRect& rect, TxColorRef color) = 0;
    virtual void InvertRect(const TxPlatformRect& rect) = 0;
    virtual void DrawLine(TxPlatformPoint from, TxPlatformPoint to, const TxPen& pen) = 0;

    // Moves the pixels of rect (clipped to clip when given) by (dx, dy) and
    // answers, in uncovered, the part of rect that the move left to redraw.
    virtual void ScrollPixels(const TxPlatformRect& rect, int32_t dx, int32_t dy, const TxPlatformRect* clip,
                              TxRegion* uncovered) = 0;
    // Copies pixels of source, from sourceOrigin on, into destination (a
    // plain copy).
    virtual void CopyPixels(const TxPlatformRect& destination, TxGraphicsContext& source,
                            TxPlatformPoint sourceOrigin) = 0;

    // Offscreen drawing: a memory context like this one, and a bitmap of the
    // given size made for it and selected into it.
    virtual std::unique_ptr<TxGraphicsContext> CreateCompatibleContext() = 0;
    virtual bool SelectNewBitmap(int32_t width, int32_t height) = 0;

    // Fonts and text. Widths are 16.16 fixed-point logical units, so that a
    // run of characters is placed without rounding each advance.
    virtual TxFontHandle SelectFont(TxFontHandle font) = 0;
    virtual TxFontHandle GetSelectedFont() const = 0;
    virtual TxTextMetrics GetTextMetrics() const = 0;
    virtual void GetCharAdvances(TxFixed advances[256]) const = 0;
    // The advances of the bytes of `text` (count of them) into their places
    // of `advances`, the same as the whole table gives them; the other places
    // may be left as they were. A platform that measures each byte at a cost
    // measures only these (by default the whole table is given).
    virtual void GetCharAdvancesOf(const uint8_t* text, int32_t count, TxFixed advances[256]) const {
        (void)text;
        (void)count;
        GetCharAdvances(advances);
    }
    // The sum of the characters' advances, unrounded.
    virtual TxFixed GetTextExtent(const uint8_t* text, int32_t count) const {
        TxFixed advances[256];
        GetCharAdvancesOf(text, count, advances);
        int64_t total = 0;
        for (int32_t i = 0; i < count; ++i) total += advances[text[i]];
        return TxFixed(total);
    }
    virtual std::string GetTextFace() const = 0;
    virtual void SetTextJustification(int32_t extra, int32_t breakCount) = 0;
    virtual void TextOut(int32_t x, int32_t y, const uint8_t* text, int32_t count) = 0;
    // Draws each character at the advance given for it (whole logical
    // units), clipped to clip with kTxTextClipped and over a filled clip
    // with kTxTextOpaque.
    virtual void ExtTextOut(int32_t x, int32_t y, uint32_t options, const TxPlatformRect* clip, const uint8_t* text,
                            int32_t count, const int32_t* advances) = 0;
    // The dots per inch a printer places characters at, each advance whole
    // dots, as a printer's own driver does (12-point Courier then advances
    // 7.2 points a character whatever fraction its design has); 0 for a
    // device that places them as they are measured.
    virtual int32_t GetPlacementResolution() const { return 0; }
    // The same with the place and the advances in 16.16 logical units: a
    // device that places glyphs between its units (a PDF, a printer) puts
    // each character exactly where the running sum of advances says. This
    // default rounds the places to whole units.
    virtual void ExtTextOutExact(TxFixed x, int32_t y, uint32_t options, const TxPlatformRect* clip,
                                 const uint8_t* text, int32_t count, const TxFixed* advances) {
        if (count <= 0) return;
        std::vector<int32_t> whole(static_cast<size_t>(count));
        int64_t at = x;
        int32_t placed = int32_t((at + 0x8000) >> 16);
        const int32_t first = placed;
        for (int32_t i = 0; i < count; ++i) {
            at += advances[i];
            const int32_t next = int32_t((at + 0x8000) >> 16);
            whole[size_t(i)] = next - placed;
            placed = next;
        }
        ExtTextOut(first, y, options, clip, text, count, whole.data());
    }
};
