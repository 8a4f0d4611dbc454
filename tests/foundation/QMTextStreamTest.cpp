/*
 * Pins down the bytes that the text streams write and the rules by which they read text back. The
 * output cases run a small lambda against a stream over a memory block and compare the result in
 * hex. The input cases feed literal text through a memory back end and check the values, and for
 * numbers also the position, so that one read is known to leave the next at the right byte. The
 * last test joins both directions through a file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "QMException.h"
#include "QMFileStream.h"
#include "QMITextStream.h"
#include "QMMemStreamIMP.h"
#include "QMOTextStream.h"
#include "QMStreamObjectVector.h"
#include "QMTestSupport.h"
#include "StreamTestSupport.h"

using qmtest::Data;
using qmtest::Hex;
using qmtest::ToHex;

namespace {

// The block is read while the stream is still alive, so the bytes must reach it without a close.
// Taking the length from the block keeps zero bytes, which the binary UInt32 case needs.
std::string WrittenAsText(const std::function<void(QMOTextStream&)>& write) {
    QMMemObject block(0, 64);
    QMOTextStream out(block);
    write(out);
    return std::string(block.GetData(), block.GetLength());
}

// A text stream over the bytes, the back end kept alive beside it.
struct TextInput {
    // Members are built in declaration order and lean on the one before: the back end on the
    // data's block, the reader on the back end. Reordering the fields would break this.
    explicit TextInput(const std::string& text) : data(text), imp(data.block), in(imp) {}
    Data data;
    QMMemStreamIMP imp;
    QMITextStream in;
};

struct WriteCase {
    const char* name;
    std::function<void(QMOTextStream&)> write;
    const char* hex;
};

class QMOTextStreamTest : public testing::TestWithParam<WriteCase> {};

TEST_P(QMOTextStreamTest, WritesText) { EXPECT_EQ(ToHex(WrittenAsText(GetParam().write)), ToHex(Hex(GetParam().hex))); }

// With the flag false, WriteLine still ends the line with 0D; the flag adds the 0A. A vector is
// written as its count and then the strings with nothing between them, so {"x", "y"} becomes 2xy.
INSTANTIATE_TEST_SUITE_P(
    Cases, QMOTextStreamTest,
    testing::Values(
        WriteCase{"LineWithNewline", [](QMOTextStream& o) { o.WriteLine("abc", true); }, "61 62 63 0D 0A"},
        WriteCase{"LineWithoutNewline", [](QMOTextStream& o) { o.WriteLine("abc", false); }, "61 62 63 0D"},
        WriteCase{"NegativeNumber", [](QMOTextStream& o) { o.WriteInt32(-12); }, "2D 31 32"},
        WriteCase{"SmallestNumber", [](QMOTextStream& o) { o.WriteInt32(std::numeric_limits<int32_t>::min()); },
                  "2D 32 31 34 37 34 38 33 36 34 38"},
        WriteCase{"Int16SignExtended", [](QMOTextStream& o) { o.WriteInt16(-2); }, "2D 32"},
        WriteCase{"BoolAsDigit", [](QMOTextStream& o) { o.WriteBool(true).WriteBool(false); }, "31 30"},
        WriteCase{"BareStrings",
                  [](QMOTextStream& o) { o.WriteString(std::string("ab")).WriteString(QMString("\x93")).WriteCString("c"); },
                  "61 62 93 63"},
        WriteCase{"StringVector",
                  [](QMOTextStream& o) { o.WriteStringVector(std::vector<std::string>{"x", "y"}); }, "32 78 79"},
        // Operations not replaced stay binary.
        WriteCase{"UInt32StaysBinary", [](QMOTextStream& o) { o.WriteUInt32(1); }, "00 00 00 01"}),
    [](const auto& info) { return info.param.name; });

struct NumberCase {
    const char* name;
    const char* text;
    std::vector<int32_t> numbers;
    int32_t positionAfter;
};

class QMITextStreamNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(QMITextStreamNumberTest, ReadsNumbers) {
    const auto& c = GetParam();
    TextInput input(c.text);
    for (int32_t expected : c.numbers) {
        // The odd start value shows that a failed read stores -1 instead of leaving the output
        // untouched.
        int32_t value = 12345;
        input.in.ReadInt32(value);
        EXPECT_EQ(value, expected);
    }
    EXPECT_EQ(input.in.GetPosition(), c.positionAfter);
}

// A number ends at the first byte that does not fit, and that byte stays unread: "  -7x" stops at
// 4, on the x. A lone sign is consumed although it yields -1. Values out of range are clamped but
// their digits are consumed: 11 digits, a space and 12 characters give 24. The last literal is
// split so that the 5 is not taken into the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, QMITextStreamNumberTest,
    testing::Values(NumberCase{"TwoNumbers", "12 34 ", {12, 34}, 5},
                    NumberCase{"DataEndsAfterTheDigit", "12 34", {12, 34, -1}, 5},
                    NumberCase{"SignAndStop", "  -7x", {-7}, 4},
                    NumberCase{"PlusSign", "+5", {5}, 2},
                    NumberCase{"NotANumber", "abc", {-1}, 0},
                    NumberCase{"LoneSign", "+", {-1}, 1},
                    NumberCase{"Empty", "", {-1}, 0},
                    NumberCase{"LineEndsAreWhitespace", "\r\n\t1\v\f2", {1, 2}, 7},
                    NumberCase{"TooLarge", "99999999999 -99999999999", {2147483647, -2147483647 - 1}, 24},
                    NumberCase{"Limits", "2147483647 -2147483648", {2147483647, -2147483647 - 1}, 22},
                    NumberCase{"HighBytesAreNotSpace", "\xa0" "5", {-1}, 0}),
    [](const auto& info) { return info.param.name; });

// 65537 is 0x10001, so its low 16 bits are 1; 70000 leaves 4464. Nothing is clamped to the 16-bit
// range.
TEST(QMITextStreamTest, Int16KeepsTheLowBits) {
    TextInput input("65537 70000");
    int16_t a = 0, b = 0;
    input.in.ReadInt16(a).ReadInt16(b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, static_cast<int16_t>(70000 & 0xFFFF));
}

TEST(QMITextStreamTest, WordsAppendAndStopBeforeWhitespace) {
    TextInput input("  alpha beta");
    QMString word("x");
    input.in.ReadString(word);
    EXPECT_EQ(word, "xalpha");
    EXPECT_EQ(input.in.GetPosition(), 7);  // on the space before beta
    QMString next;
    input.in.ReadString(next);
    EXPECT_EQ(next, "beta");
    QMString atEnd("kept");
    input.in.ReadString(atEnd);
    EXPECT_EQ(atEnd, "kept");
}

TEST(QMITextStreamTest, BooleansAndCountsReadAsNumbers) {
    TextInput input("0 7 2 one two");
    bool off = true, on = false;
    input.in.ReadBool(off).ReadBool(on);
    EXPECT_FALSE(off);
    EXPECT_TRUE(on);
    std::vector<QMString> words;
    input.in.ReadStringVector(words);
    EXPECT_EQ(words, (std::vector<QMString>{"one", "two"}));
}

// Two billion words cannot come from the few bytes that follow, so the read has to throw instead
// of returning a short vector.
TEST(QMITextStreamTest, AnImpossibleCountIsDamage) {
    TextInput input("2000000000 a b");
    std::vector<QMString> words;
    EXPECT_THROW(input.in.ReadStringVector(words), QMException);
}

struct LineCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

class QMITextStreamLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(QMITextStreamLineTest, ReadsLines) {
    TextInput input(GetParam().text);
    for (const auto& expected : GetParam().lines) EXPECT_EQ(input.in.ReadLine(), expected);
    EXPECT_TRUE(input.in.AtEnd());
    EXPECT_EQ(input.in.ReadLine(), "");
}

const std::string kLong(250, 'L');

// A run of line ends counts as one break, so blank lines vanish: "a\r\n\r\nb" gives a and b, and
// the doubled LF after "two" leaves the stream at its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, QMITextStreamLineTest,
    testing::Values(LineCase{"CRLFAndBlankLines", "a\r\n\r\nb", {"a", "b"}},
                    LineCase{"LoneCR", "one\rtwo\r", {"one", "two"}},
                    LineCase{"LoneLF", "one\ntwo\n\n", {"one", "two"}},
                    LineCase{"SingleLine", "x\r\n", {"x"}},
                    LineCase{"Empty", "", {}},
                    LineCase{"KeepsOtherWhitespace", " a b \t\r\n", {" a b \t"}}),
    [](const auto& info) { return info.param.name; });

TEST(QMITextStreamTest, LinesLongerThanOneChunk) {
    TextInput input(kLong + "\r\n" + kLong);
    EXPECT_EQ(input.in.ReadLine(), kLong);
    EXPECT_EQ(input.in.ReadLine(), kLong);
}

TEST(QMITextStreamTest, ReadsLinesFromAFile) {
    qmtest::TempDir dir;
    const auto path = dir.Path() / "list.txt";
    {
        // The scope closes the file before its bytes are read back below.
        QMFileStream file(path.string(), kQMFileStreamWrite);
        QMOTextStream out(file);
        out.WriteLine("first", true);
        out.WriteInt32(42);
        // The empty line supplies the CR LF that WriteInt32 does not write.
        out.WriteLine("", true);
    }
    EXPECT_EQ(qmtest::ReadFile(path), "first\r\n42\r\n");
    QMFileStream file(path.string(), kQMFileStreamRead);
    QMITextStream in(file);
    EXPECT_EQ(in.ReadLine(), "first");
    EXPECT_EQ(in.ReadLine(), "42");
    EXPECT_EQ(in.ReadLine(), "");
}

}  // namespace
