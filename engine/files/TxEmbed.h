#pragma once

// Embedded objects: things drawn inside the text that are not text (pictures,
// frames, short labels, data only the program understands). An object takes
// the two characters "[" and "]" of the text; their style record points to
// the object's reference (TxEmbedRef), a 152-byte record in a memory block
// of its own. Each object has an embed procedure that the engine asks, by
// verb, to draw, size, free, duplicate, save and read it.
//
// Objects are saved after the document as one kTxKeyEmbed item each
// (TxSaveEmbedData, TxEmbedFile.cpp) and read back by TxEmbedFileHandler,
// which the program installs with TxInitEmbeds.

#include <cstddef>
#include <cstdint>

#include "TxFileFormat.h"
#include "TxIOProc.h"
#include "TxTypes.h"

struct TxLineRecord;
struct TxSelectPoint;
struct TxStyleWalker;

struct TxGlobals;
struct TxMemoryGlobals;
struct TxStyleInfo;
struct TxFontInfo;

inline constexpr int16_t kTxEmbedVersion = 5;
inline constexpr int32_t kTxEmbedAreaBytes = 44;
inline constexpr int32_t kTxEmbedFrameBytes = 14;
inline constexpr int32_t kTxEmbedTextInPlace = 43;  // characters kept in the area

// Types (low 16 bits of `typeFlags`).
enum TxEmbedType : int32_t {
    kTxEmbedBox = 0,
    kTxEmbedOval = 1,
    kTxEmbedRoundRect = 2,
    kTxEmbedMacPicture = 4,
    kTxEmbedBitmap = 5,
    kTxEmbedPolygon = 6,
    kTxEmbedNumber = 7,
    kTxEmbedPicture = 8,
    kTxEmbedMetafile = 9,
    kTxEmbedPictureList = 10,
    kTxEmbedText = 11,
    kTxEmbedUserData = 12,
    kTxEmbedSizedText = 13,
    kTxEmbedShape = 14,
    kTxEmbedElements = 36,
};

// Type flags (high 16 bits of `typeFlags`).
inline constexpr uint32_t kTxEmbedTextLike = 0x00010000;
inline constexpr uint32_t kTxEmbedWidthWithRun = 0x00020000;
inline constexpr uint32_t kTxEmbedShared = 0x00040000;
inline constexpr uint32_t kTxEmbedCopyOnDuplicate = 0x00080000;
inline constexpr uint32_t kTxEmbedNotText = 0x00100000;
inline constexpr uint32_t kTxEmbedWantsActivation = 0x02000000;
inline constexpr uint32_t kTxEmbedSelectWhole = 0x04000000;
inline constexpr uint32_t kTxEmbedReuse = 0x10000000;

// Style flags of a style that holds an object.
inline constexpr uint32_t kTxStyleEmbedObject = 0x2004;
inline constexpr uint32_t kTxStyleEmbedWholeText = 0x200A;
inline constexpr uint32_t kTxStyleEmbedReattached = 0x200000;
inline constexpr uint32_t kTxStyleEmbedRange = 0x400000;

struct TxEmbedRef {
    int16_t version;
    int16_t reserved2;
    uint32_t typeFlags;
    int32_t width;
    int32_t minimumWidth;
    int32_t height;
    int32_t descent;
    int32_t savedValue;
    int32_t dataSize;
    int32_t emptyTextWidth;
    int32_t reserved36;
    int16_t insets[4];  // top, bottom, left, right
    uint32_t data;      // a block, a number or a handle, by type
    TxBlockRef next;    // next reference of a chain
    TxBlockRef secondData;
    int32_t reserved60;
    uint8_t area[kTxEmbedAreaBytes];  // text in place, or the picture header
    int32_t reserved108;
    uint8_t frame[kTxEmbedFrameBytes];  // kind, style, width (16), reserved (16), two 32-bit values
    uint8_t reserved126[2];
    int32_t callingStyle;  // index + 1 of the style in use while the procedure runs (0: none)
    int32_t referenceValue;
    int32_t reserved136;
    int32_t styleValue;
    int32_t styleIndex;
    int32_t useCount;
};
static_assert(sizeof(TxEmbedRef) == 152);
static_assert(offsetof(TxEmbedRef, area) == 64);
static_assert(offsetof(TxEmbedRef, frame) == 112);
static_assert(offsetof(TxEmbedRef, useCount) == 148);

// The largest width, height or descent an object's box may have.
inline constexpr int32_t kTxEmbedMaxExtent = 0x7FFF;

inline int32_t TxEmbedTypeOf(const TxEmbedRef& ref) { return int32_t(ref.typeFlags & 0xFFFF); }

// The picture header kept in the area of picture types (44 bytes).
struct TxPictureHeader {
    int16_t values16[2];
    int32_t values32[2];
    TxRect rect;
    int32_t mappingMode;
    int16_t values[4];
    int16_t extentX;
    int16_t extentY;
};
static_assert(sizeof(TxPictureHeader) == kTxEmbedAreaBytes);

// The bitmap record: a 46-byte header, then height x bytesPerRow bytes of
// rows. The colour table hangs at `colourTable` as a block of its own.
inline constexpr int32_t kTxBitmapHeaderBytes = 46;
struct TxBitmapHeader {
    int32_t marker;  // 256
    TxFixed resolutionX;
    TxFixed resolutionY;
    TxRect rect;
    int16_t width;
    int16_t height;
    int16_t bitsPerPixel;
    int16_t bytesPerRow;
    int32_t colourCount;
    TxBlockRef colourTable;
};
static_assert(sizeof(TxBitmapHeader) == 44);

// A metafile picture (a recorded drawing) handed to TxNewEmbedRef for type
// 9: its bits are a byte block, kept as they are, which the reference takes
// over.
struct TxMetafileDesc {
    TxBlockRef bits;
    int32_t mappingMode;
    int16_t extentX;
    int16_t extentY;
    TxRect rect;
};

// The embed procedure: (document, reference (locked), type, verb, value,
// first argument, second argument); answers by verb.
using TxEmbedProc = int32_t (*)(TxDocRef document, TxEmbedRef* ref, int32_t type, int32_t verb, int32_t value,
                                void* argument, intptr_t argument2);
// Called after each object is read (document, reference, 1).
using TxEmbedPostReadProc = void (*)(TxDocRef document, TxBlockRef ref, int32_t verb);

enum TxEmbedVerb : int32_t {
    kTxEmbedReattach = 0,
    kTxEmbedDraw = 1,
    kTxEmbedMeasure = 2,
    kTxEmbedAttached = 3,
    kTxEmbedTextCount = 4,
    kTxEmbedClick = 5,
    kTxEmbedActivate = 6,
    kTxEmbedDeactivate = 7,
    kTxEmbedMouseDown = 8,
    kTxEmbedMouseMoved = 9,
    kTxEmbedMouseUp = 10,
    kTxEmbedDoubleClick = 11,
    kTxEmbedRelease = 12,
    kTxEmbedDuplicate = 13,
    kTxEmbedSaveExtra = 14,
    kTxEmbedReadExtra = 15,
};

enum class TxEmbedSharing { Own, Shared };

// Installs the kTxKeyEmbed file handler, the default embed procedure used for
// objects read from a file (null: TxDefaultEmbedProc) and a procedure
// called after each object is read (or null).
void TxInitEmbeds(TxGlobals* globals, TxEmbedProc defaultProc, TxEmbedPostReadProc postRead);

// A new reference under a fresh block id. `data` by type: a TxRect (0, 1,
// 2, 14), a bitmap record (5, copied), a TxBlockRef taken over (6, 8, 10,
// 20, 36), a TxMetafileDesc (9), a zero-terminated text (11, 13, 28, 29),
// `dataSize` bytes to copy (12), a uint32_t handle or number (7, 23-26,
// 1024). `descent`: a 16.16 percentage of the height, or when negative its
// magnitude in units. A failure while taking the data disposes the
// reference and is raised again.
TxBlockRef TxNewEmbedRef(TxMemoryGlobals* manager, int32_t type, const void* data, int32_t dataSize,
                         uint32_t typeFlags, int32_t descent, int32_t referenceValue, TxEmbedSharing sharing);
// Frees the data (kTxEmbedRelease of the default procedure) and the block.
void TxDisposeEmbedRef(TxBlockRef ref);
// Drops one use; at none left the object is freed through `proc` (null:
// the default) and disposed. Answers the uses left.
int32_t TxReleaseEmbedRef(TxDocRef document, TxBlockRef ref, TxEmbedProc proc);

int32_t TxDefaultEmbedProc(TxDocRef document, TxEmbedRef* ref, int32_t type, int32_t verb, int32_t value,
                           void* argument, intptr_t argument2);
// kTxStyleProcFont of a style holding an object: the font's metrics, then
// for objects that are not text the box's ascent and descent.
void TxEmbedFontProc(TxDocRef document, TxStyleInfo* style, TxFontInfo* font);
// The height an object's box gives its line above the baseline (its top
// inset and height, less its descent) and below it (its descent and bottom
// inset, less the leading), held to the 16 bits a style record keeps them
// in: the box may come from a file, which can hold any 32-bit size.
int16_t TxEmbedAscent(const TxEmbedRef& r);
int16_t TxEmbedDescent(const TxEmbedRef& r, int16_t leading);
// Calls the procedure of a style record on its object.
int32_t TxCallEmbedProc(TxDocRef document, const TxStyleInfo& style, int32_t verb, int32_t value, void* argument,
                        intptr_t argument2);

// Inserts the object as "[" and "]" at the offset (-1: the selection,
// replacing a selected range). Answers the offset of "[" (or -1 when
// nothing went in). With kTxEmbedReuse an equal object of the document is
// used instead and `ref` is disposed.
int32_t TxInsertEmbed(TxDocRef document, TxBlockRef ref, int32_t offset, int16_t value, TxEmbedProc proc,
                      int32_t styleValue, int32_t drawMode);

// The reference of the style record with that embed id, or 0.
TxBlockRef TxFindEmbedById(TxDocRef document, int32_t embedId);
// The number of style runs holding an object that start inside [start, end).
int32_t TxCountEmbeds(TxDocRef document, int32_t start, int32_t end);

// Stores the frame and widens the insets by its width.
void TxSetEmbedFrame(TxBlockRef ref, uint8_t kind, uint8_t style, const int32_t* values, int16_t width);

// A mouse press at an offset: answers non-zero when the object there took
// it (the selection is then left as it was).
int32_t TxEmbedMouseDown(TxDocRef document, int32_t offset, const TxPoint& point, int32_t clickCount);

// kTxStyleProcMouse of a style holding an object: the mouse while the
// selection tracks it (a click goes through TxEmbedMouseDown, drags and the
// release to the procedure as kTxEmbedMouseMoved and kTxEmbedMouseUp).
int32_t TxEmbedMouseProc(TxDocRef document, int32_t verb, const TxSelectPoint* first, TxSelectPoint* point,
                         TxStyleWalker* walker, const uint8_t* text, const TxLineRecord* line, int32_t modifiers,
                         int32_t value);

// Saving and reading (TxEmbedFile.cpp).
int32_t TxSaveEmbedData(TxDocRef document, TxIOProc proc, TxIOProc proc2, int32_t* position, TxBlockRef reference);
int32_t TxSaveEmbedRef(TxDocRef document, TxBlockRef ref, int32_t value, TxIOProc proc, TxIOProc proc2,
                       int32_t* position, TxBlockRef reference);
// The number that stands for the object `ref` in a saved file: its 1-based
// place among the document's distinct live objects in style order, the same
// from one session to the next; 0 for no object or one that is gone.
uint32_t TxEmbedFileIdentifier(TxDocRef document, TxBlockRef ref);
int32_t TxEmbedFileHandler(TxDocRef document, int32_t key, TxBlockRef data, int32_t* value, void* parameter,
                           int32_t* length);
