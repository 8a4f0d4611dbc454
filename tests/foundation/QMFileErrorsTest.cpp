/*
 * Checks how file failures are sorted into "in use" and "invalid name" by the error number they
 * carry. The first test feeds numbers in directly; the other two provoke real failures, an
 * overlong name and a write to a running program, to show that the system delivers the numbers
 * expected.
 */
#include "QMFileErrors.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

#include "QMException.h"
#include "QMFileStream.h"
#include "QMTestSupport.h"

// POSIX leaves it to the program to declare this variable; the child is started with the same
// environment.
extern char** environ;

TEST(QMFileErrors, ClassifiesTheSystemsErrorNumbers) {
    for (int code : {EBUSY, ETXTBSY, EAGAIN, EWOULDBLOCK}) {
        EXPECT_TRUE(IsFileInUse(QMFileException(code))) << code;
        EXPECT_FALSE(IsInvalidFileName(QMFileException(code))) << code;
    }
    for (int code : {ENAMETOOLONG, EINVAL, EILSEQ}) {
        EXPECT_TRUE(IsInvalidFileName(QMFileException(code))) << code;
        EXPECT_FALSE(IsFileInUse(QMFileException(code))) << code;
    }
    // Neither: a missing file, no permission, a full disk, and the numbers
    // that another system gives its sharing violation and bad names.
    for (int code : {0, ENOENT, EACCES, ENOSPC, 32, 123}) {
        EXPECT_FALSE(IsFileInUse(QMFileException(code))) << code;
        EXPECT_FALSE(IsInvalidFileName(QMFileException(code))) << code;
    }
    // Built from a text, the exception carries code 0, and the wording is not consulted.
    EXPECT_FALSE(IsFileInUse(QMFileException("File error")));
}

TEST(QMFileErrors, AnOverlongNameFromTheFileLayerIsAnInvalidName) {
    qmtest::TempDir dir;
    try {
        // Common file systems allow 255 bytes in a name, so 300 fail with ENAMETOOLONG before
        // existence matters.
        QMFileStream file((dir.Path() / std::string(300, 'x')).string(), kQMFileStreamRead);
        FAIL() << "opened a file with an overlong name";
    } catch (const QMFileException& failure) {
        EXPECT_TRUE(IsInvalidFileName(failure)) << failure.GetCode();
        EXPECT_FALSE(IsFileInUse(failure));
    }
}

TEST(QMFileErrors, AProgramThatIsRunningIsInUse) {
    qmtest::TempDir dir;
    const auto program = dir.Path() / "sleeper";
    // A private copy is writable by its owner; opening the system's own program could fail for
    // lack of permission instead.
    std::filesystem::copy_file("/bin/sleep", program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("30"), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ), 0);
    // Writing to the image of a running program is refused while it runs.
    int fd = -1;
    // Stops at the first refused open, or after 200 tries of 10 ms, about 2 seconds.
    for (int attempt = 0; attempt < 200 && (fd = open(path.c_str(), O_WRONLY)) >= 0; ++attempt) {
        close(fd);
        usleep(10000);  // the child has not replaced its image yet
    }
    // Saved at once, because kill and waitpid may change errno.
    const int error = errno;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Asserted only after the child is reaped, so a failure leaves no process behind.
    ASSERT_LT(fd, 0);
    EXPECT_TRUE(IsFileInUse(QMFileException(error))) << error;
}
