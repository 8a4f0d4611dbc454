// Embedded objects: making references, putting them into the text, clicks,
// and saving and reading them as kTxKeyEmbed items.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TxDocumentRecord_p.h"
#include "TxEdit.h"
#include "TxEmbed.h"
#include "TxFileFormatFixture.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxStyleInfo.h"

namespace {

// Hands back a copy of the block's first element. A copy taken before an insertion keeps the old
// use count, so the tests call this again after each step they check.
TxEmbedRef EmbedRefOf(TxBlockRef ref) {
    TxEmbedRef r;
    TxGetElement(ref, 0, &r);
    return r;
}

// Reference 0 yields an empty string, so two objects that both lack a data block compare as equal.
// The string is built before the lock's destructor runs, and it stays usable after the block is
// disposed.
std::string BlockBytes(TxBlockRef block) {
    if (block == 0) return {};
    TxBlockLock lock(block);
    return std::string(lock.As<char>(), size_t(TxGetBlockByteSize(block)));
}

TxStyleInfo StyleAt(TxDocRef document, int32_t offset) {
    return TxGetStyleRecord(document, TxStyleIndexAt(document, offset));
}

// A 4 x 3 bitmap of 8 bits per pixel (rows padded to 4 bytes) whose pixels
// differ from one another.
std::vector<uint8_t> MakeBitmap() {
    // Zero-initialising leaves the colour table reference at 0. The save test plants a real one
    // later.
    TxBitmapHeader h{};
    h.marker = 256;
    h.resolutionX = h.resolutionY = 72 << 16;
    // The rectangle order is top, left, bottom, right, so a height of 3 and a width of 4 give 0,
    // 0, 3, 4.
    h.rect = TxRect{0, 0, 3, 4};
    h.width = 4;
    h.height = 3;
    h.bitsPerPixel = 8;
    h.bytesPerRow = 4;
    h.colourCount = 4;
    // Four pixels of 8 bits fill a 4-byte row exactly, so no padding is added and three rows take
    // the 12 bytes after the header.
    std::vector<uint8_t> bytes(kTxBitmapHeaderBytes + 12);
    std::memcpy(bytes.data(), &h, sizeof h);
    // The values run from 3 to 11 * 17 + 3 = 190. They stay below 256 and never repeat, so a
    // swapped or shifted pixel shows up in a comparison.
    for (int i = 0; i < 12; ++i) bytes[size_t(kTxBitmapHeaderBytes + i)] = uint8_t(i * 17 + 3);
    return bytes;
}

void Append(std::vector<uint8_t>& out, const void* data, size_t size) {
    const auto* b = static_cast<const uint8_t*>(data);
    out.insert(out.end(), b, b + size);
}

// A picture-list item: type, flags, value, rectangle, size, data.
void AppendItem(std::vector<uint8_t>& out, int16_t type, uint16_t flags, int32_t value, TxRect rect,
                const std::string& data) {
    // The stored size counts the item's own header: 2 + 2 + 4 + 16 + 4 = 28 bytes. An item without
    // data therefore says 28, and one with 4 bytes of data says 32.
    const int32_t size = 28 + int32_t(data.size());
    Append(out, &type, 2);
    Append(out, &flags, 2);
    Append(out, &value, 4);
    Append(out, &rect, 16);
    Append(out, &size, 4);
    Append(out, data.data(), data.size());
}

// Fixture for the object tests. It builds references, saves whole documents through the three
// writing steps, and feeds single items straight to the reader, with styles prepared to receive
// what is read.
class TxEmbedTest : public TxFileFormatTest {
protected:
    void SetUp() override {
        TxFileFormatTest::SetUp();
        TxInitEmbeds(&fEngine.globals, nullptr, nullptr);
    }
    // Makes an unshared reference with a use count of 0. A test that never inserts it has to
    // dispose of it; the inserted ones are left to their document.
    TxBlockRef Box(int32_t width, int32_t height, int32_t descent = 0, uint32_t flags = 0, int32_t value = 0) {
        const TxRect rect{0, 0, height, width};
        return TxNewEmbedRef(&fEngine.memory, kTxEmbedBox, &rect, 1, flags, descent, value, TxEmbedSharing::Own);
    }
    // Puts the text at offset 0. The length comes from strlen, so text holding a zero byte would
    // be cut short there.
    void InsertText(TxDocRef document, const char* text) {
        TxInsertText(document, reinterpret_cast<const uint8_t*>(text), int32_t(std::strlen(text)), 0, kTxInsertBulk,
                     0, 0);
    }
    // Document items, the objects, then the end item.
    std::string SaveWithEmbeds(TxDocRef document) {
        // The store starts with no elements and is filled by the write procedure. The same
        // position variable passes through all three calls, so each step continues where the one
        // before it stopped.
        TxBlockRef store = TxNewBlock(&fEngine.memory, 1, 0, 256, false);
        int32_t position = 0;
        EXPECT_EQ(TxSaveDocument(document, &position, nullptr, 0, &TxMemoryWriteProc, store, 0), 0);
        EXPECT_EQ(TxSaveEmbedData(document, &TxMemoryWriteProc, nullptr, &position, store), 0);
        EXPECT_EQ(TxSaveDocumentEnd(document, &position, &TxMemoryWriteProc, store), 0);
        std::string bytes = BlockBytes(store);
        TxDisposeBlock(store);
        return bytes;
    }
    static int CountKey(const std::string& bytes, int32_t key) {
        int n = 0;
        for (const TxTestItem& item : Items(bytes)) n += item.key == key;
        return n;
    }
    // Runs the kTxKeyEmbed reader on hand-written item data, as a file of the
    // given format version would hand it over.
    int32_t ReadItem(TxDocRef document, const std::string& data, uint32_t fileVersion) {
        // The reader takes the item's layout from this field, so it must be set before the call.
        // It stays set on the document afterwards.
        TxDocLock(document)->formatVersion = fileVersion;
        TxBlockRef block = TxNewBlockFromData(&fEngine.memory, data.data(), 1, int32_t(data.size()));
        int32_t value = 0, length = int32_t(data.size());
        const int32_t code = TxCatchFailure(&fEngine.memory, [&] {
            TxEmbedFileHandler(document, kTxKeyEmbed, block, &value, nullptr, &length);
        });
        TxDisposeBlock(block);
        return code;
    }
    // A style record that stored the object identifier `id`.
    void AddStyleNaming(TxDocRef document, uint32_t id) {
        TxStyleInfo style = TxGetStyleRecord(document, 0);
        style.embedRef = id;
        style.embedSerial = int32_t(id);
        style.styleFlags |= kTxStyleEmbedObject;
        TxAddStyleRecord(document, document, style, 0);
    }
    // Returns the reference of the first style with this serial, or 0 if there is none. A style
    // that was never resolved would give back its bare identifier, so a nonzero result alone does
    // not prove that an object was read.
    TxBlockRef RefNaming(TxDocRef document, uint32_t serial) {
        for (int32_t i = 0; i < TxCountStyleRecords(document); ++i) {
            const TxStyleInfo s = TxGetStyleRecord(document, i);
            if (s.embedSerial == int32_t(serial)) return s.embedRef;
        }
        return 0;
    }
};

// A positive descent is a percentage of the height with 16 fraction bits: 0x150000 is 21, and 21%
// of 40 is 8.4, giving 8. 0x320000 is 50, and half of 3 is 1.5, which rounds up to 2. A negative
// descent is a plain distance, so -5 gives 5.
TEST_F(TxEmbedTest, NewReferenceTakesItsBoxDescentAndInsets) {
    struct Case {
        int32_t height, descent, expected;
    } cases[] = {{40, 0x150000, 8}, {40, 0, 0}, {40, -5, 5}, {10, 0x320000, 5}, {3, 0x320000, 2}};
    for (const Case& c : cases) {
        TxBlockRef ref = Box(30, c.height, c.descent);
        const TxEmbedRef r = EmbedRefOf(ref);
        EXPECT_EQ(r.descent, c.expected) << c.height << " " << c.descent;
        EXPECT_EQ(r.width, 30);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.version, 5);
        for (int16_t inset : r.insets) EXPECT_EQ(inset, 1);
        EXPECT_EQ(r.useCount, 0);
        TxDisposeEmbedRef(ref);
    }
    const TxRect rect{0, 0, 10, 10};
    // A shared reference starts with a use count of 1, where the unshared ones above start at 0.
    TxBlockRef shared =
        TxNewEmbedRef(&fEngine.memory, kTxEmbedRoundRect, &rect, 0, 0, 0, 7, TxEmbedSharing::Shared);
    EXPECT_EQ(EmbedRefOf(shared).useCount, 1);
    EXPECT_TRUE(EmbedRefOf(shared).typeFlags & kTxEmbedShared);
    EXPECT_EQ(EmbedRefOf(shared).dataSize, 16) << "a rounded rectangle made with corner 0 gets 16";
    TxDisposeEmbedRef(shared);
}

// The area inside the reference has 44 bytes, and the terminating zero needs one of them. 43
// characters therefore just fit, and 44 need a block of 45 bytes.
TEST_F(TxEmbedTest, TextOfFortyThreeCharactersStaysInPlaceLongerGoesIntoABlock) {
    const std::string fits(43, 'a'), tooLong(44, 'b');
    TxBlockRef a = TxNewEmbedRef(&fEngine.memory, kTxEmbedText, fits.c_str(), 0, 0, 0, 0, TxEmbedSharing::Own);
    TxBlockRef b = TxNewEmbedRef(&fEngine.memory, kTxEmbedText, tooLong.c_str(), 0, 0, 0, 0, TxEmbedSharing::Own);
    EXPECT_EQ(EmbedRefOf(a).data, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(EmbedRefOf(a).area)), fits);
    EXPECT_TRUE(EmbedRefOf(a).typeFlags & kTxEmbedTextLike);
    ASSERT_NE(EmbedRefOf(b).data, 0u);
    EXPECT_EQ(BlockBytes(EmbedRefOf(b).data), tooLong + '\0');
    // An empty area shows that the long text is not also kept, in part, inside the reference.
    EXPECT_EQ(EmbedRefOf(b).area[0], 0);
    TxDisposeEmbedRef(a);
    TxDisposeEmbedRef(b);
}

// The values 99, 55 and 3 differ so that each can be followed to its own field: the reference's
// value to embedKey, the insertion's value to embedRefValue, and the style index to the based-on
// attribute.
TEST_F(TxEmbedTest, InsertedObjectIsTwoCharactersWithItsOwnStyle) {
    InsertText(fDoc, "abcd");
    TxBlockRef ref = Box(20, 40, 0x150000, 0, 99);
    ASSERT_EQ(TxInsertEmbed(fDoc, ref, 2, 3, nullptr, 55, 0), 2);
    EXPECT_EQ(TxGetTextLength(fDoc), 6);
    const TxStyleInfo s = StyleAt(fDoc, 2);
    EXPECT_EQ(s.embedRef, ref);
    EXPECT_EQ(s.embedRefValue, 55);
    EXPECT_EQ(s.embedKey, 99);
    EXPECT_EQ(s.unitSizeMinusOne, 1);
    EXPECT_EQ(s.attributes[kTxAttrBasedOn], 3);
    EXPECT_EQ(s.styleFlags & kTxStyleEmbedObject, kTxStyleEmbedObject);
    // The box is 40 high and 21% of that, rounded, is 8. Below the baseline come 8 plus an inset
    // of 1, less the leading; above it come an inset of 1 plus the other 32, which makes 33.
    EXPECT_EQ(s.descent, 8 + 1 - s.leading);
    EXPECT_EQ(s.ascent, 1 + 40 - 8);
    // Both characters of the object, at 2 and 3, carry its style. Offset 4 is the old "c", pushed
    // right by two.
    EXPECT_EQ(StyleAt(fDoc, 3).embedRef, ref);
    EXPECT_EQ(StyleAt(fDoc, 4).embedRef, 0u) << "the text after the object keeps its own style";
    EXPECT_EQ(EmbedRefOf(ref).useCount, 1);
    EXPECT_EQ(TxFindEmbedById(fDoc, s.embedSerial), ref);
    EXPECT_EQ(TxCountEmbeds(fDoc, 0, 6), 1);
    TxCheckRuns(fDoc);
}

// Text typed where an object stood must not inherit the object's style, or the new characters
// would count as an object themselves. Both ways of removing the object are tried on a fresh
// document.
TEST_F(TxEmbedTest, TextPutInPlaceOfAnObjectIsPlainText) {
    struct Case {
        const char* name;
        bool deleteFirst;  // else the insertion replaces the selected object
    } cases[] = {{"deleted, then typed at the caret", true}, {"replaced by an insertion over it", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TxDocRef document = NewDocument();
        InsertText(document, "a.");
        TxBlockRef ref = Box(2000, 12);
        TxInsertEmbed(document, ref, 1, 0, nullptr, 0, 0);
        // "a." with the object at 1 becomes four characters, and the object takes offsets 1 and 2.
        // The end of the range is exclusive.
        const TxRange object{1, 3};
        if (c.deleteFirst) {
            TxDeleteText(document, &object, 0);
            // The caret stands exactly where the object was, which is the place where its style
            // could still be picked up.
            TxSetSelectionRange(document, TxRange{1, 1});
        } else {
            TxSetSelectionRange(document, object);
        }
        // The offset is -1 instead of a position, so the selection set just above decides where
        // the text goes and what it replaces.
        TxInsertText(document, reinterpret_cast<const uint8_t*>("XX"), 2, -1, kTxInsertBulk, 0, 0);
        EXPECT_EQ(TxCountEmbeds(document, 0, TxGetTextLength(document)), 0);
        for (int32_t at : {1, 2}) EXPECT_EQ(StyleAt(document, at).embedRef, 0u) << at;
        EXPECT_EQ(TxStyleIndexAt(document, 1), TxStyleIndexAt(document, 0)) << "the text around it has no other style";
        TxCheckRuns(document);
    }
}

// Two boxes equal in size, flags and value are made separately. With the reuse flag the second
// insertion adopts the block already in the document, so the handle in "second" must not be used
// after that call.
TEST_F(TxEmbedTest, ReusedObjectInsertedTwiceKeepsOneReferenceUsedTwice) {
    TxBlockRef first = Box(20, 20, 0, kTxEmbedReuse, 5);
    TxBlockRef second = Box(20, 20, 0, kTxEmbedReuse, 5);
    TxInsertEmbed(fDoc, first, 0, 0, nullptr, 1, 0);
    TxInsertEmbed(fDoc, second, 2, 0, nullptr, 1, 0);
    EXPECT_FALSE(TxIsValidBlock(second)) << "the equal newcomer is disposed";
    EXPECT_EQ(StyleAt(fDoc, 2).embedRef, first);
    EXPECT_EQ(EmbedRefOf(first).useCount, 2);
    // The two places share one reference but have separate serials, so a serial identifies one
    // insertion and not the shared object. The count below likewise counts places, not references.
    EXPECT_NE(StyleAt(fDoc, 0).embedSerial, StyleAt(fDoc, 2).embedSerial);
    EXPECT_EQ(TxCountEmbeds(fDoc, 0, 4), 2);
}

// Returns 1 for the mouse-down verb and 0 for every other one, so it claims the click but no other
// work on the object.
int32_t TakeEveryClick(TxDocRef, TxEmbedRef*, int32_t, int32_t verb, int32_t, void*, intptr_t) {
    return verb == kTxEmbedMouseDown ? 1 : 0;
}

// The insertions go from left to right, so earlier positions stay valid: objects end up at 2-3,
// 6-7 and 10-11, with "ab", "cd" and "ef" before them.
TEST_F(TxEmbedTest, ClickSelectsTheObjectOrLeavesTheSelectionToItsProcedure) {
    InsertText(fDoc, "abcdef");
    TxInsertEmbed(fDoc, Box(10, 10), 2, 0, nullptr, 0, 0);                   // default procedure
    TxInsertEmbed(fDoc, Box(10, 10), 6, 0, &TakeEveryClick, 0, 0);           // takes the mouse
    TxInsertEmbed(fDoc, TxNewEmbedRef(&fEngine.memory, kTxEmbedUserData, "xy", 2, 0, 0, 0, TxEmbedSharing::Own),
                  10, 0, nullptr, 0, 0);  // user data: the click goes to the selection
    // The selection is set to a range that touches no object, so a change made by the click, or
    // the lack of one, can be seen.
    TxSetSelectionRange(fDoc, TxRange{0, 1});
    // Offset 3 is the object's second character, yet the whole object from 2 to 4 becomes
    // selected. A selection starting at 3 would split it.
    EXPECT_NE(TxEmbedMouseDown(fDoc, 3, TxPoint{}, 1), 0);
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{2, 4}));

    TxSetSelectionRange(fDoc, TxRange{0, 1});
    EXPECT_NE(TxEmbedMouseDown(fDoc, 6, TxPoint{}, 1), 0);
    EXPECT_EQ(TxGetSelectionRange(fDoc), (TxRange{0, 1})) << "a taken click leaves the selection unchanged";

    EXPECT_EQ(TxEmbedMouseDown(fDoc, 10, TxPoint{}, 1), 0);
    EXPECT_EQ(TxEmbedMouseDown(fDoc, 0, TxPoint{}, 1), 0) << "plain text";
}

// Each inset starts at 1 and the frame adds to it. In the first call the last argument, 2, makes 3
// at indexes 0 and 2, and the 4 makes 5 at indexes 1 and 3. In the second, 3 makes 4 at index 0,
// and 0 leaves index 1 at 1.
TEST_F(TxEmbedTest, FrameWidensTheInsets) {
    TxBlockRef ref = Box(10, 10);
    TxSetEmbedFrame(ref, 1, 4, nullptr, 2);
    EXPECT_EQ(EmbedRefOf(ref).insets[0], 3);
    EXPECT_EQ(EmbedRefOf(ref).insets[1], 5);
    EXPECT_EQ(EmbedRefOf(ref).insets[2], 3);
    EXPECT_EQ(EmbedRefOf(ref).insets[3], 5);
    TxBlockRef top = Box(10, 10);
    TxSetEmbedFrame(top, 2, 0, nullptr, 3);
    EXPECT_EQ(EmbedRefOf(top).insets[0], 4);
    EXPECT_EQ(EmbedRefOf(top).insets[1], 1);
    TxDisposeEmbedRef(ref);
    TxDisposeEmbedRef(top);
}

// Saves one object of each kind that carries data and compares the copies field by field. Handles
// differ between the two documents, so objects are matched by their place in the text, and blocks
// by their contents.
TEST_F(TxEmbedTest, PicturesSurviveSaveAndReadByteForByte) {
    InsertText(fDoc, "ab");
    // Bitmap with a colour table.
    std::vector<uint8_t> bitmap = MakeBitmap();
    TxBlockRef bmp = TxNewEmbedRef(&fEngine.memory, kTxEmbedBitmap, bitmap.data(), 0, 0, 0, 11, TxEmbedSharing::Own);
    const uint8_t colours[16] = {0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0};
    {
        // The table's reference is written straight into the header inside the object's data
        // block. Its 16 bytes are four entries of 4 bytes, matching the header's colour count of
        // 4. The inner scope releases the lock before the object is inserted and saved.
        TxBlockRef table = TxNewBlockFromData(&fEngine.memory, colours, 1, 16);
        TxBlockLock lock(EmbedRefOf(bmp).data);
        std::memcpy(lock.As<uint8_t>() + offsetof(TxBitmapHeader, colourTable), &table, sizeof table);
    }
    // Polygon of two segments.
    int16_t polyHead[4] = {100, 50, 0, 4};
    int32_t points[8] = {0, 0, 10, 20, 10, 20, 40, 90};
    std::vector<uint8_t> polygon(8 + sizeof points);
    std::memcpy(polygon.data(), polyHead, 8);
    std::memcpy(polygon.data() + 8, points, sizeof points);
    TxBlockRef polyBlock = TxNewBlockFromData(&fEngine.memory, polygon.data(), 1, int32_t(polygon.size()));
    // For a polygon, as for the picture list below, the data argument points to a block reference.
    // The bitmap above passes its raw bytes instead.
    TxBlockRef poly = TxNewEmbedRef(&fEngine.memory, kTxEmbedPolygon, &polyBlock, 0, 0, 0, 12, TxEmbedSharing::Own);
    // Picture list: a box, a pen size and a raw item.
    std::vector<uint8_t> list;
    // The final 3 must equal the number of items appended below.
    const int16_t listHead[4] = {60, 30, 0, 3};
    Append(list, listHead, 8);
    AppendItem(list, 0, 0x4000, 1, TxRect{1, 2, 3, 4}, {});
    const int32_t pen = 3;
    AppendItem(list, 10, 0, 0, TxRect{3, 3, 0, 0}, std::string(reinterpret_cast<const char*>(&pen), 4));
    // The explicit length of 9 keeps the zero byte and what follows it. The item becomes 28 + 9 =
    // 37 bytes, so an odd size is covered as well.
    AppendItem(list, 99, 0x0800, -7, TxRect{5, 6, 7, 8}, std::string("raw\0bytes", 9));
    TxBlockRef listBlock = TxNewBlockFromData(&fEngine.memory, list.data(), 1, int32_t(list.size()));
    TxBlockRef pics =
        TxNewEmbedRef(&fEngine.memory, kTxEmbedPictureList, &listBlock, 0, 0, 0, 13, TxEmbedSharing::Own);
    // The length is passed as 4 because the data contains a zero byte and cannot be measured as a
    // string.
    TxBlockRef user = TxNewEmbedRef(&fEngine.memory, kTxEmbedUserData, "\x01\x02\x00\x03", 4, 0, 0x100000, 14,
                                    TxEmbedSharing::Own);
    // A frame other than the default gives the comparison of frame bytes and insets something to
    // find if they are lost.
    TxSetEmbedFrame(user, 1, 0, nullptr, 1);
    // At 60 characters the text exceeds the 43 that fit in the reference, so its separate block
    // has to be written and read too.
    const std::string longText(60, 'q');
    TxBlockRef text = TxNewEmbedRef(&fEngine.memory, kTxEmbedText, longText.c_str(), 0, 0, 0, 15,
                                    TxEmbedSharing::Own);
    const std::vector<TxBlockRef> objects = {bmp, poly, pics, user, text};
    // Every object goes in at offset 1 and pushes the earlier ones right, so they stand in the
    // reverse of the vector's order. Two characters of text and five objects of two make the 12
    // expected later.
    for (TxBlockRef ref : objects) TxInsertEmbed(fDoc, ref, 1, 0, nullptr, 0, 0);

    const std::string saved = SaveWithEmbeds(fDoc);
    EXPECT_EQ(CountKey(saved, kTxKeyEmbed), 5);
    TxDocRef copy = NewDocument();
    ASSERT_EQ(Read(copy, saved), 0);
    ASSERT_EQ(TxGetTextLength(copy), 12);
    for (TxBlockRef original : objects) {
        const TxEmbedRef o = EmbedRefOf(original);
        // The object read back sits where the original does.
        int32_t at = -1;
        for (int32_t i = 0; i < TxGetTextLength(fDoc); ++i)
            if (StyleAt(fDoc, i).embedRef == original) { at = i; break; }
        ASSERT_GE(at, 0);
        const TxBlockRef read = StyleAt(copy, at).embedRef;
        ASSERT_NE(read, 0u);
        // In the file the style holds only an identifier. A valid block here shows that the reader
        // exchanged it for the object it made.
        ASSERT_TRUE(TxIsValidBlock(read));
        const TxEmbedRef r = EmbedRefOf(read);
        SCOPED_TRACE(TxEmbedTypeOf(o));
        EXPECT_EQ(r.typeFlags, o.typeFlags);
        EXPECT_EQ(r.width, o.width);
        EXPECT_EQ(r.height, o.height);
        EXPECT_EQ(r.descent, o.descent);
        EXPECT_EQ(r.dataSize, o.dataSize);
        EXPECT_EQ(r.referenceValue, o.referenceValue);
        EXPECT_EQ(std::memcmp(r.insets, o.insets, sizeof o.insets), 0);
        EXPECT_EQ(std::memcmp(r.area, o.area, sizeof o.area), 0);
        EXPECT_EQ(std::memcmp(r.frame, o.frame, sizeof o.frame), 0);
        EXPECT_EQ(r.useCount, 1);
        // A bitmap's data cannot be compared whole, because its header contains a block reference
        // that differs between documents. The parts around it are compared, then the table's
        // contents through each reference.
        if (TxEmbedTypeOf(o) == kTxEmbedBitmap) {
            // Pixels and colour table; only the table's reference differs.
            std::string a = BlockBytes(o.data), b = BlockBytes(r.data);
            ASSERT_EQ(a.size(), b.size());
            EXPECT_EQ(a.substr(kTxBitmapHeaderBytes), b.substr(kTxBitmapHeaderBytes));
            EXPECT_EQ(a.substr(0, 40), b.substr(0, 40));
            TxBitmapHeader h;
            std::memcpy(&h, b.data(), sizeof h);
            EXPECT_EQ(BlockBytes(h.colourTable), std::string(reinterpret_cast<const char*>(colours), 16));
        } else {
            EXPECT_EQ(BlockBytes(r.data), BlockBytes(o.data));
        }
    }
}

// The three boxes are equal and reusable, so the document keeps one reference with three uses.
// Reading must restore that sharing: one item in the file, one block in the copy, and a use count
// of 3 again.
TEST_F(TxEmbedTest, ObjectSharedByThreeStylesIsWrittenOnce) {
    InsertText(fDoc, "x");
    TxBlockRef ref = Box(10, 10, 0, kTxEmbedReuse);
    TxInsertEmbed(fDoc, ref, 0, 0, nullptr, 0, 0);
    TxInsertEmbed(fDoc, Box(10, 10, 0, kTxEmbedReuse), 2, 0, nullptr, 0, 0);
    TxInsertEmbed(fDoc, Box(10, 10, 0, kTxEmbedReuse), 4, 0, nullptr, 0, 0);
    EXPECT_EQ(EmbedRefOf(ref).useCount, 3);
    const std::string saved = SaveWithEmbeds(fDoc);
    EXPECT_EQ(CountKey(saved, kTxKeyEmbed), 1);
    TxDocRef copy = NewDocument();
    ASSERT_EQ(Read(copy, saved), 0);
    const TxBlockRef read = StyleAt(copy, 0).embedRef;
    ASSERT_NE(read, 0u);
    EXPECT_EQ(StyleAt(copy, 2).embedRef, read);
    EXPECT_EQ(StyleAt(copy, 4).embedRef, read);
    EXPECT_EQ(EmbedRefOf(read).useCount, 3);
    EXPECT_EQ(StyleAt(copy, 0).ascent, StyleAt(fDoc, 0).ascent) << "the box sets the line height after reading";
    EXPECT_EQ(StyleAt(copy, 0).descent, StyleAt(fDoc, 0).descent);
}

// Save leaves out the step that writes the objects, so the styles name identifiers that nothing
// resolves. Every style record is checked, because an identifier left behind would later be taken
// for a block reference.
TEST_F(TxEmbedTest, StoredIdentifiersWithoutTheirObjectsAreCleared) {
    TxInsertEmbed(fDoc, Box(10, 10), 0, 0, nullptr, 0, 0);
    const std::string withoutObjects = Save(fDoc);  // no kTxKeyEmbed items
    TxDocRef copy = NewDocument();
    ASSERT_EQ(Read(copy, withoutObjects), 0);
    for (int32_t i = 0; i < TxCountStyleRecords(copy); ++i) EXPECT_EQ(TxGetStyleRecord(copy, i).embedRef, 0u);
}

// Hand-written items, token by token: 0x02 / 0x01 a 32- / 16-bit number in
// hexadecimal, 0x00 a byte run (length in hexadecimal, ','), 0x03 the end.
std::string N32(const char* hex) { return std::string("\x02") + hex; }
std::string N16(const char* hex) { return std::string("\x01") + hex; }
// The zero marker needs the counted constructor, since a literal "\0" converts to an empty string.
// The length is the caller's claim and is not checked against the bytes, which lets a test state a
// false one.
std::string ByteRun(const std::string& bytes, const char* lengthHex) { return std::string(1, '\0') + lengthHex + "," + bytes; }

// Ends after the rectangle, as a version-1 header does. Tests of later formats append the further
// numbers themselves.
std::string AreaWithRect() {
    // Picture header: 16-bit 1, 2; 32-bit 3, 4; rectangle 10, 20, 30, 40.
    return N16("1") + N16("2") + N32("3") + N32("4") + N32("A") + N32("14") + N32("1E") + N32("28");
}

TEST_F(TxEmbedTest, ItemOfVersion1000BHasNoVersionNoFrameAndAShortHeader) {
    AddStyleNaming(fDoc, 0x1234);
    // In order: identifier, type 0x15, width, height, descent, two zeros, reference value, data
    // flag, four insets, the 44-byte area and the picture header.
    const std::string item = N32("1234") + /* no version */ N32("15") + N32("20") + N32("10") + N32("4") +
                             N32("0") + N32("0") + N32("63") + N32("1") + N16("1") + N16("1") + N16("1") +
                             N16("1") + ByteRun(std::string(44, 'z'), "2C") + /* no frame */ AreaWithRect() +
                             "\x03";
    ASSERT_EQ(ReadItem(fDoc, item, 0x1000B), 0);
    const TxBlockRef ref = RefNaming(fDoc, 0x1234);
    ASSERT_NE(ref, 0u);
    const TxEmbedRef r = EmbedRefOf(ref);
    EXPECT_EQ(TxEmbedTypeOf(r), 21);
    EXPECT_EQ(r.width, 0x20);
    EXPECT_EQ(r.height, 0x10);
    EXPECT_EQ(r.referenceValue, 0x63);
    TxPictureHeader h;
    // The area was stored as 44 bytes of 'z'. Reading the header's values here shows that the
    // header item replaces them, and a mapping mode of 0 shows that no 'z' is left in the field
    // this older header lacks.
    std::memcpy(&h, r.area, sizeof h);
    EXPECT_EQ(h.values16[1], 2);
    EXPECT_EQ(h.values32[1], 4);
    EXPECT_EQ(h.rect, (TxRect{10, 20, 30, 40}));
    EXPECT_EQ(h.mappingMode, 0) << "a version-1 header has no mapping mode";
    for (uint8_t b : r.frame) EXPECT_EQ(b, 0);
    // The item carries no version, yet the object in memory has the same version as a newly made
    // one.
    EXPECT_EQ(r.version, 5);
    EXPECT_EQ(r.useCount, 1);
}

TEST_F(TxEmbedTest, ItemOfVersion10010HasVersionAndFrameButNoSecondData) {
    AddStyleNaming(fDoc, 0x77);
    // The length of 14 is given because the bytes contain zeros. It equals the "E" that announces
    // the run in the item.
    const std::string frame("\x01\x00\x02\x00\x00\x00\x05\x00\x00\x00\x06\x00\x00\x00", 14);
    const std::string item = N32("77") + N32("5") + N32("7") + N32("20") + N32("10") + N32("4") + N32("0") +
                             N32("0") + N32("63") + N32("2A") + /* no second data */ N16("1") + N16("2") +
                             N16("3") + N16("4") + ByteRun(std::string(44, '\0'), "2C") + ByteRun(frame, "E") + N32("2A") +
                             "\x03";
    ASSERT_EQ(ReadItem(fDoc, item, 0x10010), 0);
    const TxEmbedRef r = EmbedRefOf(RefNaming(fDoc, 0x77));
    EXPECT_EQ(TxEmbedTypeOf(r), kTxEmbedNumber);
    // A number object keeps its value in the data field itself, so here the field must not be
    // treated as a block reference.
    EXPECT_EQ(r.data, 0x2Au);
    EXPECT_EQ(r.insets[3], 4);
    EXPECT_EQ(std::memcmp(r.frame, frame.data(), 14), 0);
}

TEST_F(TxEmbedTest, AFilesHugeBoxIsHeldToTheSizesALineCanHave) {
    AddStyleNaming(fDoc, 0x77);
    // The sizes are the largest 32-bit number and the descent is the smallest, 80000000, which
    // cannot be negated in 32 bits. With insets of 7FFF on top, unlimited sums would overflow.
    const std::string item = N32("77") + N32("5") + N32("0") + N32("7FFFFFFF") + N32("7FFFFFFF") + N32("80000000") +
                             N32("0") + N32("0") + N32("0") + N32("0") + N16("7FFF") + N16("7FFF") + N16("0") +
                             N16("0") + ByteRun(std::string(44, '\0'), "2C") + ByteRun(std::string(14, '\0'), "E") +
                             "\x03";
    ASSERT_EQ(ReadItem(fDoc, item, 0x10010), 0);
    const TxBlockRef ref = RefNaming(fDoc, 0x77);
    ASSERT_NE(ref, 0u);
    const TxEmbedRef r = EmbedRefOf(ref);
    EXPECT_EQ(r.width, kTxEmbedMaxExtent);
    EXPECT_EQ(r.height, kTxEmbedMaxExtent);
    EXPECT_EQ(r.descent, -kTxEmbedMaxExtent);
    // The line it stands on is as tall as a style can say, not wrapped
    // round to a negative height.
    for (int32_t i = 0; i < TxCountStyleRecords(fDoc); ++i) {
        TxStyleInfo style = TxGetStyleRecord(fDoc, i);
        if (style.embedRef != ref) continue;
        TxFontInfo font{};
        // The procedure works on a local copy of the style, so the document's record keeps its
        // values.
        TxEmbedFontProc(fDoc, &style, &font);
        EXPECT_EQ(style.ascent, 0x7FFF);
        // The usual sum is descent plus inset less leading, as in the insertion test. Here the
        // descent far below zero counts as 0 and the inset is 0, so only the negated leading
        // remains.
        EXPECT_EQ(style.descent, int16_t(-style.leading));
    }
}

// A number that contradicts the bytes present must fail the read, while an item that merely stops
// early is accepted and gives 0.
TEST_F(TxEmbedTest, CountsThatContradictTheBytesFailTheRead) {
    AddStyleNaming(fDoc, 0x9);
    const std::string head = N32("9") + N32("5");
    // The "1" in seventh place says that data follows. The last case uses it with nothing after
    // the frame.
    const std::string fields = N32("0") + N32("0") + N32("0") + N32("0") + N32("0") + N32("0") + N32("1") + N32("0") +
                               N16("0") + N16("0") + N16("0") + N16("0") + ByteRun(std::string(44, '\0'), "2C") +
                               ByteRun(std::string(14, '\0'), "E");
    // The longer picture header: the version-1 part, then one 32-bit and six 16-bit numbers.
    const std::string header = AreaWithRect() + N32("0") + N16("0") + N16("0") + N16("0") + N16("0") + N16("0") +
                               N16("0");
    // Examples: a count of 0x100 stands before a run of 46 bytes; 0x7FFF polygon points are
    // claimed in 16 bytes, where 8 bytes of header leave room for one; a list item gives its size
    // as 4, less than its 28-byte header. In the second bitmap case count and run agree at 0x2E,
    // so the header's own numbers have to be checked.
    struct Case {
        const char* name;
        std::string item;
        int32_t code;
    } cases[] = {
        {"bitmap count past its run", head + N32("5") + fields + header + N32("100") + ByteRun(std::string(46, '\0'), "2E") + "\x03",
         kTxFileBadFormat},
        {"bitmap rows past the record", head + N32("5") + fields + header + N32("2E") +
                                            ByteRun(std::string("\0\1\0\0", 4) + std::string(42, '\x7F'), "2E") + "\x03",
         kTxFileBadFormat},
        {"byte run longer than the item", head + N32("C") + fields + ByteRun("ab", "FFFF") + "\x03", kTxFileBadFormat},
        {"polygon with a huge count", head + N32("6") + fields + N32("10") + N16("1") + N16("1") + N16("0") +
                                          N16("7FFF") + N32("1") + "\x03",
         kTxFileBadFormat},
        {"picture list item shorter than its header", head + N32("A") + fields + header + N32("40") + N16("1") +
                                                          N16("1") + N16("0") + N16("1") + N16("0") + N16("0") +
                                                          N32("0") + N32("4") + AreaWithRect().substr(0, 0) +
                                                          N32("0") + N32("0") + N32("0") + N32("0") + "\x03",
         kTxFileBadFormat},
        {"item cut after the type", head + N32("C"), 0},
        {"data flagged but missing", head + N32("C") + fields + "\x03", 0},
    };
    // All cases read into the same document, so it must remain usable after each failed read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadItem(fDoc, c.item, 0x20001), c.code);
    }
}

// Only the head is named by a style; the tail is reached through its next field alone. Both must
// be written, and the reader must link the new tail to the new head instead of keeping the old
// handle.
TEST_F(TxEmbedTest, ChainedObjectsAreSavedAfterTheirHeadAndReadBackOntoIt) {
    TxBlockRef head = Box(10, 10, 0, 0, 1);
    TxBlockRef tail = TxNewEmbedRef(&fEngine.memory, kTxEmbedUserData, "tail", 4, 0, 0, 2, TxEmbedSharing::Own);
    {
        // The link is written directly into the head's block, and the scope ends the lock before
        // the insertion.
        TxBlockLock lock(head);
        lock.As<TxEmbedRef>()->next = tail;
    }
    TxInsertEmbed(fDoc, head, 0, 0, nullptr, 0, 0);
    const std::string saved = SaveWithEmbeds(fDoc);
    EXPECT_EQ(CountKey(saved, kTxKeyEmbed), 2);
    TxDocRef copy = NewDocument();
    ASSERT_EQ(Read(copy, saved), 0);
    const TxEmbedRef r = EmbedRefOf(StyleAt(copy, 0).embedRef);
    ASSERT_NE(r.next, 0u);
    EXPECT_EQ(EmbedRefOf(r.next).referenceValue, 2);
    EXPECT_EQ(BlockBytes(EmbedRefOf(r.next).data), "tail");
}

// Handles depend on what was allocated earlier, so a handle written to the file would make equal
// documents differ. The file uses small numbers assigned while saving instead.
TEST_F(TxEmbedTest, EqualDocumentsWriteEqualBytesWhateverTheirObjectsHandles) {
    const auto build = [&](TxDocRef document) {
        InsertText(document, "ab");
        TxInsertEmbed(document, Box(10, 10, 0, 0, 1), 1, 0, nullptr, 0, 0);
        TxInsertEmbed(document, TxNewEmbedRef(&fEngine.memory, kTxEmbedUserData, "data", 4, 0, 0, 2,
                                              TxEmbedSharing::Own),
                      0, 0, nullptr, 0, 0);
    };
    build(fDoc);
    // The spacer is still allocated while the second document is built and saved, so the two
    // documents' blocks cannot all get matching handles by chance.
    TxBlockRef spacer = TxNewBlock(&fEngine.memory, 1, 0, 64, false);  // the second gets other handles
    TxDocRef other = NewDocument();
    build(other);
    const std::string first = SaveWithEmbeds(fDoc);
    EXPECT_EQ(Difference(first, SaveWithEmbeds(other)), "");
    TxDisposeBlock(spacer);

    // Objects are numbered 1, 2 in style order, in the styles and in their items.
    std::vector<std::string> ids;
    // Two characters are the marker and one hexadecimal digit, which is enough for identifiers
    // below 16.
    for (const TxTestItem& item : Items(first))
        if (item.key == kTxKeyEmbed) ids.push_back(item.data.substr(0, 2));
    EXPECT_EQ(ids, (std::vector<std::string>{N32("1"), N32("2")}));
    TxDocRef copy = NewDocument();
    ASSERT_EQ(Read(copy, first), 0);
    // The second insertion, at 0, moved the first object from 1 to 3. The text is therefore the
    // user data at 0-1, "a", the box at 3-4 and "b", and value 2 comes before value 1.
    EXPECT_EQ(EmbedRefOf(StyleAt(copy, 0).embedRef).referenceValue, 2);
    EXPECT_EQ(EmbedRefOf(StyleAt(copy, 3).embedRef).referenceValue, 1);
}

}  // namespace
