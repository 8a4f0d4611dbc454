// The packing codec against byte streams written out by hand.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TxEngineFixture.h"
#include "TxMemory.h"
#include "TxNumberPacking.h"

namespace {

// Holds the two halves of the codec tests. Pack covers writing: it makes a block, lets the test
// write into it and disposes of it. Block covers reading: it wraps bytes written by hand and
// leaves them for TearDown to free.
class TxNumberPackingTest : public ::testing::Test {
protected:
    // The stream written by `body`, as spaced hexadecimal bytes.
    std::string Pack(const std::function<void(TxPacker*)>& body) {
        TxBlockRef block = TxNewBlock(&fEngine.memory, 1, 0, 16, false);
        TxPacker packer;
        TxBeginPacking(&packer, block, 0);
        body(&packer);
        // The 03 that closes a stream comes from this call, even after an empty body, so the block
        // is dumped only afterwards.
        TxEndPacking(&packer);
        std::string hex = Hex(block);
        TxDisposeBlock(block);
        return hex;
    }
    static std::string Hex(TxBlockRef block) {
        std::string out;
        // The lock ends with this function, before Pack disposes of the block.
        TxBlockLock lock(block);
        for (int32_t i = 0; i < TxGetBlockCount(block); ++i) {
            // An unsigned byte gives two digits, which fit here with their terminating zero.
            char text[4];
            std::snprintf(text, sizeof text, "%02X", lock.As<uint8_t>()[i]);
            out += (out.empty() ? "" : " ") + std::string(text);
        }
        return out;
    }
    TxBlockRef Block(const std::vector<uint8_t>& bytes) {
        TxBlockRef block = TxNewBlockFromData(&fEngine.memory, bytes.data(), 1, int32_t(bytes.size()));
        // Freed in TearDown and not by the test, because a TxUnpackScope built on the block lives
        // until the test's own scope ends.
        fBlocks.push_back(block);
        return block;
    }
    void TearDown() override {
        // Runs after the locals of the test body are gone and before fEngine, whose memory the
        // blocks come from, is destroyed.
        for (TxBlockRef b : fBlocks) TxUnlockCompletelyAndDispose(b);
    }

    TxEngineFixture fEngine;
    std::vector<TxBlockRef> fBlocks;
};

// The expected bytes spell out the format. 01 or 02 opens a 16-bit or 32-bit number in upper-case
// hexadecimal digits, 00 opens a byte run with its length and a comma, and 03 ends the stream. A
// 32-bit value equal to the number before it becomes 82, or C2 and a count once there are three
// copies. One C2 counts up to 7F here, so 130 copies split into 127 and 3.
TEST_F(TxNumberPackingTest, StreamsAreWrittenExactlyAsTheFormatGivesThem) {
    struct Case {
        const char* what;
        std::function<void(TxPacker*)> body;
        const char* bytes;
    } cases[] = {
        {"empty stream", [](TxPacker*) {}, "03"},
        {"0x77AA as a 16-bit number", [](TxPacker* p) { TxPackNumber(p, kTxPack16, 0x77AA); }, "01 37 37 41 41 03"},
        {"-1 as a 32-bit number", [](TxPacker* p) { TxPackNumber(p, kTxPack32, -1); }, "02 2D 31 03"},
        {"5 three times", [](TxPacker* p) { for (int i = 0; i < 3; ++i) TxPackNumber(p, kTxPack32, 5); },
         "02 35 82 82 03"},
        {"5 four times", [](TxPacker* p) { for (int i = 0; i < 4; ++i) TxPackNumber(p, kTxPack32, 5); },
         "02 35 C2 03 03"},
        {"5 five times", [](TxPacker* p) { for (int i = 0; i < 5; ++i) TxPackNumber(p, kTxPack32, 5); },
         "02 35 C2 04 03"},
        {"a number and 130 copies", [](TxPacker* p) { for (int i = 0; i < 131; ++i) TxPackNumber(p, kTxPack32, 7); },
         "02 37 C2 7F C2 03 03"},
        {"abc as a byte run", [](TxPacker* p) { TxPackBytes(p, "abc", 3); }, "00 33 2C 61 62 63 03"},
        {"a first 0 is written out", [](TxPacker* p) { TxPackNumber(p, kTxPack32, 0); }, "02 30 03"},
        {"one to eight digits",
         [](TxPacker* p) {
             // Digits carry no leading zeros and no terminator: the next token byte, 02 or 03
             // here, ends them.
             for (int32_t v : {0xF, 0x10, 0xFFF, 0x1000, 0x7FFFFFFF}) TxPackNumber(p, kTxPack32, v);
         },
         "02 46 02 31 30 02 46 46 46 02 31 30 30 30 02 37 46 46 46 46 46 46 46 03"},
        {"16-bit then 32-bit of one value",
         [](TxPacker* p) {
             TxPackNumber(p, kTxPack16, 0x12);
             // The repeat token gives the width of the new number, not of the old one: 82 repeats
             // as 32-bit a value last written under 01.
             TxPackNumber(p, kTxPack32, 0x12);
         },
         "01 31 32 82 03"},
        {"the most negative value", [](TxPacker* p) { TxPackNumber(p, kTxPack32, INT32_MIN); },
         "02 2D 38 30 30 30 30 30 30 30 03"},
        {"a run of length 0 is not written", [](TxPacker* p) { EXPECT_EQ(TxPackBytes(p, "x", 0), 0); }, "03"},
        {"runs do not break repeats",
         [](TxPacker* p) {
             TxPackNumber(p, kTxPack32, 9);
             // These bytes equal the repeat token but stay data, because the length 3 covers them.
             // The fourth 82 in the stream is the token for the second 9, so a run leaves the
             // remembered number alone.
             TxPackBytes(p, "\x82\x82\x82", 3);
             TxPackNumber(p, kTxPack32, 9);
         },
         "02 39 00 33 2C 82 82 82 82 03"},
        {"marked text", [](TxPacker* p) { TxPackTextBytes(p, "ab", 2, true); }, "00 33 2C FE 61 62 03"},
        {"a short rect takes values unsigned",
         [](TxPacker* p) {
             // 0xFFFF is written as FFFF, where the signed -1 above became a minus sign and 1. The
             // last value is written in full because a repeat refers only to the number just
             // before it, here 1.
             const uint16_t v[4] = {0xFFFF, 0, 1, 0xFFFF};
             TxPackShortRect(p, v);
         },
         "01 46 46 46 46 01 30 01 31 01 46 46 46 46 03"},
    };
    for (const Case& c : cases) EXPECT_EQ(Pack(c.body), c.bytes) << c.what;
    std::string run = Pack([](TxPacker* p) { TxPackBytes(p, std::string(26, 'z').data(), 26); });
    // Eleven characters are four bytes with their spaces: the run token, the digits 1 and A, and
    // the comma.
    EXPECT_EQ(run.substr(0, 11), "00 31 41 2C") << "26 bytes: length 1A";
}

TEST_F(TxNumberPackingTest, NumbersReadBackAsWritten) {
    // Widths change inside the rows of equal values: the fives at 7 to 11 go 32, 32, 16, 32, 32
    // bits. INT32_MAX at index 6 lands in a 16-bit field, so those fields are compared by their
    // low 16 bits.
    const std::vector<int32_t> values = {0, 0, 1, -1, 0x77AA, INT32_MIN, INT32_MAX, 5, 5, 5, 5, 5, 7, 7, 7, -300};
    TxBlockRef block = TxNewBlock(&fEngine.memory, 1, 0, 16, false);
    fBlocks.push_back(block);
    TxPacker w;
    TxBeginPacking(&w, block, 0);
    for (size_t i = 0; i < values.size(); ++i) TxPackNumber(&w, i % 3 == 0 ? kTxPack16 : kTxPack32, values[i]);
    TxPackBytes(&w, "hello", 5);
    TxPackNumber(&w, kTxPack32, -300);
    TxEndPacking(&w);

    TxUnpackScope r(block);
    // The size adds up field widths, not stream bytes: 12 + 40 + 5 + 4 = 61. The reads below still
    // begin at the first value, so measuring does not move the reader.
    EXPECT_EQ(TxGetUnpackedSize(r.Get()), 6 * 2 + 10 * 4 + 5 + 4);
    for (size_t i = 0; i < values.size(); ++i) {
        int32_t v = TxUnpackNumber(r.Get());
        if (i % 3 == 0)
            EXPECT_EQ(int16_t(v), int16_t(values[i])) << i;
        else
            EXPECT_EQ(v, values[i]) << i;
    }
    char text[8] = {};
    // The 0 comes back without the run being consumed; the next call still delivers it whole.
    EXPECT_EQ(TxUnpackNumber(r.Get()), 0) << "a run is no number";
    EXPECT_EQ(TxUnpackBytes(r.Get(), text, int32_t(sizeof text)), 5);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(TxUnpackNumber(r.Get()), -300);
    EXPECT_TRUE(TxAtPackEnd(r.Get()));
    const int32_t room = r->room;
    EXPECT_EQ(TxUnpackNumber(r.Get()), 0);
    EXPECT_EQ(TxUnpackNumber(r.Get()), 0);
    EXPECT_EQ(r->room, room) << "reading past the end consumes nothing";
    EXPECT_FALSE(r->damaged);
}

TEST_F(TxNumberPackingTest, ASixteenBitFieldReadsTheSameFromEitherSpelling) {
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{0x01, '-', '1', 0x03},
                                              std::vector<uint8_t>{0x01, 'F', 'F', 'F', 'F', 0x03}}) {
        TxUnpackScope r(Block(bytes));
        // The cast is what makes the two spellings agree, so a caller with a 16-bit field has to
        // narrow the result.
        EXPECT_EQ(uint16_t(TxUnpackNumber(r.Get())), 0xFFFF);
    }
}

// A record of an older version holds fewer fields: under a size limit the
// missing fields read as 0 and the next record starts at its own tokens.
TEST_F(TxNumberPackingTest, ASizeLimitEndsAShortRecordCleanly) {
    // Two records of one 32-bit field each, read as records of two fields.
    TxUnpackScope r(Block({0x02, '1', 0x02, '2', 0x03}));
    int32_t fields[2][2];
    for (auto& record : fields) {
        // Both fields are set again for each record. The first number brings unpackedSize to the
        // limit of 4, so the second reads as 0 and leaves its token in place. Without the reset
        // the next record would read as 0 as well.
        r->sizeLimit = 4;
        r->unpackedSize = 0;
        record[0] = TxUnpackNumber(r.Get());
        record[1] = TxUnpackNumber(r.Get());
    }
    EXPECT_EQ(fields[0][0], 1);
    EXPECT_EQ(fields[0][1], 0);
    EXPECT_EQ(fields[1][0], 2);
    EXPECT_EQ(fields[1][1], 0);
}

TEST_F(TxNumberPackingTest, ARunIntoABlockResizesItAndIntoABufferNeverOverflows) {
    TxUnpackScope r(Block({0x00, '6', ',', 'a', 'b', 'c', 'd', 'e', 'f', 0x00, '2', ',', 'x', 'y', 0x03}));
    char small[3] = {'-', '-', '-'};
    // The result is the length of the run, 6, and not the 2 bytes stored, so a result above the
    // buffer's size tells the caller that text was cut off.
    EXPECT_EQ(TxUnpackBytes(r.Get(), small, 2), 6) << "the whole run is consumed";
    EXPECT_EQ(std::string(small, 3), "ab-") << "only the buffer's room is written";
    TxBlockRef into = TxNewBlock(&fEngine.memory, 4, 0, 4, false);
    fBlocks.push_back(into);
    EXPECT_EQ(TxUnpackBlock(r.Get(), into), 2);
    EXPECT_EQ(TxGetBlockCount(into), 1) << "two bytes round up to one 4-byte element";
    EXPECT_EQ(TxUnpackBlock(r.Get(), into), 0) << "the end is no run";
}

// Hostile streams: nothing reads past the bytes given, and a malformed
// token marks the stream damaged.
TEST_F(TxNumberPackingTest, MalformedTokensNeverReadPastTheData) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a run longer than the data", {0x00, 'F', 'F', ',', 'a'}},
        {"a run length without its comma", {0x00, '3', 'a', 'b', 'c'}},
        {"a run with no length", {0x00, ',', 'a'}},
        {"a huge run length", {0x00, 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', ',', 'a'}},
        {"a repeat run without its count", {0x02, '1', 0xC2}},
    };
    for (const Case& c : cases) {
        TxUnpackScope r(Block(c.bytes));
        char buffer[4];
        // Starts at -1 so that a length left unset fails the check for 0.
        int32_t length = -1;
        // In the last case this takes the 1 and brings the reader to the C2 that lacks its count.
        TxUnpackNumber(r.Get());
        EXPECT_EQ(TxUnpackBytes(r.Get(), buffer, 4), 0) << c.what;
        TxPeekBytes(r.Get(), &length);
        EXPECT_EQ(length, 0) << c.what;
        for (int i = 0; i < 3; ++i) TxUnpackNumber(r.Get());
        EXPECT_GE(r->room, 0) << c.what;
        TxGetUnpackedSize(r.Get());
        // Looked at only after all the calls, so the test does not fix which of them notices the
        // damage.
        EXPECT_TRUE(r->damaged) << c.what;
    }
}

}  // namespace
