#pragma once

// Temporary files for saves that replace a file by renaming a new one over
// it. Each lives beside its target, is named
//
//   .<target name>.<16 hex digits>.qmsave
//
// and is held under an exclusive advisory lock (flock) by the process that
// writes it, for as long as the descriptor is open. A process killed in
// the middle of a save leaves its temporary file behind but not the lock,
// which is how a later save into the same folder tells an abandoned file
// from one that another running copy is still writing.

#include <string>
#include <string_view>

namespace QMTempFiles {

// Creates a fresh temporary file beside `target` (mode 0666 before the
// umask), locked as above. Answers the descriptor and fills `tempPath`, or
// answers -1 with errno set.
int CreateBeside(const std::string& target, std::string& tempPath);

// Whether a file name has the form of our temporary files.
bool IsTempName(std::string_view name);

// Removes the temporary files of `folder` that no process holds locked:
// only plain files of our name form, owned by this user, with no other
// link. Files of other programs, however their names look, stay.
// Answers how many were removed. Failures are ignored: a leftover that
// cannot be removed now is tried again by the next save.
int RemoveAbandoned(const std::string& folder);

}  // namespace QMTempFiles
