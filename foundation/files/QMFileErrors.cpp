/*
 * Sorts error numbers into those for a busy file and those for an unusable name, and chooses the
 * text that describes a failure.
 */
#include "QMFileErrors.h"

#include <cerrno>
#include <cstring>

#include "QMException.h"

bool IsFileInUseError(int32_t code) {
    return code == EBUSY || code == ETXTBSY || code == EAGAIN || code == EWOULDBLOCK;
}

bool IsFileInUse(const QMFileException& failure) { return IsFileInUseError(failure.GetCode()); }

bool IsInvalidFileNameError(int32_t code) { return code == ENAMETOOLONG || code == EINVAL || code == EILSEQ; }

bool IsInvalidFileName(const QMFileException& failure) { return IsInvalidFileNameError(failure.GetCode()); }

std::string QMDescribeFileFailure(const QMFileException& failure) {
    const int32_t code = failure.GetCode();
    // If the message equals the one a bare code produces, it adds nothing of its own, so the
    // system's text is used.
    if (code > 0 && failure.GetMessage() == QMFileException(code).GetMessage()) return std::strerror(code);
    return failure.GetMessage();
}
