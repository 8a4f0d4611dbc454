// The engine file: what a document saves to, that it reads back the same,
// and that no bytes make the reader crash, read past its data or succeed
// on a damaged file.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TxEdit.h"
#include "TxFileFormatFixture.h"
#include "TxFormat.h"
#include "TxLinks.h"
#include "TxNamedStyles.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxStyleInfo.h"

namespace {

// Takes ints so that values above 0x7F need no casts, and appends byte by byte so that a 0 in the
// list stays in the string.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += char(b);
    return out;
}

// The data of both the header item and the end item. With 20 header characters and these 6 bytes
// each of the two is 26 long, which is the 26 used for slicing throughout these tests.
const std::string kSignatureData = Bytes({0x01, 0x37, 0x37, 0x41, 0x41, 0x03});

// The item list of a new, empty document, written out from the format: the
// header, keys 0 to 12 without 2 (an empty block has no text run) and 3 (no
// line records), 15, 19, both link lists (their end markers) and the end.
TEST_F(TxFileFormatTest, ANewEmptyDocumentSavesToTheItemsOfTheFormat) {
    const std::string bytes = Save(fDoc);
    // Must hold before the slices below: with fewer than 26 bytes the subtraction would wrap
    // around and substr would throw.
    ASSERT_GE(bytes.size(), 26u);
    // Key FFFF is -1, length 00000006 counts the signature bytes, and 00020001 is the value.
    EXPECT_EQ(bytes.substr(0, 26), "FFFF0000000600020001" + kSignatureData);
    EXPECT_EQ(bytes.substr(bytes.size() - 26), "FFFE0000000600020001" + kSignatureData);

    struct Expected {
        int32_t key;
        int32_t value;
        const char* data;  // hexadecimal, or null where the records' contents are checked elsewhere
    } expected[] = {
        {-1, 0x00020001, "01 37 37 41 41 03"},
        {0, 0, nullptr},
        {1, 1, nullptr},
        {4, 2, "02 30 81 02 32 01 30 03"},  // runs (0, 0) and the terminator (2, 0)
        {5, 2, "02 30 81 02 32 01 30 03"},
        {6, 1, nullptr},
        {7, 1, nullptr},
        {8, 1, nullptr},
        {9, 2, "02 30 C2 07 03"},  // an empty shape: the bounds and one rectangle, all 0
        {10, 2, "02 30 C2 07 03"},
        {11, 2, "02 30 C2 07 03"},
        {12, 1, "02 30 C2 04 81 82 82 81 03"},  // the caret at 0
        {15, 0, nullptr},
        {19, 0, nullptr},
        {296, 1, "02 32 82 01 30 C1 03 82 03"},  // the end marker at 2 with no name
        {297, 1, "02 32 82 01 30 C1 03 82 03"},
        {-2, 0x00020001, "01 37 37 41 41 03"},
    };
    const std::vector<TxTestItem> items = Items(bytes);
    // Fatal on a mismatch, because the loop uses the index of items for expected as well.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].key, expected[i].key) << i;
        EXPECT_EQ(items[i].value, expected[i].value) << "key " << items[i].key;
        if (expected[i].data != nullptr) {
            EXPECT_EQ(Hex(items[i].data), expected[i].data) << "key " << items[i].key;
        }
        // Checked for the rows without listed data too: the packed data of an item closes with
        // 0x03.
        EXPECT_EQ(items[i].data.back(), 0x03) << "key " << items[i].key;
    }
    // The document record starts with the format version and the normal
    // text form; a file of only the header and end items reads cleanly.
    EXPECT_EQ(Hex(items[1].data.substr(0, 10)), "02 32 30 30 30 31 02 31 30 31");
    EXPECT_EQ(Read(NewDocument(), bytes.substr(0, 26) + bytes.substr(bytes.size() - 26)), 0);
}

// A document with the formatting a script carries.
void BuildScript(TxDocRef doc, const std::string& text) {
    // The fixed ranges below reach up to offset 45, so the text has to be longer than that.
    TxInsertText(doc, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk, 0, 0);
    // Both structures start zeroed and have one entry set, so the call names bold and no other
    // attribute. The hidden pair further down works the same way.
    TxStyleInfo style{}, mask{};
    style.attributes[kTxAttrBold] = 1;
    mask.attributes[kTxAttrBold] = 1;
    TxRange heading{0, 16};
    TxSetStyleInfo(doc, &heading, style, mask, 0);
    TxStyleInfo hidden{}, hiddenMask{};
    hidden.attributes[kTxAttrHidden] = 1;
    hiddenMask.attributes[kTxAttrHidden] = 1;
    TxRange note{32, 44};
    TxSetStyleInfo(doc, &note, hidden, hiddenMask, 0);
    TxSetTextColor(doc, 200, 10, 10, &heading, 0);
    TxRange action{17, 31};
    // Two calls on one range, which must add up to two tabs; the round-trip test counts them at
    // offset 20.
    TxSetTab(doc, &action, {1, 0, 72, 0}, 0);
    TxSetTab(doc, &action, {3, '.', 200, 0}, 0);
    TxRange link{0, 4};
    TxNewLinkSource(doc, &link, "scene", nullptr, 0, 0, 0, 0);
    TxRange target{17, 21};
    // Eighty characters are more than the inline name field holds, so the name takes the path for
    // long names. The temporary string lives until the call returns.
    TxNewLinkTarget(doc, &target, std::string(80, 'n').c_str(), nullptr, 0, 0);
    // A copy of record 0 with one attribute changed; record 0 itself stays as it is. The paragraph
    // record below is treated likewise.
    TxStyleInfo dialogue = TxGetStyleRecord(doc, 0);
    dialogue.attributes[kTxAttrItalic] = 1;
    TxParInfo centred = TxGetParRecord(doc, 0);
    centred.justification = 2;
    centred.leftIndent = 144;
    TxFontInfo font = TxGetFontRecord(doc, 0);
    const int32_t sheet = TxDefineStyleSheet(doc, "Dialogue", &dialogue, font, &centred);
    // Runs to the end of whatever text was passed in, so in a long text the style sheet covers
    // nearly everything.
    TxRange line{45, int32_t(text.size())};
    TxApplyStyleSheet(doc, &line, sheet, 0);
}

// The returns stand at 16, 31 and 45, so the paragraphs start at 0, 17, 32 and 46. The ranges in
// BuildScript and the lookups at 18, 20 and 35 count on these offsets; a change to the wording
// moves them.
const std::string kScript = "INT. HOUSE - DAY\rJohn walks in.\rA hidden note\rHello there.";

TEST_F(TxFileFormatTest, SaveReadSaveGivesTheSameBytes) {
    BuildScript(fDoc, kScript);
    TxCheckRuns(fDoc);
    const std::string first = Save(fDoc);
    TxDocRef copy = NewDocument();
    // Fatal, since the comparisons below mean nothing for a document that was not read.
    ASSERT_EQ(Read(copy, first), 0);
    TxCheckRuns(copy);
    EXPECT_EQ(Text(copy), kScript);
    EXPECT_EQ(TxGetTextLength(copy), int32_t(kScript.size()));
    // Anything the reader loses or alters among the saved data shows up here. Data that the save
    // itself left out would not, which is why single properties are looked up afterwards.
    EXPECT_EQ(Save(copy), first);

    char name[100] = {};
    // Offset 18 lies inside the target's range of 17 to 21, and the buffer of 100 has room for the
    // 80 characters and the terminating zero.
    EXPECT_TRUE(TxGetLinkTargetName(copy, 18, name, int32_t(sizeof name)));
    EXPECT_EQ(std::string(name), std::string(80, 'n')) << "a name longer than the inline field";
    // Offset 35 lies in the hidden range of 32 to 44.
    EXPECT_EQ(TxGetStyleRecord(copy, TxStyleIndexAt(copy, 35)).attributes[kTxAttrHidden], 1);
    EXPECT_EQ(TxGetParInfoAt(copy, 20).tabCount, 2);
    EXPECT_EQ(TxFindStyleSheet(copy, "Dialogue"), 1);
}

// Without a procedure of the caller's, each handler's own file procedures
// write to and read from a real file.
TEST_F(TxFileFormatTest, ADocumentSavesToAFileAndReadsBackFromIt) {
    BuildScript(fDoc, kScript);
    // A writable array, because mkstemp replaces the X characters in place.
    char path[] = "/tmp/txfileformatXXXXXX";
    const int handle = mkstemp(path);
    ASSERT_GE(handle, 0);
    // Removes the name at once; the file itself lives on through the open handle and disappears
    // when that is closed, also when an assertion ends the test early.
    unlink(path);
    TxBlockRef store = TxNewFileStore(&fEngine.memory, handle);
    int32_t position = 0;
    ASSERT_EQ(TxSaveDocument(fDoc, &position, nullptr, 0, nullptr, store, 0), 0);
    ASSERT_EQ(TxSaveDocumentEnd(fDoc, &position, nullptr, store), 0);
    EXPECT_EQ(TxVerifyFileHeader(store, nullptr, 0), 0);
    TxDocRef copy = NewDocument();
    // After the save the position stands behind the end item, so it has to go back to 0 before
    // reading.
    position = 0;
    EXPECT_EQ(TxReadDocument(copy, &position, nullptr, 0, nullptr, store), 0);
    EXPECT_EQ(Text(copy), kScript);
    // Both documents are saved into memory here, so this comparison does not touch the file.
    EXPECT_EQ(Save(copy), Save(fDoc));
    // The store refers to the handle, so it goes first; the test closes the handle itself.
    TxDisposeBlock(store);
    close(handle);
}

TEST_F(TxFileFormatTest, ALongTextKeepsItsBlocksAndReadsBackTheSame) {
    std::string text;
    for (int i = 0; text.size() < 20000; ++i) text += "Line " + std::to_string(i) + " of a long scene.\r";
    BuildScript(fDoc, text);
    // Makes sure that the text really spans several blocks, without which the test would say
    // nothing about block boundaries.
    ASSERT_GT(TxGetTextBlockCount(fDoc), 2);
    const std::string first = Save(fDoc);
    TxDocRef copy = NewDocument();
    ASSERT_EQ(Read(copy, first), 0);
    // Compared separately, because the joined text would look the same if the blocks were split at
    // other places.
    EXPECT_EQ(TxGetTextBlockCount(copy), TxGetTextBlockCount(fDoc));
    EXPECT_EQ(Text(copy), text);
    EXPECT_EQ(Save(copy), first);
}

// Every shorter prefix of a file is a damaged file: it never reads as a
// success, and the document stays consistent.
TEST_F(TxFileFormatTest, ATruncatedFileNeverReadsAsSuccess) {
    BuildScript(fDoc, kScript);
    const std::string bytes = Save(fDoc);
    // Stops one short of the full size, as the whole file is the one prefix that must succeed. A
    // cut just before the end item leaves nothing but complete items and still has to fail.
    for (size_t length = 0; length < bytes.size(); ++length) {
        // A fresh document for each length, so nothing left by one failed read reaches the next.
        // It is disposed in the loop; NewDocument would keep them all until TearDown.
        TxDocRef doc = TxNewEmptyDocument(&fEngine.globals);
        const int32_t code = Read(doc, bytes.substr(0, length));
        EXPECT_TRUE(code == kTxFileIOFailed || code == kTxFileBadFormat) << length << ": " << code;
        EXPECT_NO_THROW(TxCheckRuns(doc)) << length;
        TxDisposeDocument(doc);
    }
}

TEST_F(TxFileFormatTest, DamagedFilesFailWithTheFormatsCodes) {
    const std::string good = Save(fDoc);
    // The valid frame for the cases below: a damaged or handmade item goes between the two, so a
    // failure comes from that item and not from a wrong start or end.
    const std::string header = good.substr(0, 26), end = good.substr(good.size() - 26);
    // Builds an item of key 1 with the number of blocks as its value. Each block is its start, its
    // end and twenty zeros, 22 numbers in all.
    auto blocks = [&](std::vector<std::pair<int32_t, int32_t>> ranges) {
        return Item(1, int32_t(ranges.size()), [ranges](TxPacker* p) {
            for (auto [start, stop] : ranges) {
                TxPackNumber(p, kTxPack32, start);
                TxPackNumber(p, kTxPack32, stop);
                for (int i = 0; i < 20; ++i) TxPackNumber(p, kTxPack32, 0);
            }
        });
    };
    // Builds a text item, whose value is the offset at which its characters start.
    auto text = [&](int32_t start, const std::string& chars) {
        return Item(2, start, [chars](TxPacker* p) { TxPackBytes(p, chars.data(), int32_t(chars.size())); });
    };
    std::string badSignature = good;
    // Index 22 is the third data byte of the header item, behind its 20 header characters.
    badSignature[22] = '8';
    std::string badHex = good;
    // The second item starts at 26 with four key digits, so index 30 is the first digit of its
    // length.
    badHex[30] = 'g';
    std::string longItem = good;
    // The search from 26 meets the key of the document item, 0000, at once; the eight digits
    // behind it are the length. They become the largest 32-bit signed value, far past the end of
    // the data.
    longItem.replace(good.find("0000", 26) + 4, 8, "7FFFFFFF");
    // The last row writes its item by hand: key 0128 is 296 and length 11 is 17, which matches the
    // 17 bytes given. The item as a whole is therefore cut correctly, and the error has to be
    // found in its contents.
    struct Case {
        const char* what;
        std::string bytes;
        int32_t code;
    } cases[] = {
        {"an empty store", "", kTxFileIOFailed},
        {"another signature", badSignature, kTxFileBadFormat},
        {"a first item other than the document",
         Item(kTxKeyParRuns, 0, [](TxPacker* p) { TxPackNumber(p, kTxPack32, 0); }) + end,
         kTxFileBadFormat},
        {"a header with a non-digit", badHex, kTxFileBadFormat},
        {"a length past the end of the data", longItem, kTxFileIOFailed},
        {"no end item", good.substr(0, good.size() - 26), kTxFileIOFailed},
        {"a newer version", header + Item(0, 0, [](TxPacker* p) { TxPackNumber(p, kTxPack32, 0x00030000); }) + end,
         kTxFileBadFormat},
        {"a gap between blocks", header + blocks({{0, 3}, {5, 8}}) + end, kTxFileBadFormat},
        {"a block over the largest size", header + blocks({{0, 70000}}) + end, kTxFileBadFormat},
        {"text past its block", header + blocks({{0, 3}}) + text(0, "abcd") + end, kTxFileBadFormat},
        {"text short of its block", header + blocks({{0, 3}}) + text(0, "ab") + end, kTxFileBadFormat},
        {"text after a gap", header + text(0, "ab") + text(5, "cd") + end, kTxFileBadFormat},
        {"a count larger than the data",
         header + Item(4, 0x7FFFFFFF, [](TxPacker* p) { TxPackNumber(p, kTxPack32, 0); }) + end, kTxFileBadFormat},
        {"a run of a name longer than its data",
         header + std::string("01280000001100000001") +
             Bytes({0x02, 0x30, 0x82, 0x01, 0x30, 0xC1, 0x03, 0x02, 0x31, 0x30, 0x00, 0x46, 0x46, 0x2C, 0x61, 0x62,
                    0x03}) +
             end,
         kTxFileBadFormat},
    };
    for (const Case& c : cases) {
        // Each case gets its own document, which must still pass the run check after the failed
        // read.
        TxDocRef doc = TxNewEmptyDocument(&fEngine.globals);
        EXPECT_EQ(Read(doc, c.bytes), c.code) << c.what;
        EXPECT_NO_THROW(TxCheckRuns(doc)) << c.what;
        TxDisposeDocument(doc);
    }
    // Text in blocks given by the text items alone reads.
    TxDocRef doc = NewDocument();
    // The second text starts at 2, exactly where the two characters of the first end. The failing
    // row above starts it at 5 instead.
    EXPECT_EQ(Read(doc, header + text(0, "ab") + text(2, "cd") + end), 0);
    EXPECT_EQ(Text(doc), "abcd");
    EXPECT_EQ(TxGetTextBlockCount(doc), 2);
}

TEST_F(TxFileFormatTest, ItemsWithoutAHandlerAndForeignSettingsArePassedOver) {
    BuildScript(fDoc, kScript);
    const std::string good = Save(fDoc);
    const size_t afterHeader = 26;
    // Item 18 goes directly behind the header, ahead of the document item, and the items after it
    // must read as before.
    const std::string withKey18 = good.substr(0, afterHeader) +
                                  Item(18, 0, [](TxPacker* p) { TxPackNumber(p, kTxPack32, 1); }) +
                                  good.substr(afterHeader);
    EXPECT_EQ(Read(NewDocument(), withKey18), 0);
    const std::vector<int16_t> noFilter = {0, 1, 2, 4, 5, 6, 7, 8, 12, 296, 297};
    EXPECT_EQ(Read(NewDocument(), withKey18, &noFilter), 0) << "without a filter the pass-over codes are dropped";

    // Changed after good was saved and before the new document is made, so the file carries the
    // old settings. The text must arrive all the same.
    fEngine.globals.specialChars[0] = 99;  // the file's settings now differ from the engine's
    TxDocRef doc = NewDocument();
    EXPECT_EQ(Read(doc, good), 0);
    EXPECT_EQ(Text(doc), kScript);
}

// A style record left out as not saved: the runs that carried it read back
// carrying record 0.
TEST_F(TxFileFormatTest, ARunOfARecordNotSavedReadsBackAsRecordZero) {
    BuildScript(fDoc, kScript);
    // The last record is chosen so that leaving it out does not move the index of another one.
    const int32_t last = TxCountStyleRecords(fDoc) - 1;
    int32_t offset = -1;
    // Takes the first run that carries the record; -1 remains if there is none, and the assertion
    // below then stops the test.
    for (const TxStyleRun& run : TxGetRuns(fDoc, TxRunKind::Style))
        if (run.index == last && offset < 0) offset = run.offset;
    ASSERT_GE(offset, 0);
    // Set directly in the document's own record, after the run was found and before the save that
    // has to leave the record out.
    TxLists::Style(TxLists::Of(fDoc).styles, last).styleFlags |= kTxStyleNotSaved;
    TxDocRef doc = NewDocument();
    ASSERT_EQ(Read(doc, Save(fDoc)), 0);
    // With 5 records, for example, last is 4 and the copy holds records 0 to 3, which makes 4.
    EXPECT_EQ(TxCountStyleRecords(doc), last);
    EXPECT_EQ(TxStyleIndexAt(doc, offset), 0);
    TxCheckRuns(doc);
}

// Files of older versions hold fewer numbers: version 0x10012 has no
// style-sheet entry at the end of a style record, version 9 no preferred x
// in a selection point. Each record still starts at its own numbers.
TEST_F(TxFileFormatTest, OlderVersionsReadWithoutTheFieldsTheyLack) {
    const std::string good = Save(fDoc);
    const std::string header = good.substr(0, 26), end = good.substr(good.size() - 26);
    // Just the two leading numbers of a document record: the version, which tells the reader how
    // many numbers the later records have, and 0x101, the text form that a new document saves.
    auto document = [&](int32_t version) {
        return Item(0, 0, [version](TxPacker* p) {
            TxPackNumber(p, kTxPack32, version);
            TxPackNumber(p, kTxPack32, 0x101);
        });
    };
    // A style record of version 0x10012: 7 + 2 + 8 + 11 + 1 + 1 + 1 + 8 + 32 + 1 + 4 numbers.
    auto style = [](TxPacker* p, int32_t pointSize) {
        // The loops group the numbers by how they are packed and not by field, but come to the
        // same 76: 7 + 2 + 8 + 1 + 1 + 9 + 11 + 32 + 1 + 1 + 3.
        for (int i = 0; i < 7; ++i) TxPackNumber(p, kTxPack16, 0);
        for (int i = 0; i < 2; ++i) TxPackNumber(p, kTxPack32, 0);
        for (int i = 0; i < 8; ++i) TxPackNumber(p, kTxPack16, 0);
        TxPackNumber(p, kTxPack32, 0);  // character width
        TxPackNumber(p, kTxPack32, pointSize);
        for (int i = 0; i < 9; ++i) TxPackNumber(p, kTxPack32, 0);
        for (int i = 0; i < 11; ++i) TxPackNumber(p, kTxPack32, 0);
        for (int i = 0; i < 32; ++i) TxPackNumber(p, kTxPack16, 0);
        TxPackNumber(p, kTxPack32, 0);
        TxPackNumber(p, kTxPack32, 0);
        for (int i = 0; i < 3; ++i) TxPackNumber(p, kTxPack16, 0);
    };
    const std::string styles = Item(6, 2, [&](TxPacker* p) {
        // One number stands ahead of the records, so the item holds 1 + 2 * 76 = 153 numbers.
        TxPackNumber(p, kTxPack16, 0);
        // Point sizes are scaled by 65536, so 12 points are stored as 786432. The two sizes differ
        // so that the records can be told apart.
        style(p, 12 * 65536);
        style(p, 14 * 65536);
    });
    TxDocRef doc = NewDocument();
    ASSERT_EQ(Read(doc, header + document(0x10012) + styles + end), 0);
    ASSERT_EQ(TxCountStyleRecords(doc), 2);
    EXPECT_EQ(TxGetStyleRecord(doc, 0).pointSize, 12 * 65536);
    // The point size is the 19th number of a record, with zeros around it. A reader that took one
    // number too many for the first record would find a zero here.
    EXPECT_EQ(TxGetStyleRecord(doc, 1).pointSize, 14 * 65536) << "the second record starts at its own numbers";
    EXPECT_EQ(TxGetStyleRecord(doc, 1).styleSheetEntry, 0);

    // Two selection points of version 9: eight numbers each.
    const std::string text = Item(2, 0, [](TxPacker* p) { TxPackBytes(p, "abcdefgh", 8); });
    const std::string selection = Item(12, 2, [](TxPacker* p) {
        // Per point 1 + 4 + 1 + 1 + 1 numbers, the eight of this version. One number too many for
        // the first point would spoil the offset of the second.
        for (int32_t offset : {2, 6}) {
            TxPackNumber(p, kTxPack32, offset);
            for (int i = 0; i < 4; ++i) TxPackNumber(p, kTxPack32, 0);
            TxPackNumber(p, kTxPack16, 0);
            TxPackNumber(p, kTxPack32, 11);  // caret x
            TxPackNumber(p, kTxPack16, 0);
        }
    });
    doc = NewDocument();
    ASSERT_EQ(Read(doc, header + document(9) + text + selection + end), 0);
    EXPECT_EQ(TxGetSelectionRange(doc), (TxRange{2, 6}));
}

// A failing store fails the save, also when the key list has no error
// filter: only the codes that report something passed over may be dropped.
uint16_t FailingWriter(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference) {
    // Lets the first items through and refuses transfers that start beyond position 100, so the
    // failure comes in the middle of a save. Other calls go on to the memory procedure.
    if (*position > 100 && verb == kTxIOTransfer) return kTxIOFailed;
    return TxMemoryWriteProc(data, verb, position, length, reference);
}

TEST_F(TxFileFormatTest, ASaveIntoAFailingStoreFailsWithOrWithoutAFilter) {
    BuildScript(fDoc, kScript);
    // The two lists differ in key 22 alone; its presence is what makes the first one a list with
    // an error filter.
    const std::vector<int16_t> withFilter = {0, 1, 2, 4, 5, 6, 7, 8, 22};
    const std::vector<int16_t> withoutFilter = {0, 1, 2, 4, 5, 6, 7, 8};
    // The cast gives the null pointer the same type as the other two, which the braced list needs
    // to deduce its element type. Null stands for a save without a key list.
    for (const std::vector<int16_t>* keys : {&withFilter, &withoutFilter, (const std::vector<int16_t>*)nullptr}) {
        TxBlockRef store = TxNewBlock(&fEngine.memory, 1, 0, 256, false);
        int32_t position = 0;
        EXPECT_EQ(TxSaveDocument(fDoc, &position, keys ? keys->data() : nullptr, keys ? int32_t(keys->size()) : 0,
                                 &FailingWriter, store, 0),
                  kTxFileIOFailed);
        TxDisposeBlock(store);
    }
}

TEST_F(TxFileFormatTest, WritingOneItemAndVerifyingAHeader) {
    TxBlockRef store = TxNewBlock(&fEngine.memory, 1, 0, 64, false);
    int32_t position = 0;
    EXPECT_EQ(TxWriteKeyedData(fDoc, 7, "x", 0, 0, &TxMemoryWriteProc, &TxMemoryWriteProc, &position, store), 0);
    EXPECT_EQ(TxGetBlockByteSize(store), 0) << "length 0 writes nothing";
    // Key 20 is 0014 in hexadecimal and the value -1 becomes FFFFFFFF; with the two data bytes
    // that makes the 22 characters compared below.
    EXPECT_EQ(TxWriteKeyedData(fDoc, 20, "ab", 2, -1, &TxMemoryWriteProc, &TxMemoryWriteProc, &position, store), 0);
    {
        TxBlockLock lock(store);
        EXPECT_EQ(std::string(lock.As<char>(), 22), "0014" "00000002" "FFFFFFFF" "ab");
    }
    TxDisposeBlock(store);

    const std::string bytes = Save(fDoc);
    TxBlockRef file = TxNewBlockFromData(&fEngine.memory, bytes.data(), 1, int32_t(bytes.size()));
    EXPECT_EQ(TxVerifyFileHeader(file, &TxMemoryReadProc, 0), 0);
    // At 26 stands the document item with key 0, not a header, so the check must refuse it.
    EXPECT_EQ(TxVerifyFileHeader(file, &TxMemoryReadProc, 26), kTxFileBadFormat);
    TxDisposeBlock(file);
}

// The program's kTxKeyNotify handler hears every record read, in the order the
// records are completed: fonts, styles, paragraphs, between the start and
// the end of the notifications.
std::vector<std::pair<int32_t, int32_t>> gNotified;
int32_t RecordNotifications(TxDocRef, int32_t, TxBlockRef verb, int32_t* index, void*, int32_t*) {
    // The notification code arrives in the block argument, hence the cast. The list is global
    // because a plain function pointer cannot carry a test's own state.
    gNotified.emplace_back(int32_t(verb), *index);
    return 1;
}
// A program item of a key of its own, written by its own handler.
int32_t WriteProgramItem(TxDocRef, int32_t, TxBlockRef out, int32_t*, void*, int32_t*) {
    // The size is set first, so that the pointer taken next leads into a block with room for both
    // bytes.
    TxSetBlockCount(out, 2);
    std::memcpy(TxGetElementPtr(out, 0, 0, false), "ok", 2);
    return 1;
}

TEST_F(TxFileFormatTest, TheProgramsHandlersWriteItemsAndHearTheRecordsRead) {
    BuildScript(fDoc, kScript);
    // The procedure in the first place is called while reading, the one in the second place while
    // saving. That is why the two handlers are registered in different positions.
    TxSetFileHandler(&fEngine.globals, kTxKeyNotify, &RecordNotifications, nullptr, nullptr, nullptr);
    TxSetFileHandler(&fEngine.globals, 30, nullptr, &WriteProgramItem, nullptr, nullptr);
    const std::string bytes = Save(fDoc);  // kTxFileForeignWriter is passed over
    bool found = false;
    // The two bytes must come out exactly as the handler wrote them, with no packing around them.
    for (const TxTestItem& item : Items(bytes)) found = found || (item.key == 30 && item.data == "ok");
    EXPECT_TRUE(found);
    // Emptied right before the read, so that the list holds the calls of this read alone.
    gNotified.clear();
    TxDocRef doc = NewDocument();
    ASSERT_EQ(Read(doc, bytes), 0);
    std::vector<std::pair<int32_t, int32_t>> expected = {{kTxReadNotifyStart, 0}};
    // The counts come from the document just read, so the expectation follows BuildScript if that
    // creates more or fewer records.
    for (int32_t i = 0; i < TxCountFontRecords(doc); ++i) expected.emplace_back(kTxReadNotifyFont, i);
    for (int32_t i = 0; i < TxCountStyleRecords(doc); ++i) expected.emplace_back(kTxReadNotifyStyle, i);
    for (int32_t i = 0; i < TxCountParRecords(doc); ++i) expected.emplace_back(kTxReadNotifyPar, i);
    expected.emplace_back(kTxReadNotifyEnd, 0);
    EXPECT_EQ(gNotified, expected);
}

TEST_F(TxFileFormatTest, TheHandlerTableKeepsItsKeysInOrder) {
    TxInitFileHandlers(&fEngine.globals);
    // Reads the table anew on each call, so later calls see the handlers added in between.
    auto keys = [&] {
        std::vector<int> out;
        for (int32_t i = 0; i < TxGetBlockCount(fEngine.globals.fileHandlers); ++i) {
            TxFileHandler h;
            TxGetElement(fEngine.globals.fileHandlers, i, &h);
            out.push_back(h.key);
        }
        return out;
    };
    EXPECT_EQ(keys(), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23,
                                        25, 26, 296, 297}));
    TxSetFileHandler(&fEngine.globals, 24, nullptr, nullptr, nullptr, nullptr);
    TxSetFileHandler(&fEngine.globals, -3, nullptr, nullptr, nullptr, nullptr);
    // Key 23 stands at index 21 and 25 followed at 22, so 24 belongs at 22. The call with -3 must
    // not put an entry in front, which would push 24 to index 23.
    EXPECT_EQ(keys()[22], 24);
    EXPECT_EQ(TxRemoveFileHandler(&fEngine.globals, 24), 0);
    // The first removal took the entry out, so the second finds nothing and has to say so.
    EXPECT_EQ(TxRemoveFileHandler(&fEngine.globals, 24), kTxFileNoHandler);
}

}  // namespace
