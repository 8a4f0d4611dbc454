/*
 * Pins the message, code and inheritance of the exception classes. A table pairs a throwing
 * function with the message and code expected from it, and one parameterised test catches the
 * result as QMException, so the checks go through the base class. Separate tests cover catching by
 * family and the two values that QMAssert carries.
 */
#include "QMException.h"

#include <gtest/gtest.h>

#include <functional>

struct ExceptionCase {
    const char* name;
    // Kept as a function so that the throw happens inside the try block of the test, not while the
    // table is built.
    std::function<void()> raise;
    const char* message;
    int32_t code;
};

class QMExceptionFamily : public testing::TestWithParam<ExceptionCase> {};

TEST_P(QMExceptionFamily, CarriesMessageAndCode) {
    const auto& c = GetParam();
    try {
        c.raise();
        FAIL() << "nothing thrown";
    } catch (const QMException& e) {
        EXPECT_EQ(e.GetMessage(), c.message);
        // what() returns a C string, so the text has to be compared, not the pointer.
        EXPECT_STREQ(e.what(), c.message);
        EXPECT_EQ(e.GetCode(), c.code);
    }
}

// A file exception built from a number reads "File error" and keeps the number; one built from a
// text has code 0. The names become part of the test names, where GoogleTest accepts no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, QMExceptionFamily,
    testing::Values(
        ExceptionCase{"Base", [] { throw QMException("Corrupted file", 7); }, "Corrupted file", 7},
        ExceptionCase{"Unimplemented", [] { throw QMUnimplementedException("not here"); }, "not here", 0},
        ExceptionCase{"Assert", [] { throw QMAssert(1, 2); }, "Assertion failed", 0},
        ExceptionCase{"FileCode", [] { throw QMFileException(32); }, "File error", 32},
        ExceptionCase{"FileMessage", [] { throw QMFileException("boom"); }, "boom", 0},
        ExceptionCase{"PathCode", [] { throw QMPathNotFoundException(3); }, "File error", 3},
        ExceptionCase{"PathMessage", [] { throw QMPathNotFoundException("Directory /x/ not found"); },
                      "Directory /x/ not found", 0},
        ExceptionCase{"DiskFull", [] { throw QMDiskFullException(28); }, "File error", 28},
        ExceptionCase{"VersionPlain", [] { throw QMFileVersionException(); }, "File version error", 0},
        ExceptionCase{"VersionCode", [] { throw QMFileVersionException(5); }, "File error", 5},
        ExceptionCase{"OS", [] { throw QMUnrecognizedOSException(); }, "Unrecognized Operating System", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QMException, FileSubclassesAreCaughtAsFileExceptions) {
    EXPECT_THROW(throw QMPathNotFoundException(2), QMFileException);
    EXPECT_THROW(throw QMDiskFullException(28), QMFileException);
    EXPECT_THROW(throw QMFileVersionException(), QMFileException);
    EXPECT_THROW(throw QMFileException(1), std::exception);
}

TEST(QMException, AssertKeepsBothValues) {
    const QMAssert a(11, 22);
    EXPECT_EQ(a.GetFirstValue(), 11);
    EXPECT_EQ(a.GetSecondValue(), 22);
    // Copying must keep both the values and the message held by the base.
    const QMAssert copy = a;
    EXPECT_EQ(copy.GetFirstValue(), 11);
    EXPECT_EQ(copy.GetMessage(), "Assertion failed");
}

TEST(QMException, OSFamilyIsSupported) { EXPECT_EQ(GetOSFamily(), 0); }
