/*
 * Pins the byte layout of a record stream and the two ways to read it. An eight-byte header holds
 * a four-byte signature and the offset of the first chained record, or -1 for none. Each record
 * has a twelve-byte head, made of the next link, the id and the body length, followed by the body.
 * Records with an id are linked in a chain, while those with id -1 stay off it. ReadObject takes
 * records in stored order, whereas FindRecord walks the links, so the tests build blocks both
 * through the writer and from literal bytes to check each side separately.
 */
#include "QMDataStream.h"

#include "QMMemObject.h"
#include "QMStreamObject.h"
#include "QMTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using qmtest::Hex;
using qmtest::ToHex;

// The smallest useful body: one four-byte integer. The default id of -1 keeps the record off the
// chain, and Read replaces only the value, so a test can tell an untouched object by its old
// number.
struct IntObject : QMStreamObject {
    explicit IntObject(int32_t id = -1, int32_t v = 0) : value(v) { SetStreamID(id); }
    void Read(QMIStream& in) override { in.ReadInt32(value); }
    void Write(QMOStream& out) const override { out.WriteInt32(value); }
    int32_t value;
};

// Writes one part of its own, with stream id 4.
struct OuterObject : QMStreamObject {
    // Reading and writing the part as an object gives it a record head of its own inside the outer
    // body.
    void Read(QMIStream& in) override { in.ReadObject(part); }
    void Write(QMOStream& out) const override { out.WriteObject(part); }
    IntObject part{4, 0x11};
};

// The explicit length keeps the zero bytes that fill most records; a plain C string would stop at
// the first one.
std::string Bytes(const QMMemObject& block) { return std::string(block.GetData(), block.GetLength()); }

// Returns a block loaded with the given bytes and rewound, so that a stream opened on it meets the
// header first.
std::unique_ptr<QMMemObject> BlockOf(const std::string& bytes) {
    auto block = std::make_unique<QMMemObject>(0, 256);
    block->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    block->SetPosition(0);
    return block;
}

// Three records with ids 5, -1 and 9, each holding one integer.
const std::string kThreeRecords = Hex(
    "a7 a7 a7 a7 00 00 00 08"
    "00 00 00 28 00 00 00 05 00 00 00 04 00 00 00 01"   // offset 8, linked to 40
    "ff ff ff ff ff ff ff ff 00 00 00 04 00 00 00 02"   // offset 24, not chained
    "ff ff ff ff 00 00 00 09 00 00 00 04 00 00 00 03"); // offset 40, last in chain

TEST(QMODataStream, ANewStreamHoldsTheHeader) {
    QMMemObject block(0, 256);
    // Constructing the stream is enough to write the header, with -1 as the first link until a
    // record with an id arrives.
    QMODataStream out(block);
    EXPECT_EQ(ToHex(Bytes(block)), "a7 a7 a7 a7 ff ff ff ff");
    // Only the last three signature bytes change; the first byte and the link stay as they were.
    out.ResetOlder();
    EXPECT_EQ(ToHex(Bytes(block)), "a7 99 99 99 ff ff ff ff");
}

TEST(QMODataStream, AnObjectWithoutAnIdIsNotChained) {
    QMMemObject block(0, 256);
    QMODataStream out(block);
    out.WriteObject(IntObject(-1, 0x0A0B0C0D));
    EXPECT_EQ(Bytes(block), Hex("a7 a7 a7 a7 ff ff ff ff  ff ff ff ff ff ff ff ff 00 00 00 04 0a 0b 0c 0d"));
}

TEST(QMODataStream, ObjectsWithIdsAreChainedInTheOrderWritten) {
    QMMemObject block(0, 256);
    QMODataStream out(block);
    // The link of record 5 can be filled in only once record 9 is placed. Each record takes 12 + 4
    // bytes, so they start at 8, 24 and 40, and the link at offset 8 becomes 40, passing over the
    // record without an id.
    out.WriteObject(IntObject(5, 1)).WriteObject(IntObject(-1, 2)).WriteObject(IntObject(9, 3));
    EXPECT_EQ(ToHex(Bytes(block)), ToHex(kThreeRecords));
}

TEST(QMODataStream, ANestedPartWithAnIdIsChainedToo) {
    QMMemObject block(0, 256);
    QMODataStream out(block);
    // The outer record has no id, so the header points straight at the part: 8 + 12 = 20, or 0x14.
    // The outer length of 0x10 counts the part's whole record, head included.
    out.WriteObject(OuterObject());
    EXPECT_EQ(ToHex(Bytes(block)), ToHex(Hex("a7 a7 a7 a7 00 00 00 14"
                                             "ff ff ff ff ff ff ff ff 00 00 00 10"
                                             "ff ff ff ff 00 00 00 04 00 00 00 04 00 00 00 11")));
}

TEST(QMIDataStream, ReadsEveryRecordInOrderWhateverItsId) {
    auto blockHeld = BlockOf(kThreeRecords);
    QMMemObject& block = *blockHeld;
    QMIDataStream in(block);
    EXPECT_EQ(in.GetPosition(), 8);
    EXPECT_EQ(in.GetFirstRecordOffset(), 8);
    IntObject a, b, c;
    // The three targets all carry id -1, which shows that sequential reading does not match ids.
    in.ReadObject(a).ReadObject(b).ReadObject(c);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(c.value, 3);
    EXPECT_TRUE(in.AtEnd());
}

TEST(QMIDataStream, FindRecordFollowsTheChain) {
    auto blockHeld = BlockOf(kThreeRecords);
    QMMemObject& block = *blockHeld;
    QMIDataStream in(block);
    IntObject found;
    EXPECT_TRUE(in.FindRecord(found, 9));
    EXPECT_EQ(found.value, 3);
    // Record 5 lies before record 9, so this passes only if each search restarts from the header's
    // link.
    EXPECT_TRUE(in.FindRecord(found, 5));
    EXPECT_EQ(found.value, 1);
    // A marker value that a failed search must leave alone.
    found.value = -7;
    EXPECT_FALSE(in.FindRecord(found, 7));
    EXPECT_FALSE(in.FindRecord(found, -1));  // the unchained record is not on the chain
    EXPECT_EQ(found.value, -7);
}

TEST(QMIDataStream, FindRecordReachesANestedPart) {
    QMMemObject block(0, 256);
    QMODataStream(block).WriteObject(OuterObject());
    // Writing left the position behind the data, so the block is rewound before it is read.
    block.SetPosition(0);
    QMIDataStream in(block);
    IntObject part;
    EXPECT_TRUE(in.FindRecord(part, 4));
    EXPECT_EQ(part.value, 0x11);
}

TEST(QMIDataStream, ChainsThatLoopOrLeaveTheDataEndAtOnce) {
    // Id 99 occurs in no case, so each search has to run until the chain ends. In the second case
    // the links go 8, 24, 8. In the last, the link is 0x16, or 22, and a twelve-byte head there
    // would end at 34 in a block of 24 bytes.
    const std::string cases[] = {
        // The first record links to itself.
        Hex("a7 a7 a7 a7 00 00 00 08  00 00 00 08 00 00 00 05 00 00 00 04 00 00 00 01"),
        // The second links back to the first.
        Hex("a7 a7 a7 a7 00 00 00 08  00 00 00 18 00 00 00 05 00 00 00 04 00 00 00 01"
            "00 00 00 08 00 00 00 06 00 00 00 04 00 00 00 02"),
        // The header points past the end, into the header, or at a negative offset.
        Hex("a7 a7 a7 a7 00 00 10 00  ff ff ff ff 00 00 00 05 00 00 00 04 00 00 00 01"),
        Hex("a7 a7 a7 a7 00 00 00 04  ff ff ff ff 00 00 00 05 00 00 00 04 00 00 00 01"),
        Hex("a7 a7 a7 a7 80 00 00 00  ff ff ff ff 00 00 00 05 00 00 00 04 00 00 00 01"),
        // A link whose record head would run past the end.
        Hex("a7 a7 a7 a7 00 00 00 08  00 00 00 16 00 00 00 05 00 00 00 04 00 00 00 01"),
    };
    for (const auto& bytes : cases) {
        auto blockHeld = BlockOf(bytes);
    QMMemObject& block = *blockHeld;
        QMIDataStream in(block);
        IntObject found;
        EXPECT_FALSE(in.FindRecord(found, 99)) << ToHex(bytes);
    }
}

TEST(QMIDataStream, AStreamTooShortForAHeaderHasNoRecords) {
    // The signature is complete but its link is cut off. The signature is therefore still
    // recognised, while no record can be found or read and the target keeps 42.
    auto blockHeld = BlockOf(Hex("a7 a7 a7 a7 00"));
    QMMemObject& block = *blockHeld;
    QMIDataStream in(block);
    EXPECT_EQ(in.GetFirstRecordOffset(), -1);
    IntObject o(-1, 42);
    EXPECT_FALSE(in.FindRecord(o, 5));
    in.ReadObject(o);
    EXPECT_EQ(o.value, 42);
    EXPECT_TRUE(in.IsKnownSignature());
    EXPECT_EQ(in.GetPosition(), 5);
}

TEST(QMIDataStream, SignatureChecksRewindToTheRecords) {
    // Most rows carry one byte beyond the header, so that position 8 differs from the end of the
    // data. An older signature also counts as known.
    struct Case {
        std::string bytes;
        bool known, older;
    } cases[] = {
        {Hex("a7 a7 a7 a7 ff ff ff ff 00"), true, false},
        {Hex("a7 99 99 99 ff ff ff ff 00"), true, true},
        {Hex("a7 a7 a7 00 ff ff ff ff 00"), false, false},
        {Hex("a7 a7"), false, false},
    };
    for (const auto& c : cases) {
        auto blockHeld = BlockOf(c.bytes);
    QMMemObject& block = *blockHeld;
        QMIDataStream in(block);
        EXPECT_EQ(in.IsKnownSignature(), c.known) << ToHex(c.bytes);
        // A check must leave the stream at the first record, or at the end when the data is
        // shorter than a header, as with the two-byte row.
        EXPECT_EQ(in.GetPosition(), std::min<int32_t>(8, block.GetLength()));
        EXPECT_EQ(in.IsOlderSignature(), c.older) << ToHex(c.bytes);
        EXPECT_EQ(in.GetPosition(), std::min<int32_t>(8, block.GetLength()));
    }
}

TEST(QMIDataStream, CheckHeaderFindsASignatureAfterAPrefix) {
    std::string prefixed(200, '\x5a');
    // Replacing eight bytes with eight keeps the length at 200. The header then occupies 128 to
    // 135, which puts the first record at 136.
    prefixed.replace(128, 8, Hex("a7 99 99 99 ff ff ff ff"));
    auto blockHeld = BlockOf(prefixed);
    QMMemObject& block = *blockHeld;
    QMIDataStream in(block);
    EXPECT_TRUE(in.CheckHeader());
    EXPECT_EQ(in.GetPosition(), 136);

    // The data ends exactly where a header after the prefix would begin, so the check fails and
    // the position falls back to 8.
    auto garbageHeld = BlockOf(std::string(128, '\x5a'));
    QMMemObject& garbage = *garbageHeld;
    QMIDataStream bad(garbage);
    EXPECT_FALSE(bad.CheckHeader());
    EXPECT_EQ(bad.GetPosition(), 8);

    auto plainHeld = BlockOf(kThreeRecords);
    QMMemObject& plain = *plainHeld;
    QMIDataStream good(plain);
    EXPECT_TRUE(good.CheckHeader());
    EXPECT_EQ(good.GetPosition(), 8);
}

// A file with a 128-byte prefix keeps the offsets of the file without it:
// the chain is walked from the header, not from the start of the data.
TEST(QMIDataStream, FindRecordFollowsTheChainAfterAPrefix) {
    // The stored links are still 8 and 40, though the records now sit at 136 and 168. FindRecord
    // must add the 128 itself, since CheckHeader has not been called yet.
    const std::string prefixed = std::string(128, '\x5a') + kThreeRecords;
    auto blockHeld = BlockOf(prefixed);
    QMIDataStream in(*blockHeld);
    IntObject found;
    EXPECT_TRUE(in.FindRecord(found, 9));
    EXPECT_EQ(found.value, 3);
    EXPECT_TRUE(in.FindRecord(found, 5));
    EXPECT_EQ(found.value, 1);
    EXPECT_FALSE(in.FindRecord(found, 7));
    // Reading in order still starts after the header.
    EXPECT_TRUE(in.CheckHeader());
    IntObject first;
    in.ReadObject(first);
    EXPECT_EQ(first.value, 1);
}

}  // namespace
