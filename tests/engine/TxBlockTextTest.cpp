/*
 * Checks how a block's characters travel between memory and a store of bytes: loading on first
 * use, decoding what was stored, and encoding it again. The fixture drops the text of blocks and
 * keeps only their source positions, so a later lookup has to go through the document's load
 * procedure. That procedure and its store are set together, after the blocks exist. The store
 * belongs to the fixture, which disposes of it at the end. Failures are caught as codes, so a test
 * can look at the block afterwards.
 */
#include "TxBlockText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QMTestSupport.h"
#include "TxBlockFixture.h"
#include "TxFailure.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

// A store of bytes: the reference block holds them. The procedure moves at
// most what is there, as a memory store does, and counts its calls.
int gReads = 0;

// A short read is still a success here: the result is 0 and only the reduced length tells the
// caller. With 5 bytes in the store, a request for 10 at position 0 moves 5 and sets the length to
// 5. A position past the end gives a count of 0 through the outer max.
uint16_t ReadStore(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef store) {
    ++gReads;
    if (verb != kTxIOTransfer) return kTxIOFailed;
    int32_t size = TxGetBlockCount(store);
    int32_t count = std::max(0, std::min(*length, size - *position));
    TxBlockLock lock(store);
    std::memcpy(data, lock.As<uint8_t>() + *position, size_t(count));
    *position += count;
    *length = count;
    return 0;
}

// Moves nothing and leaves position and length as they were, so the error code is the only sign of
// failure.
uint16_t FailingStore(void*, uint16_t, int32_t*, int32_t*, TxBlockRef) { return kTxIOFailed; }

// Every character of a run becomes an "x" unit: a style's own
// conversion procedure.
int32_t EncodeAsX(const uint8_t*, int32_t count, uint8_t* out) {
    // Without an output buffer nothing is written and no bytes are claimed.
    if (out == nullptr) return 0;
    for (int32_t i = 0; i < count; ++i) {
        out[2 * i] = 'x';
        out[2 * i + 1] = 0;
    }
    return 2 * count;
}

class TxBlockTextTest : public TxBlockTest {
protected:
    ~TxBlockTextTest() override { TxDisposeBlockIfAny(fStore); }

    // Blocks over the given pieces with their text dropped, each reading
    // from where its characters lie in the store.
    void SetUnloaded(const std::vector<std::string>& pieces, const std::string& store) {
        // Positions add up from the piece lengths, one byte per character: "INT. " and "HOUSE" get
        // 0 and 5. The store is passed separately so that it can be shorter or longer than the
        // blocks. The old fStore is overwritten, so a test that calls this twice must dispose of
        // the first store itself.
        SetBlocks(pieces);
        int32_t position = 0;
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) {
            TxTextBlock block = TxGetTextBlock(fDoc, i);
            TxDisposeBlock(block.text);
            block.text = 0;
            block.sourcePosition = position;
            position += block.end - block.start;
            TxSetTextBlock(fDoc, i, block);
        }
        fStore = TxNewBlockFromData(&fEngine.memory, store.data(), 1, int32_t(store.size()));
    }

    // Replaces the bytes under a block without touching its start and end, so the byte count may
    // differ from the character count, as it does for sixteen-bit text. The copy is skipped for an
    // empty vector, whose data pointer may be null.
    void SetStoredText(int32_t index, const std::vector<uint8_t>& bytes) {
        TxTextBlock block = TxGetTextBlock(fDoc, index);
        TxSetBlockCount(block.text, int32_t(bytes.size()));
        if (!bytes.empty()) std::memcpy(TxGetElementPtr(block.text, 0, 0, false), bytes.data(), bytes.size());
    }

    std::string Encoded(int32_t index) {
        TxBlockRef stored = TxEncodeBlockText(fDoc, index);
        std::string out;
        {
            // The inner scope ends the lock before the block is disposed of.
            TxBlockLock lock(stored);
            out.assign(lock.As<char>(), size_t(TxGetBlockCount(stored)));
        }
        TxDisposeBlock(stored);
        return qmtest::ToHex(out);
    }

    // Asks for the block by its first character with loading requested, and answers the failure
    // code, or 0 when nothing failed.
    int32_t Load(int32_t index) {
        return TxCatchFailure(&fEngine.memory, [&] { TxFindTextBlock(fDoc, TxGetTextBlock(fDoc, index).start, TxBlockFetch::Load); });
    }

    TxBlockRef fStore = 0;
};

TEST_F(TxBlockTextTest, UnloadedBlocksReadTheirTextFromTheSourceWhenUsed) {
    SetUnloaded({"INT. ", "HOUSE"}, "INT. HOUSE");
    TxSetTextLoadProc(fDoc, &ReadStore, fStore);
    gReads = 0;

    TxBlockRef locked = 0;
    int32_t count = 0;
    // Position 7 is two characters into the second block, which covers 5 to 10, so three
    // characters remain from there: "USE".
    const uint8_t* at = TxLocateText(fDoc, 7, &locked, &count);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(at), size_t(count)), "USE");
    TxUnlockBlock(locked);
    EXPECT_EQ(BlockText(1), "HOUSE");
    EXPECT_EQ(TxGetBlockId(TxGetTextBlock(fDoc, 1).text), DocId());
    EXPECT_EQ(TxGetTextBlock(fDoc, 0).text, 0u) << "only the block used is loaded";

    EXPECT_EQ(Load(1), 0);
    EXPECT_EQ(gReads, 1) << "a loaded block is not read again";
}

TEST_F(TxBlockTextTest, WithoutATextSourceNothingIsRead) {
    // Two incomplete sources are tried: no procedure at all, then a procedure with store 0. Both
    // loads succeed with the text still absent, and the read count proves the procedure was not
    // called.
    SetUnloaded({"abc"}, "abc");
    gReads = 0;
    EXPECT_EQ(Load(0), 0);
    EXPECT_EQ(TxGetTextBlock(fDoc, 0).text, 0u);
    TxSetTextLoadProc(fDoc, &ReadStore, 0);
    EXPECT_FALSE(TxHasTextSource(fDoc)) << "a procedure without a store is no source";
    EXPECT_EQ(Load(0), 0);
    EXPECT_EQ(gReads, 0);
}

TEST_F(TxBlockTextTest, AFailedOrShortReadLeavesTheBlockUnloadedAndFails) {
    struct Case {
        const char* what;
        TxIOProc proc;
        std::string store;
    } cases[] = {
        {"the procedure answers an error", &FailingStore, "0123456789"},
        {"the store ends inside the block", &ReadStore, "01234"},
    };
    for (const Case& c : cases) {
        SetUnloaded({"0123456789"}, c.store);
        TxSetTextLoadProc(fDoc, c.proc, fStore);
        EXPECT_EQ(Load(0), kTxErrTextLoad) << c.what;
        EXPECT_EQ(TxGetTextBlock(fDoc, 0).text, 0u) << c.what;
        TxBlockRef locked = 0;
        int32_t code = TxCatchFailure(&fEngine.memory, [&] { TxLocateText(fDoc, 0, &locked, nullptr); });
        EXPECT_EQ(code, kTxErrTextLoad) << c.what << ": no short text is ever handed out";
        EXPECT_EQ(locked, 0u);
        // The next round's SetUnloaded overwrites fStore, so this one goes first. Zeroing it keeps
        // the destructor from disposing of it again should the test stop here.
        TxDisposeBlock(fStore);
        fStore = 0;
    }
}

TEST_F(TxBlockTextTest, TheExtraCharacterIsLoadedWithTheBlock) {
    SetUnloaded({"abc"}, "abc\r");
    TxTextBlock block = TxGetTextBlock(fDoc, 0);
    // The block's range still covers three characters; the flag alone makes the load take the
    // fourth byte, the break.
    block.stateFlags |= kTxBlockExtraChar;
    TxSetTextBlock(fDoc, 0, block);
    TxSetTextLoadProc(fDoc, &ReadStore, fStore);
    EXPECT_EQ(Load(0), 0);
    EXPECT_EQ(BlockText(0), "abc\r");
}

// Stored 0x8E (Z with caron in the other code page's slot) maps through the
// table; 0x8F has no counterpart and becomes a printable '?' (never a control
// character).
TEST_F(TxBlockTextTest, TextFromAFileOfAnotherFormIsMappedThroughTheDocumentsTable) {
    uint8_t table[128] = {};
    // The table covers codes from 0x80 up, so stored 0x8E is looked up at 0x0E. The entry for 0x8F
    // stays zero, which stands for no counterpart.
    table[0x0E] = 0xE9;
    for (uint32_t form : {1u, kTxTextFormMemory}) {
        SetUnloaded({"a\x8E\x8F"}, "a\x8E\x8F");
        TxTextBlock block = TxGetTextBlock(fDoc, 0);
        block.textForm = form;
        TxSetTextBlock(fDoc, 0, block);
        TxSetTextLoadProc(fDoc, &ReadStore, fStore);
        TxSetHighCharMap(fDoc, table);
        EXPECT_EQ(Load(0), 0);
        std::string expected = form == kTxTextFormMemory ? "a\x8E\x8F" : "a\xE9?";
        EXPECT_EQ(BlockText(0), expected) << form;

        TxDisposeBlock(fStore);
        fStore = 0;
    }
}

// The stored form: a little-endian byte-order mark, then one Unicode unit
// per character; 0x80 is the euro sign U+20AC in the program's code page.
TEST_F(TxBlockTextTest, EncodingWritesUnitsAfterAByteOrderMarkAndLeavesTheTextAlone) {
    SetBlocks({"H\xE9\x80", ""});
    EXPECT_EQ(Encoded(0), "ff fe 48 00 e9 00 ac 20");
    EXPECT_EQ(BlockText(0), "H\xE9\x80");
    EXPECT_EQ(Encoded(1), "ff fe") << "an empty block";
}

TEST_F(TxBlockTextTest, EachRunIsEncodedByItsOwnStyle) {
    SetBlocks({"abcd"});
    // The run covers "b" and "c" only, so the plain conversion must resume at "d".
    Restyle(1, 3, [](TxStyleInfo& s) { s.procs[kTxStyleProcEncode] = TxRegisterProc(&EncodeAsX); });
    EXPECT_EQ(Encoded(0), "ff fe 61 00 78 00 78 00 64 00");
}

TEST_F(TxBlockTextTest, DecodingTurnsStoredUnitsBackIntoCharacters) {
    struct Case {
        const char* what;
        uint32_t attributes2;
        std::vector<uint8_t> stored;
        std::string text;
    } cases[] = {
        {"little-endian", kTxAttr2SixteenBitText, {0xFF, 0xFE, 'H', 0, 0xE9, 0, 0xAC, 0x20}, "H\xE9\x80"},
        {"big-endian", kTxAttr2SixteenBitText, {0xFE, 0xFF, 0, 'H', 0x20, 0xAC}, "H\x80"},
        {"a unit the code page lacks", kTxAttr2SixteenBitText, {0xFF, 0xFE, 0x3A, 0x04}, "?"},
        {"only a mark", kTxAttr2SixteenBitText, {0xFF, 0xFE}, ""},
        {"no mark: plain text stays", kTxAttr2SixteenBitText, {'a', 'b'}, "ab"},
        {"a document of 8-bit text is never converted", 0, {0xFF, 0xFE, 'H', 0}, std::string("\xFF\xFEH\0", 4)},
    };
    for (const Case& c : cases) {
        // The block is first made as long as the expected text, so its character range fits the
        // decoded result. The little-endian case has 3 characters in the range over 8 stored
        // bytes.
        SetBlocks({std::string(c.text.size(), 'x')});
        TxSetAttributes2(fDoc, c.attributes2);
        SetStoredText(0, c.stored);
        TxDecodeBlockText(fDoc, 0);
        EXPECT_EQ(BlockText(0), c.text) << c.what;
    }
}

TEST_F(TxBlockTextTest, StoredSixteenBitTextLoadsAsCharacters) {
    std::string text = "FADE IN:\r\x80";
    SetBlocks({text});
    // Encoding needs the characters in memory, so it comes before SetUnloaded drops them. The
    // empty store made there is then replaced by the encoded block, which fStore owns from that
    // point. The 10 characters are stored as 22 bytes: the mark and 10 units.
    TxBlockRef stored = TxEncodeBlockText(fDoc, 0);
    SetUnloaded({text}, "");
    TxDisposeBlock(fStore);
    fStore = stored;
    TxSetAttributes2(fDoc, kTxAttr2SixteenBitText);
    TxSetTextLoadProc(fDoc, &ReadStore, fStore);
    EXPECT_EQ(Load(0), 0);
    EXPECT_EQ(BlockText(0), text);
}

}  // namespace
