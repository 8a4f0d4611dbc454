#pragma once

// The engine's numeric failure codes. A failure travels as a TxFailure
// exception carrying one of these to the innermost failure frame.

#include <cstdint>

inline constexpr int32_t kTxErrOutOfMemory = 256;    // an allocation failed after the reserve was spent
inline constexpr int32_t kTxErrPurgeShort = 257;     // purging freed less than was asked
inline constexpr int32_t kTxErrNoScratchFile = 258;  // the purge procedure has no scratch file
inline constexpr int32_t kTxErrNoFrame = 522;        // a failure was raised with no failure frame
inline constexpr int32_t kTxErrStringTooLong = 523;  // more than 255 bytes where a length byte is needed
inline constexpr int32_t kTxErrDivisionByZero = 524; // a scale or ratio with a zero denominator
inline constexpr int32_t kTxErrBadArgument = 525;    // an unknown record index, id or number
inline constexpr int32_t kTxErrLayoutStuck = 526;   // the fitting hook refused a line too many times
inline constexpr int32_t kTxErrTextLoad = 527;      // a text block's characters could not be loaded in full
inline constexpr int32_t kTxErrSeek = 65535;         // positioning in the scratch file failed
