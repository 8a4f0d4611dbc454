/*
 * Checks the test made before a document is opened: QMWhyNotOpenable answers an empty text for a
 * path that may be read, or else the reason to show the user. The table builds one kind of file
 * system entry per case and compares the reason; a socket needs more set-up and has its own test.
 * Size refusals are put together from fixed text pieces and the wording of QMDescribeFileSize,
 * which is tested separately, as is the text made from a QMFileException.
 */
#include "QMDocumentFileCheck.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "QMException.h"
#include "QMFileErrors.h"
#include "QMTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace QMDocumentFileTexts;

struct Case {
    const char* what;
    // Creates the entry inside the given folder and returns the path to check. An empty reason
    // means that the path is accepted.
    std::function<fs::path(const fs::path& folder)> make;
    std::string reason;
};

// Every kind that no document reader could take is refused by its kind,
// at once: a pipe without a writer would block a reader for ever.
TEST(QMDocumentFileCheck, RefusesWhatIsNoReadableFileAndSaysWhat) {
    // The limit passed below is 1023 bytes, so a file of 1023 bytes passes and one of 2048 is
    // refused as "2 kB" against "1023 bytes".
    const std::string tooLarge = std::string(kTooLargeStart) + "2 kB" + kTooLargeMiddle + "1023 bytes" + kTooLargeEnd;
    // The one-line makers use the comma operator: the left side creates the entry, the right side
    // is the path returned.
    const Case cases[] = {
        {"a file", [](const fs::path& f) { return qmtest::WriteFile(f / "a.qmx", "<x/>"), f / "a.qmx"; }, ""},
        {"an empty file", [](const fs::path& f) { return qmtest::WriteFile(f / "e.qmx", ""), f / "e.qmx"; }, ""},
        {"a file at the limit", [](const fs::path& f) { return qmtest::WriteFile(f / "l.qmx", std::string(1023, 'x')), f / "l.qmx"; }, ""},
        {"a file above it", [](const fs::path& f) { return qmtest::WriteFile(f / "b.qmx", std::string(2048, 'x')), f / "b.qmx"; }, tooLarge},
        {"nothing", [](const fs::path& f) { return f / "missing.qmx"; }, kMissing},
        {"a path through a file", [](const fs::path& f) { return qmtest::WriteFile(f / "a", "x"), f / "a" / "b.qmx"; }, kMissing},
        {"a folder", [](const fs::path& f) { return f; }, kFolder},
        {"a named pipe", [](const fs::path& f) { return ::mkfifo((f / "p.qmx").c_str(), 0600), f / "p.qmx"; }, kPipe},
        {"a device", [](const fs::path&) { return fs::path("/dev/null"); }, kDevice},
        {"a link loop",
         [](const fs::path& f) {
             // The first link dangles until the second is made, which a symbolic link may do; from
             // then on, following either one never ends.
             fs::create_symlink(f / "two", f / "one");
             fs::create_symlink(f / "one", f / "two");
             return f / "one";
         },
         kLinkLoop},
        {"a dangling link", [](const fs::path& f) { return fs::create_symlink(f / "gone", f / "d"), f / "d"; }, kMissing},
        {"a link to a file", [](const fs::path& f) {
             qmtest::WriteFile(f / "t.qmx", "<x/>");
             return fs::create_symlink(f / "t.qmx", f / "to"), f / "to";
         }, ""},
    };
    for (const Case& c : cases) {
        // A new folder for each case lets makers reuse names without meeting each other's entries.
        qmtest::TempDir folder;
        EXPECT_EQ(QMWhyNotOpenable(c.make(folder.Path()).string(), 1023), c.reason) << c.what;
    }
}

TEST(QMDocumentFileCheck, RefusesASocket) {
    qmtest::TempDir folder;
    const fs::path path = folder.Path() / "s";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and one byte is left out of the copy, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(QMWhyNotOpenable(path.string()), kSocket);
    ::close(fd);
}

// A sparse file of 2 GB costs nothing on disk, and is refused by its size
// before a byte of it is read.
TEST(QMDocumentFileCheck, AFileAboveTheLimitIsRefusedWithItsSizeAndTheLimit) {
    qmtest::TempDir folder;
    const fs::path huge = folder.Path() / "Huge.qmx";
    qmtest::WriteFile(huge, "");
    // The first factor is widened because 2 * 1024 * 1024 * 1024 is 2147483648, one more than a
    // 32-bit int holds.
    fs::resize_file(huge, uintmax_t(2) * 1024 * 1024 * 1024);
    EXPECT_EQ(QMWhyNotOpenable(huge.string()),
              std::string(kTooLargeStart) + "2.0 GB" + kTooLargeMiddle + "64 MB" + kTooLargeEnd);
}

TEST(QMDocumentFileCheck, SizesReadAsAWriterWouldSayThem) {
    EXPECT_EQ(QMDescribeFileSize(0), "0 bytes");
    EXPECT_EQ(QMDescribeFileSize(1023), "1023 bytes");
    EXPECT_EQ(QMDescribeFileSize(325 * 1024), "325 kB");
    EXPECT_EQ(QMDescribeFileSize(64 * 1024 * 1024), "64 MB");
    // 3565158 / 1048576 is a hair under 3.4, and 2040109466 / 1073741824 a hair over 1.9; both are
    // rounded to one decimal.
    EXPECT_EQ(QMDescribeFileSize(3565158), "3.4 MB");
    EXPECT_EQ(QMDescribeFileSize(int64_t(2040109466)), "1.9 GB");
}

TEST(QMDocumentFileCheck, AFileFailureWithOnlyItsNumberIsDescribedByTheSystem) {
    EXPECT_EQ(QMDescribeFileFailure(QMFileException(EFBIG)), std::strerror(EFBIG));
    EXPECT_EQ(QMDescribeFileFailure(QMFileException("the disk went away")), "the disk went away");
    // Code 0 counts as no number, so the exception's own message is used instead of the system's
    // text.
    EXPECT_EQ(QMDescribeFileFailure(QMFileException(0)), "File error");
}

}  // namespace
