/*
 * Decides whether a path can be opened as a document and words the refusal. The check looks at the
 * path first, then opens it and examines the open descriptor again, because the name may point to
 * something else by then. The helpers for kind and size answer an empty text when they have no
 * objection, and the first text that is not empty becomes the answer.
 */
#include "QMDocumentFileCheck.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string KindReason(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return QMDocumentFileTexts::kFolder;
    if (S_ISFIFO(mode)) return QMDocumentFileTexts::kPipe;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QMDocumentFileTexts::kDevice;
    if (S_ISSOCK(mode)) return QMDocumentFileTexts::kSocket;
    return QMDocumentFileTexts::kOtherKind;
}

std::string ErrorReason(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return QMDocumentFileTexts::kMissing;
        case ELOOP: return QMDocumentFileTexts::kLinkLoop;
        case EACCES:
        case EPERM: return QMDocumentFileTexts::kNoPermission;
        case ENAMETOOLONG: return QMDocumentFileTexts::kNameTooLong;
        default: break;
    }
    std::string text = std::strerror(error);
    // The system's text ends the sentence: "... could not be opened: input/output error."
    if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string SizeReason(int64_t size, int64_t maxBytes) {
    // The limit itself is still accepted; one byte more is refused.
    if (size <= maxBytes) return {};
    return std::string(QMDocumentFileTexts::kTooLargeStart) + QMDescribeFileSize(size) +
           QMDocumentFileTexts::kTooLargeMiddle + QMDescribeFileSize(maxBytes) + QMDocumentFileTexts::kTooLargeEnd;
}

}  // namespace

std::string QMDescribeFileSize(int64_t bytes) {
    constexpr double kKB = 1024.0, kMB = kKB * 1024.0, kGB = kMB * 1024.0;
    const double size = double(bytes);
    char text[48];
    if (bytes < 1024) std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(bytes));
    else if (size < kMB) std::snprintf(text, sizeof text, "%.0f kB", size / kKB);
    else if (size < kGB) std::snprintf(text, sizeof text, bytes % (1024 * 1024) ? "%.1f MB" : "%.0f MB", size / kMB);
    else std::snprintf(text, sizeof text, "%.1f GB", size / kGB);
    return text;
}

std::string QMWhyNotOpenable(const std::string& path, int64_t maxBytes) {
    struct stat status {};
    // Asked before opening, so that a pipe or device already at the path is refused without being
    // opened.
    if (::stat(path.c_str(), &status) != 0) return ErrorReason(errno);
    if (std::string kind = KindReason(status.st_mode); !kind.empty()) return kind;
    if (std::string size = SizeReason(status.st_size, maxBytes); !size.empty()) return size;
    // Opened without waiting: should the name have become a pipe since,
    // the open does not block on it, and what was opened is checked again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return ErrorReason(errno);
    std::string reason;
    // The error number is turned into text before the descriptor is closed, since close may change
    // errno. From here status describes the opened file, not the path.
    if (::fstat(fd, &status) != 0) reason = ErrorReason(errno);
    else if (reason = KindReason(status.st_mode); reason.empty()) reason = SizeReason(status.st_size, maxBytes);
    ::close(fd);
    return reason;
}
