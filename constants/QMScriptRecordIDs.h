#pragma once

// Record ids of the lists that the script text data writes into a data-file
// stream, packed from four characters with the first in the high byte.

#include "QMFourCharCode.h"

#include <cstdint>

namespace QMScriptRecordIDs {

inline constexpr uint32_t kElements = QMFourCharCode::Pack("eLEM");
inline constexpr uint32_t kMacros = QMFourCharCode::Pack("mCRO");
inline constexpr uint32_t kRevisionSets = QMFourCharCode::Pack("rVIS");
inline constexpr uint32_t kScriptNotes = QMFourCharCode::Pack("sNTE");
inline constexpr uint32_t kTypefillCharacters = QMFourCharCode::Pack("sTCH");
inline constexpr uint32_t kTypefillExtensions = QMFourCharCode::Pack("sTCE");
inline constexpr uint32_t kTypefillSceneIntros = QMFourCharCode::Pack("sTSI");
inline constexpr uint32_t kTypefillTimesOfDay = QMFourCharCode::Pack("sTST");
inline constexpr uint32_t kTypefillTransitions = QMFourCharCode::Pack("sTTR");
inline constexpr uint32_t kActors = QMFourCharCode::Pack("aCTR");

}  // namespace QMScriptRecordIDs
