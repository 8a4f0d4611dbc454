#pragma once

// The font record (184 bytes, offsets as commented): face and platform font
// attributes. Part of the engine's interface and file format.

#include <cstddef>
#include <cstdint>

inline constexpr int kTxFontNameBytes = 64;

// Font flags (field at 128).
inline constexpr uint16_t kTxFontNameUnconverted = 0x01;
inline constexpr uint16_t kTxFontFaceExists = 0x04;
inline constexpr uint16_t kTxFontUseAlternate = 0x20;
inline constexpr uint16_t kTxFontAlternateUnconverted = 0x40;
inline constexpr uint16_t kTxFontNotSaved = 0x80;
// The platform font value in force is the first further value (164): the
// record's language selector names another character set.
inline constexpr uint16_t kTxFontPlatformValueSubstituted = 0x100;
// A flag kept as read: the engine gives it no meaning and neither sets nor
// tests it; only files older than version 1.00 lose it when read.
inline constexpr uint16_t kTxFontKeptFlag02 = 0x02;

// The bits of a language selector or text form that tell character sets
// apart, and their value for this program's code page.
inline constexpr int32_t kTxCharacterSetBits = 0x0FFFFF00;
inline constexpr int32_t kTxCharacterSetThisCodePage = 0x100;
// The language selector of a font in this program's code page.
inline constexpr int32_t kTxLanguageThisCodePage = 257;

struct TxFontInfo {
    uint8_t faceName[kTxFontNameBytes];  // 0: length byte and up to 63 characters
    uint8_t altName[kTxFontNameBytes];   // 64
    uint16_t fontFlags;                  // 128
    int16_t value130;                    // 130
    int16_t pitchAndFamily;              // 132
    int16_t value134;                    // 134
    uint16_t charSetWord;                // 136
    int16_t codePage;                    // 138
    int32_t languageSelector;            // 140
    int32_t platformFontValue;           // 144
    int32_t outputPrecision;             // 148
    int32_t clipPrecision;               // 152
    int32_t quality;                     // 156
    int32_t charSet;                     // 160
    int32_t values164[4];                // 164 .. 176
    int32_t lastValue;                   // 180
};
static_assert(sizeof(TxFontInfo) == 184);
static_assert(offsetof(TxFontInfo, fontFlags) == 128);
static_assert(offsetof(TxFontInfo, languageSelector) == 140);
