#pragma once

// Whether a path names a file that may be opened as a document, decided
// before a byte of it is read. Reading a named pipe waits for a writer
// that may never come, a device may never end, and a file of gigabytes
// would be read whole before any reader could refuse it: each of these is
// refused at once, with a reason a writer understands.

#include <cstdint>
#include <string>

// The largest document file that is opened: far above any script (a
// 120-page script is 325 kB), low enough that reading and building it
// stays within the memory of an ordinary machine.
inline constexpr int64_t kQMMaxDocumentFileBytes = int64_t(64) * 1024 * 1024;

// Why the file at the path cannot be opened as a document, as the end of
// the sentence "<name> could not be opened: <reason>."; empty when it can.
// Symbolic links are followed. The file is opened to test that it can be
// read, without waiting (a pipe that turned up meanwhile is refused all the
// same), and closed again.
std::string QMWhyNotOpenable(const std::string& path, int64_t maxBytes = kQMMaxDocumentFileBytes);

// A size in bytes as a writer reads it: "512 bytes", "3.4 MB", "1.9 GB".
std::string QMDescribeFileSize(int64_t bytes);

namespace QMDocumentFileTexts {
inline constexpr const char* kMissing = "there is no such file";
inline constexpr const char* kFolder = "it is a folder, not a file";
inline constexpr const char* kPipe = "it is a named pipe, not a file";
inline constexpr const char* kDevice = "it is a device, not a file";
inline constexpr const char* kSocket = "it is a socket, not a file";
inline constexpr const char* kOtherKind = "it is not an ordinary file";
inline constexpr const char* kLinkLoop = "its symbolic links lead round in a loop and never reach a file";
inline constexpr const char* kNoPermission = "you do not have permission to read it";
inline constexpr const char* kNameTooLong = "its name is too long";
// "it is too large (<size>): documents of up to <limit> are opened"
inline constexpr const char* kTooLargeStart = "it is too large (";
inline constexpr const char* kTooLargeMiddle = "): documents of up to ";
inline constexpr const char* kTooLargeEnd = " are opened";
}  // namespace QMDocumentFileTexts
