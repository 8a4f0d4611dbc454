/*
 * Builds the failure objects: each constructor hands a text and a code to QMException, which alone
 * stores them, so catching the base class gives both.
 */
#include "QMException.h"

#include <utility>

namespace {
const char kFileError[] = "File error";
}

QMException::QMException(std::string message, int32_t code)
    : fMessage(std::move(message)), fCode(code) {}

QMException::~QMException() = default;

// The pointer leads into this exception's own string and is valid only while the exception lives.
const char* QMException::what() const noexcept { return fMessage.c_str(); }

// Null becomes the empty text, because a std::string must not be built from a null pointer.
QMUnimplementedException::QMUnimplementedException(const char* message)
    : QMException(message ? message : "", 0) {}

QMAssert::QMAssert(int32_t firstValue, int32_t secondValue)
    : QMException("Assertion failed", 0), fSecondValue(secondValue), fFirstValue(firstValue) {}

QMFileException::QMFileException(int32_t code) : QMException(kFileError, code) {}

QMFileException::QMFileException(const std::string& message) : QMException(message, 0) {}

QMPathNotFoundException::QMPathNotFoundException(int32_t code) : QMFileException(code) {}

QMPathNotFoundException::QMPathNotFoundException(const std::string& message)
    : QMFileException(message) {}

QMDiskFullException::QMDiskFullException(int32_t code) : QMFileException(code) {}

QMFileVersionException::QMFileVersionException() : QMFileException(std::string("File version error")) {}

QMFileVersionException::QMFileVersionException(int32_t code) : QMFileException(code) {}

QMUnrecognizedOSException::QMUnrecognizedOSException()
    : QMException("Unrecognized Operating System", 0) {}

// Decided when compiling, so a given build either always answers 0 or always throws.
int GetOSFamily() {
#if defined(__linux__) || defined(__unix__) || defined(__APPLE__)
    return 0;
#else
    throw QMUnrecognizedOSException();
#endif
}
