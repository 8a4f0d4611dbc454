// Items of the engine file whose bytes the format fixes: the point list
// (kTxKeyPointList) and names kept as 16-bit text (kTxKeyFonts and
// kTxKeyStyleSheet).

#include <string>
#include <vector>

#include "TxDocument.h"
#include "TxFileFormatFixture.h"
#include "TxFontInfo.h"
#include "TxNamedStyles.h"
#include "TxPointList.h"
#include "TxRecords.h"

namespace {

// Set on a document before it reads a file, since the reader picks between narrowing names and
// keeping their bytes by this bit of the document.
constexpr uint32_t kAttr2WideNames = 0x4000;

// Builds one file item by hand: four hexadecimal digits of key, eight of data length, eight of
// value, then the data. The key is masked to 16 bits because a negative one would otherwise print
// eight digits and shift the fields after it. The buffer's 21st byte holds only the terminator,
// which the returned string leaves out.
std::string Raw(int32_t key, int32_t value, const std::string& data) {
    char header[21];
    std::snprintf(header, sizeof header, "%04X%08X%08X", unsigned(key) & 0xFFFF, unsigned(data.size()),
                  unsigned(value));
    return std::string(header, 20) + data;
}

std::string ItemBytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += char(b);
    return out;
}

// Text as 16-bit little-endian units, padded with zeros to `size` bytes.
std::string Wide(const std::string& text, size_t size) {
    std::string out;
    // The braces make a string of two characters, the letter and a zero. With parentheses the same
    // arguments would mean a count and a fill character.
    for (char c : text) out += std::string{c, '\0'};
    // This also cuts text longer than `size`, so the result has exactly `size` bytes.
    out.resize(size, '\0');
    return out;
}

// A byte run of the packing codec, its length in hexadecimal.
std::string ByteRun(const std::string& bytes) {
    char length[16];
    std::snprintf(length, sizeof length, "%X", unsigned(bytes.size()));
    // The leading zero byte is built by count, because a "\0" literal would convert to an empty
    // string. A run of 64 bytes starts with 00, "40" and a comma, four bytes in all.
    return std::string(1, '\0') + length + "," + bytes;
}

class TxFileItemsTest : public TxFileFormatTest {
protected:
    // Returns the first match as a pointer into the caller's vector, so the vector must outlive
    // it; a temporary will do only for a null check.
    const TxTestItem* Find(const std::vector<TxTestItem>& items, int32_t key) {
        for (const TxTestItem& item : items)
            if (item.key == key) return &item;
        return nullptr;
    }
    // Header and End lend handmade files the opening and closing 26 bytes of a real save, so a
    // test supplies only the item between them.
    std::string Header() { return Save(fDoc).substr(0, 26); }
    std::string End() {
        const std::string saved = Save(fDoc);
        return saved.substr(saved.size() - 26);
    }
};

// Two points as four 32-bit numbers, vertical first; the value counts them.
TEST_F(TxFileItemsTest, ThePointListSavesAsItsPoints) {
    EXPECT_EQ(Find(Items(Save(fDoc)), kTxKeyPointList), nullptr) << "no list, no item";
    TxSetPointList(fDoc, {{3, 10}, {-1, 0x20}});
    const std::string saved = Save(fDoc);
    const std::vector<TxTestItem> items = Items(saved);
    const TxTestItem* item = Find(items, kTxKeyPointList);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->value, 2);
    // Each number is 0x02 followed by its hexadecimal digits as characters, and 0x03 ends the
    // list. So 10 is 02 41 ("A"), -1 is 02 2D 31 with a minus sign, and 0x20 is 02 32 30.
    EXPECT_EQ(Hex(item->data), Hex(ItemBytes({0x02, 0x33, 0x02, 0x41, 0x02, 0x2D, 0x31, 0x02, 0x32, 0x30, 0x03})));
    TxDocRef copy = NewDocument();
    ASSERT_EQ(Read(copy, saved), 0);
    EXPECT_EQ(TxGetPointList(copy), (std::vector<TxPoint>{{3, 10}, {-1, 0x20}}));
}

TEST_F(TxFileItemsTest, APointListOfNoPointsDisposesTheListAndTooManyFail) {
    TxSetPointList(fDoc, {{1, 2}});
    EXPECT_EQ(Read(fDoc, Header() + Raw(kTxKeyPointList, 0, "") + End()), 0);
    EXPECT_TRUE(TxGetPointList(fDoc).empty());
    // The value claims 1000 points while the data holds the two numbers of a single one. The read
    // must report a bad format and leave no partial list behind.
    const std::string tooMany = Raw(kTxKeyPointList, 1000, ItemBytes({0x02, 0x31, 0x02, 0x32, 0x03}));
    TxDocRef doc = NewDocument();
    EXPECT_EQ(Read(doc, Header() + tooMany + End()), kTxFileBadFormat);
    EXPECT_TRUE(TxGetPointList(doc).empty());
}

// A document that keeps 16-bit text reads style-sheet names stored as
// 16-bit units as 8-bit text; a document that does not keeps the bytes.
TEST_F(TxFileItemsTest, StyleSheetNamesStoredAs16BitTextAreNarrowed) {
    // 128 bytes are 64 units, so the name narrows to exactly the 64 bytes that a document without
    // the attribute would take from the run.
    const std::string entry = ByteRun(Wide("Dialogue", 128)) + ItemBytes({0x01, 0x30, 0x81, 0x03});
    const std::string file = Header() + Raw(kTxKeyStyleSheet, 1, entry) + End();
    TxDocRef wide = NewDocument();
    TxSetAttributes2(wide, TxGetAttributes2(wide) | kAttr2WideNames);
    ASSERT_EQ(Read(wide, file), 0);
    TxStyleSheet sheet{};
    ASSERT_TRUE(TxGetStyleSheet(wide, 1, &sheet));
    EXPECT_STREQ(sheet.name, "Dialogue");
    TxDocRef narrow = NewDocument();
    ASSERT_EQ(Read(narrow, file), 0);
    ASSERT_TRUE(TxGetStyleSheet(narrow, 1, &sheet));
    EXPECT_STREQ(sheet.name, "D") << "the first 64 bytes, a zero after each character";
}

// Font names (a length byte and the characters) likewise.
TEST_F(TxFileItemsTest, FontNamesStoredAs16BitTextAreNarrowed) {
    // Limits the save to the font item, whose real data then serves as the template for the
    // widened one.
    const std::vector<int16_t> fontsOnly = {kTxKeyFonts};
    const TxTestItem* fonts = nullptr;
    const std::vector<TxTestItem> items = Items(Save(fDoc, &fontsOnly));
    fonts = Find(items, kTxKeyFonts);
    ASSERT_NE(fonts, nullptr);
    const TxFontInfo font = TxGetFontRecord(fDoc, 0);
    // Takes the whole field, not just the characters its length byte counts, so the bytes after
    // the name are compared too.
    const std::string face(reinterpret_cast<const char*>(font.faceName), kTxFontNameBytes);
    const std::string alt(reinterpret_cast<const char*>(font.altName), kTxFontNameBytes);
    std::string data = fonts->data;
    // A 64-byte run takes 68 bytes with its prefix, so the alternate name's run starts at 68 and
    // the rest of the record at 136. The splice below relies on these offsets.
    ASSERT_EQ(data.substr(0, 4 + 64), ByteRun(face)) << "premise: the face name's run comes first";
    ASSERT_EQ(data.substr(68, 4 + 64), ByteRun(alt));
    auto widen = [](const std::string& name) {
        std::string units;
        for (char c : name) units += std::string{c, '\0'};
        return units;
    };
    // Both names double to 128 bytes, length byte included, and the remaining fields follow
    // unchanged. The item's length comes out right because Raw counts the new data.
    data = ByteRun(widen(face)) + ByteRun(widen(alt)) + data.substr(136);
    TxDocRef wide = NewDocument();
    TxSetAttributes2(wide, TxGetAttributes2(wide) | kAttr2WideNames);
    ASSERT_EQ(Read(wide, Header() + Raw(kTxKeyFonts, fonts->value, data) + End()), 0);
    const TxFontInfo read = TxGetFontRecord(wide, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.faceName), kTxFontNameBytes), face);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.altName), kTxFontNameBytes), alt);
}

}  // namespace
