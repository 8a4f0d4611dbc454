/*
 * Builds a folder or a file object, whichever IsDirectoryEntry calls for.
 */
#include "QMIterationState.h"

#include "QMFile.h"

std::shared_ptr<QMFileSysObj> QMIterationState::GetCurrent() const {
    if (IsDirectoryEntry()) return MakeDirectoryEntry();
    return MakeFileEntry();
}
