#include "QMFileErrors.h"

#include <cerrno>

#include "QMException.h"

bool IsFileInUseError(int32_t code) {
    return code == EBUSY || code == ETXTBSY || code == EAGAIN || code == EWOULDBLOCK;
}

bool IsFileInUse(const QMFileException& failure) { return IsFileInUseError(failure.GetCode()); }

bool IsInvalidFileNameError(int32_t code) { return code == ENAMETOOLONG || code == EINVAL || code == EILSEQ; }

bool IsInvalidFileName(const QMFileException& failure) { return IsInvalidFileNameError(failure.GetCode()); }
