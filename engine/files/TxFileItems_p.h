#pragma once

// Private to the engine file: the item codecs of the formatting records and
// the document information, and the stored form of a selection point.

#include <cstdint>

#include "TxDocInfo.h"
#include "TxDocumentRecord_p.h"
#include "TxNumberPacking.h"

namespace TxFileItems {

// Save exclusions (the document's saveExclusions word).
inline constexpr uint32_t kTxExcludeText = 0x01;
inline constexpr uint32_t kTxExcludeStyles = 0x02;
inline constexpr uint32_t kTxExcludePars = 0x04;
inline constexpr uint32_t kTxExcludeDocInfo = 0x08;
inline constexpr uint32_t kTxExcludePageArea = 0x10;
inline constexpr uint32_t kTxExcludeStyleSheet = 0x0400;

// A selection point as the selection list holds it (36 bytes).
struct SelectPoint {
    int32_t offset;
    int32_t unitStart;
    int32_t unitEnd;
    int32_t hitV;
    int32_t hitH;
    uint16_t linePiece;
    uint16_t flags;
    int32_t lineStart;
    int32_t caretX;
    int32_t preferredX;
};
static_assert(sizeof(SelectPoint) == 36);

// Versions from which optional fields are present.
inline constexpr uint32_t kV101 = 0x101;
inline constexpr uint32_t kV100 = 0x100;
inline constexpr uint32_t kV10000 = 0x10000;
inline constexpr uint32_t kV1000B = 0x1000B;
inline constexpr uint32_t kV1000C = 0x1000C;
inline constexpr uint32_t kV1000E = 0x1000E;
inline constexpr uint32_t kV1000F = 0x1000F;
inline constexpr uint32_t kV10010 = 0x10010;
inline constexpr uint32_t kV10011 = 0x10011;
inline constexpr uint32_t kV10012 = 0x10012;
inline constexpr uint32_t kV10013 = 0x10013;
inline constexpr uint32_t kV10017 = 0x10017;

void WriteStyles(TxPacker* p, TxDocRef document, const TxDocumentRecord& d, int32_t* value, int32_t* size);
void WritePars(TxPacker* p, const TxDocumentRecord& d, int32_t* value, int32_t* size);
void WriteFonts(TxPacker* p, const TxDocumentRecord& d, int32_t* value, int32_t* size);
void WriteDocInfo(TxPacker* p, const TxDocInfo& info);

// Readers: replace the document's list with the records of the item.
void ReadStyles(TxPacker* p, TxDocRef document, uint32_t version, int32_t count);
void ReadPars(TxPacker* p, TxDocRef document, uint32_t version, int32_t count);
void ReadFonts(TxPacker* p, TxDocRef document, uint32_t version, int32_t count);
void ReadDocInfo(TxPacker* p, TxDocRef document, uint32_t version);

}  // namespace TxFileItems
