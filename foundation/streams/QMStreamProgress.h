#pragma once

// The string-resource keys of the progress titles that streams show while
// a whole document is read or written (QMIStream::BeginProgress,
// QMOStream::BeginProgress); the program-wide key table names the same keys.

#include "QMStringResourceID.h"

namespace QMStreamProgress {

inline constexpr QMStringResourceID kReadingTitle{"Core", 38};
inline constexpr QMStringResourceID kWritingTitle{"Core", 39};

}  // namespace QMStreamProgress
