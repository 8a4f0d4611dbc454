/*
 * These tests fix the byte format of the binary streams and the way reading copes with short or
 * damaged data. Writing is compared with expected hex, reading starts from hex or from bytes just
 * written, and most data passes through an in-memory block. Objects are stored as records with a
 * length in front, which lets a reader skip fields it does not know and keep defaults for fields
 * that are absent. Lengths that reach past their record or the data must raise one particular
 * exception. The last tests cover the comparison and streaming of named objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QMException.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMNameObject.h"
#include "QMOStream.h"
#include "QMStreamFunctions.h"
#include "QMTestSupport.h"
#include "StreamTestObjects.h"
#include "StreamTestSupport.h"

using qmtest::Hex;
using qmtest::IntsObject;
using qmtest::ToHex;
using qmtest::Data;
using qmtest::Written;

namespace {

// Both the message and the code are checked, so another QMException does not pass for this one.
// FAIL returns from this helper only, not from the calling test.
void ExpectCorrupted(const std::function<void()>& read) {
    try {
        read();
        FAIL() << "no exception";
    } catch (const QMException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
        EXPECT_EQ(e.GetCode(), 0);
    }
}

// The name becomes part of the test's name, so it must be unique in the list and use only letters
// and digits.
struct EncodingCase {
    const char* name;
    std::function<void(QMOStream&)> write;
    const char* hex;
};

class QMOStreamEncodingTest : public testing::TestWithParam<EncodingCase> {};

// Both sides go through ToHex, so spacing and letter case in the expected text do not matter and a
// mismatch prints readably.
TEST_P(QMOStreamEncodingTest, WritesTheFormatBytes) {
    EXPECT_EQ(ToHex(Written(GetParam().write)), ToHex(Hex(GetParam().hex)));
}

// Integers go out highest byte first, and a bool fills two bytes. A rectangle is stored by its
// edges: for (10, 20, 100, 50) the last two words are 10 + 100 = 110 (6E) and 20 + 50 = 70 (46).
INSTANTIATE_TEST_SUITE_P(
    Values, QMOStreamEncodingTest,
    testing::Values(
        EncodingCase{"Int32", [](QMOStream& o) { o.WriteInt32(258); }, "00 00 01 02"},
        EncodingCase{"Int32MinusOne", [](QMOStream& o) { o.WriteInt32(-1); }, "FF FF FF FF"},
        EncodingCase{"Long", [](QMOStream& o) { o.WriteLong(-2); }, "FF FF FF FE"},
        EncodingCase{"UInt32", [](QMOStream& o) { o.WriteUInt32(0xA7999999u); }, "A7 99 99 99"},
        EncodingCase{"Int16", [](QMOStream& o) { o.WriteInt16(258); }, "01 02"},
        EncodingCase{"Byte", [](QMOStream& o) { o.WriteByte(0xE9); }, "E9"},
        EncodingCase{"BoolTrue", [](QMOStream& o) { o.WriteBool(true); }, "00 01"},
        EncodingCase{"BoolFalse", [](QMOStream& o) { o.WriteBool(false); }, "00 00"},
        EncodingCase{"String", [](QMOStream& o) { o.WriteString(std::string("abc")); }, "00 00 00 03 61 62 63"},
        EncodingCase{"EmptyString", [](QMOStream& o) { o.WriteString(std::string()); }, "00 00 00 00"},
        EncodingCase{"QMString", [](QMOStream& o) { o.WriteString(QMString("ab")); }, "00 00 00 02 61 62"},
        EncodingCase{"CString", [](QMOStream& o) { o.WriteCString("a\x93"); }, "00 00 00 02 61 93"},
        // 'QMdc' lies in memory lowest byte first.
        EncodingCase{"FourCC", [](QMOStream& o) { o.WriteFourCC(0x514D6463u); }, "63 64 4D 51"},
        EncodingCase{"Rect", [](QMOStream& o) { o.WriteRect(QMRect(10, 20, 100, 50)); },
                     "00 00 00 0A 00 00 00 14 00 00 00 6E 00 00 00 46"},
        EncodingCase{"Range", [](QMOStream& o) { o.WriteRange(QMGenericRange<int>(3, 7)); },
                     "00 00 00 03 00 00 00 07"},
        EncodingCase{"StringVector",
                     [](QMOStream& o) { o.WriteStringVector(std::vector<std::string>{"a", ""}); },
                     "00 00 00 02 00 00 00 01 61 00 00 00 00"},
        EncodingCase{"NamedValue", [](QMOStream& o) { WriteNamedValue(o, "VectorSize", 5); }, "00 00 00 05"},
        EncodingCase{"Record", [](QMOStream& o) { o.WriteObject(IntsObject({0x11223344})); },
                     "00 00 00 04 11 22 33 44"},
        EncodingCase{"EmptyRecord", [](QMOStream& o) { o.WriteObject(IntsObject()); }, "00 00 00 00"},
        // The outer length counts the inner record's length word.
        EncodingCase{"NestedRecord",
                     [](QMOStream& o) {
                         // The outer body is 4 bytes of value, 4 of inner length and 4 of inner
                         // value, 12 in all, hence 0C.
                         qmtest::OuterObject outer;
                         outer.fValue = 1;
                         outer.fInner.fValues = {2};
                         o.WriteObject(outer);
                     },
                     "00 00 00 0C 00 00 00 01 00 00 00 04 00 00 00 02"}),
    [](const auto& info) { return info.param.name; });

// The block starts with 9 bytes. Its length of 1 after one written byte shows that the old content
// was dropped, not overwritten in part or extended.
TEST(QMOStreamTest, ANewStreamEmptiesItsBlock) {
    QMMemObject block(0, 256);
    block.Write("old bytes", 9);
    QMOStream out(block);
    EXPECT_EQ(out.GetLength(), 0);
    EXPECT_EQ(out.GetPosition(), 0);
    out.WriteByte(1);
    EXPECT_EQ(block.GetLength(), 1);
}

TEST(QMOStreamTest, MemObjectAndStreamCarryTheirBytesLengthFirst) {
    QMMemObject payload(0, 16);
    payload.Write("xyz", 3);
    payload.SetPosition(1);  // the whole block is written, wherever it stands
    EXPECT_EQ(ToHex(Written([&](QMOStream& o) { WriteMemObject(o, payload); })), "00 00 00 03 78 79 7a");

    Data source("hello");
    QMIStream in(source.block);
    // A stream is stored like a block: a four-byte length, here 5, and then its bytes.
    EXPECT_EQ(ToHex(Written([&](QMOStream& o) { o.WriteStream(in); })), "00 00 00 05 68 65 6c 6c 6f");
}

// The chained reads must follow the layout of the bytes exactly, since nothing in the data marks a
// type. FF FE reads as -2, so the 16-bit value keeps its sign. The four-character code is taken
// lowest byte first, unlike the integer after it.
TEST(QMIStreamTest, ReadsTheFormatBytes) {
    Data data(Hex("00 00 01 02  FF FE  00 02  E9  63 64 4D 51  A7 99 99 99  00 00 00 03 61 62 63"));
    QMIStream in(data.block);
    int32_t i = 0;
    int16_t s = 0;
    bool b = false;
    uint8_t byte = 0;
    uint32_t code = 0, u = 0;
    std::string text;
    in.ReadInt32(i).ReadInt16(s).ReadBool(b).ReadByte(byte).ReadFourCC(code).ReadUInt32(u).ReadString(text);
    EXPECT_EQ(i, 258);
    EXPECT_EQ(s, -2);
    EXPECT_TRUE(b);  // any non-zero value
    EXPECT_EQ(byte, 0xE9);
    EXPECT_EQ(code, 0x514D6463u);
    EXPECT_EQ(u, 0xA7999999u);
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(in.AtEnd());
}

// The stored edges are turned back into sizes: 110 - 10 gives width 100 and 70 - 20 gives height
// 50.
TEST(QMIStreamTest, ReadRectStoresWidthAndHeight) {
    Data data(Hex("00 00 00 0A 00 00 00 14 00 00 00 6E 00 00 00 46"));
    QMIStream in(data.block);
    QMRect rect;
    in.ReadRect(rect);
    EXPECT_EQ(rect, QMRect(10, 20, 100, 50));
}

// A read that starts at the very end is not an error: the target keeps its value. This lets older,
// shorter data load with defaults. A value cut off in the middle does throw, as the IntegerCutOff
// case shows.
TEST(QMIStreamTest, ReadsNothingPastTheEndAndKeepsTargets) {
    Data data("");
    QMIStream in(data.block);
    int32_t i = 7;
    bool b = true;
    std::string text = "keep";
    QMRect rect(1, 2, 3, 4);
    std::vector<std::string> strings{"x"};
    in.ReadInt32(i).ReadBool(b).ReadString(text).ReadRect(rect).ReadStringVector(strings);
    ReadNamedValue(in, "Red", i);
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(b);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(rect, QMRect(1, 2, 3, 4));
    EXPECT_EQ(strings.size(), 1u);
}

// Both stored lengths are 0. Reading into a QMString leaves its old text, while a std::string is
// cleared, so changing a field's string class changes what an empty stored value does.
TEST(QMIStreamTest, EmptyStoredStringDiffersBetweenTheStringClasses) {
    Data data(Hex("00 00 00 00 00 00 00 00"));
    QMIStream in(data.block);
    QMString own("keep");
    std::string standard = "gone";
    in.ReadString(own).ReadString(standard);
    EXPECT_EQ(own, "keep");
    EXPECT_EQ(standard, "");
}

// The vector is not cleared first, so a caller that wants only the stored strings must pass an
// empty one.
TEST(QMIStreamTest, ReadStringVectorAppends) {
    Data data(Hex("00 00 00 03  00 00 00 01 61  00 00 00 01 62  00 00 00 00"));
    QMIStream in(data.block);
    std::vector<QMString> strings{"x", "y"};
    in.ReadStringVector(strings);
    // A stored empty QMString leaves the fresh element empty; it is still appended.
    EXPECT_EQ(strings, (std::vector<QMString>{"x", "y", "a", "b", ""}));
}

// The first record holds 12 bytes but the object reads only 4. ReadObject must skip the other 8,
// or the second object would take its length from the middle of the first record. A record end of
// -1 means that no record is open.
TEST(QMIStreamTest, ARecordReadWithFewerFieldsLeavesTheStreamAfterIt) {
    const auto bytes = Written([](QMOStream& o) {
        o.WriteObject(IntsObject({1, 2, 3}));
        o.WriteObject(IntsObject({4}));
    });
    Data data(bytes);
    QMIStream in(data.block);
    IntsObject first({0});
    IntsObject second({0});
    in.ReadObject(first).ReadObject(second);
    EXPECT_EQ(first.fValues, std::vector<int32_t>{1});
    EXPECT_EQ(second.fValues, std::vector<int32_t>{4});
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.GetRecordEnd(), -1);
}

// The first record's body is 4 bytes, so the second and third fields meet the record's end and
// keep -6 and -7. Without that limit they would swallow the length and value of the next record.
TEST(QMIStreamTest, ARecordReadWithMoreFieldsKeepsTheDefaults) {
    Data data(Written([](QMOStream& o) {
        o.WriteObject(IntsObject({1}));
        o.WriteObject(IntsObject({9}));
    }));
    QMIStream in(data.block);
    IntsObject first({-5, -6, -7});
    IntsObject second({0});
    in.ReadObject(first).ReadObject(second);
    EXPECT_EQ(first.fValues, (std::vector<int32_t>{1, -6, -7}));
    EXPECT_EQ(second.fValues, std::vector<int32_t>{9});
}

// A length of -1 marks an absent object. Only those four bytes are consumed, so the next record is
// read from the right place.
TEST(QMIStreamTest, AnAbsentRecordLeavesTheObject) {
    Data data(Hex("FF FF FF FF 00 00 00 04 00 00 00 05"));
    QMIStream in(data.block);
    IntsObject absent({3});
    IntsObject present({0});
    in.ReadObject(absent).ReadObject(present);
    EXPECT_EQ(absent.fValues, std::vector<int32_t>{3});
    EXPECT_EQ(present.fValues, std::vector<int32_t>{5});
}

// The 99 behind the record shows that leaving the inner and then the outer record puts the stream
// exactly after both.
TEST(QMIStreamTest, NestedRecordsRoundTrip) {
    qmtest::OuterObject written;
    written.fValue = 42;
    written.fInner.fValues = {7};
    Data data(Written([&](QMOStream& o) { o.WriteObject(written).WriteInt32(99); }));
    QMIStream in(data.block);
    qmtest::OuterObject read;
    int32_t after = 0;
    in.ReadObject(read).ReadInt32(after);
    EXPECT_EQ(read.fValue, 42);
    EXPECT_EQ(read.fInner.fValues, std::vector<int32_t>{7});
    EXPECT_EQ(after, 99);
}

TEST(QMIStreamTest, StringsStreamsAndBlocksRoundTrip) {
    QMMemObject payload(0, 16);
    // The length is passed explicitly because the data begins with a zero byte, which would end a
    // C string at once.
    payload.Write("\x00\x01\x02", 3);
    Data inner("opaque");
    QMIStream innerIn(inner.block);
    Data data(Written([&](QMOStream& o) {
        o.WriteString(std::string("\xe9t\xe9", 3));
        WriteMemObject(o, payload);
        o.WriteStream(innerIn);
    }));
    QMIStream in(data.block);
    std::string text;
    QMMemObject readBlock(0, 16);
    QMMemObject copied(0, 16);
    QMOStream copyOut(copied);
    // Each item carries its own length, so the reads must come in the order of the writes.
    in.ReadString(text);
    ReadMemObject(in, readBlock);
    in.ReadStream(copyOut);
    EXPECT_EQ(text, "\xe9t\xe9");
    EXPECT_EQ(std::string(readBlock.GetData(), readBlock.GetLength()), std::string("\x00\x01\x02", 3));
    EXPECT_EQ(std::string(copied.GetData(), copied.GetLength()), "opaque");
    EXPECT_TRUE(in.AtEnd());
}

// The result is the number of bytes really copied: of 3000, the first call takes 2500 and the
// second gets the 500 that remain, without an exception. A request for 0 copies nothing.
TEST(QMIStreamTest, CopyStreamBytesPassesLongRunsAndStopsAtTheEnd) {
    std::string long_(3000, 'q');
    Data data(long_);
    QMIStream in(data.block);
    QMMemObject target(0, 16);
    QMOStream out(target);
    EXPECT_EQ(CopyStreamBytes(in, out, 0), 0);
    EXPECT_EQ(CopyStreamBytes(in, out, 2500), 2500);
    EXPECT_EQ(CopyStreamBytes(in, out, 2500), 500);
    EXPECT_EQ(std::string(target.GetData(), target.GetLength()), long_);
}

// Damaged data: every case must fail with "Corrupted file" before it
// allocates or copies anything.
struct CorruptCase {
    const char* name;
    const char* hex;
    // Makes the one read that must fail; the targets are local to it, so nothing carries over
    // between cases.
    std::function<void(QMIStream&)> read;
};

class QMIStreamCorruptTest : public testing::TestWithParam<CorruptCase> {};

TEST_P(QMIStreamCorruptTest, ThrowsCorruptedFile) {
    Data data(Hex(GetParam().hex));
    QMIStream in(data.block);
    ExpectCorrupted([&] { GetParam().read(in); });
    // The exception may leave from inside one or two open records; the record end must still be
    // back at its outside value.
    EXPECT_EQ(in.GetRecordEnd(), -1);
}

const auto kReadString = [](QMIStream& in) {
    std::string s;
    in.ReadString(s);
};

// Lengths must be checked against the bytes still unread, not the size of the whole stream. In
// StringLengthEqualToTheStream the length 6 equals the full size, yet only 2 bytes follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, QMIStreamCorruptTest,
    testing::Values(
        CorruptCase{"StringLongerThanTheStream", "00 00 00 10 61 62", kReadString},
        CorruptCase{"StringPastTheRemainingBytes", "00 00 00 03 61 62", kReadString},
        CorruptCase{"StringLengthEqualToTheStream", "00 00 00 06 61 62", kReadString},
        CorruptCase{"HugeQMString", "7F FF FF FF 61 62 63 64",
                    [](QMIStream& in) {
                        QMString s;
                        in.ReadString(s);
                    }},
        CorruptCase{"HugeStringCount", "7F FF FF FF 00 00 00 01 61 62 63 64",
                    [](QMIStream& in) {
                        // Each string needs at least its four-byte length, so the 8 bytes left
                        // could hold 2 strings at most. The count has to be refused before space
                        // is reserved for it.
                        std::vector<std::string> v;
                        in.ReadStringVector(v);
                    }},
        CorruptCase{"RecordPastTheData", "00 00 00 08 00 00 00 01",
                    [](QMIStream& in) {
                        IntsObject o({0});
                        in.ReadObject(o);
                    }},
        CorruptCase{"NestedRecordPastItsParent", "00 00 00 08 00 00 00 01 00 00 00 08 00 00 00 02 00 00 00 03",
                    [](QMIStream& in) {
                        // The outer body of 8 bytes is used up by its value and the inner length
                        // word. The inner record's 8 bytes do exist in the stream but lie outside
                        // the parent, so the parent's end must be the limit.
                        qmtest::OuterObject o;
                        in.ReadObject(o);
                    }},
        CorruptCase{"StringPastItsRecord", "00 00 00 06 00 00 00 05 61 62 63 64 65",
                    [](QMIStream& in) {
                        // The record has 6 bytes, and the string's length word takes 4, leaving 2
                        // for a string of 5. The 5 bytes are present in the stream, so only a
                        // check against the record's end catches this.
                        struct StringObject : QMStreamObject {
                            void Read(QMIStream& i) override { i.ReadString(text); }
                            void Write(QMOStream&) const override {}
                            std::string text;
                        } o;
                        in.ReadObject(o);
                    }},
        CorruptCase{"StreamPastTheData", "00 00 00 09 61",
                    [](QMIStream& in) {
                        QMMemObject block(0, 16);
                        QMOStream out(block);
                        in.ReadStream(out);
                    }},
        CorruptCase{"MemObjectPastTheData", "00 00 00 09 61",
                    [](QMIStream& in) {
                        QMMemObject block(0, 16);
                        ReadMemObject(in, block);
                    }},
        CorruptCase{"IntegerCutOff", "00 01",
                    [](QMIStream& in) {
                        // Two of the four bytes are there. Data that stops inside a value counts
                        // as damage, unlike data that ends before it.
                        int32_t i = 0;
                        in.ReadInt32(i);
                    }}),
    [](const auto& info) { return info.param.name; });

// The length 9 has to be checked against the single byte left before the block is emptied, so a
// failed read costs the caller nothing.
TEST(QMIStreamTest, ADamagedMemObjectLeavesTheBlock) {
    Data data(Hex("00 00 00 09 61"));
    QMIStream in(data.block);
    QMMemObject block(0, 16);
    block.Write("keep", 4);
    EXPECT_THROW(ReadMemObject(in, block), QMException);
    EXPECT_EQ(std::string(block.GetData(), block.GetLength()), "keep");
}

// The field less is the expected answer for a before b only; the reverse order needs a case of its
// own.
struct NameCase {
    const char* a;
    const char* b;
    bool less;
    bool sameIgnoringCase;
};

class QMNameObjectTest : public testing::TestWithParam<NameCase> {};

TEST_P(QMNameObjectTest, ComparesNames) {
    const auto& c = GetParam();
    QMNameObject a(c.a), b(c.b);
    EXPECT_EQ(a.IsNameLess(b), c.less) << c.a << " < " << c.b;
    EXPECT_EQ(a.HasSameNameIgnoringCase(b), c.sameIgnoringCase);
}

// The z case depends on unsigned bytes: 7A is below E9, but as a signed char E9 would be negative
// and sort first.
INSTANTIATE_TEST_SUITE_P(Cases, QMNameObjectTest,
                         testing::Values(NameCase{"ABC", "abc", true, true},  // upper case sorts first
                                         NameCase{"abc", "ABC", false, true},
                                         NameCase{"ab", "abc", true, false},
                                         NameCase{"abc", "ab", false, false},
                                         NameCase{"z", "\xe9", true, false},  // bytes compare unsigned
                                         NameCase{"\xc9", "\xe9", true, false},  // only ASCII folds
                                         NameCase{"same", "same", false, true}));

// The record's 7 bytes are the four-byte string length and the 3 letters, so the base class adds
// no fields besides the name.
TEST(QMNameObjectTest, StreamsItsNameAlone) {
    QMNameObject name("Bob");
    const auto bytes = Written([&](QMOStream& o) { o.WriteObject(name); });
    EXPECT_EQ(ToHex(bytes), ToHex(Hex("00 00 00 07 00 00 00 03 42 6F 62")));
    Data data(bytes);
    QMIStream in(data.block);
    QMNameObject read;
    in.ReadObject(read);
    EXPECT_EQ(read.GetName(), "Bob");
}

}  // namespace
