#pragma once

// What a file failure's code means, for the handlers that must tell a few
// failures apart. A QMFileException from the file layer carries the
// operating system's error number (errno); handlers ask these predicates
// rather than compare error numbers themselves, so that a failure that
// several numbers stand for is recognised in one place.

#include <cstdint>
#include <string>

class QMFileException;

// The file is held by another program or process: busy (EBUSY), a running
// program's image (ETXTBSY), or locked (EAGAIN/EWOULDBLOCK from a lock
// that another process holds). The writer is told that the file is in use.
bool IsFileInUseError(int32_t code);
bool IsFileInUse(const QMFileException& failure);

// The name cannot name a file here: too long (ENAMETOOLONG), not valid on
// the file system (EINVAL, EILSEQ).
bool IsInvalidFileNameError(int32_t code);
bool IsInvalidFileName(const QMFileException& failure);

// What went wrong, for a writer: the failure's own message, or, where that
// is only the family's "File error", the system's text for its error
// number ("No such device", "File too large").
std::string QMDescribeFileFailure(const QMFileException& failure);
