// Texts with embedded objects saved in the engine's own format, into the
// program's streams in memory and on disk, and read back: the objects come
// back with their records, on the characters they were saved on.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "QMEmbeddedHeaderObject.h"
#include "QMFileStream.h"
#include "QMHeaderMgr.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxEmbed.h"
#include "TxMemory.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxTestGraphics.h"

namespace {

// One item cut out of a saved text. The header's 20 digits are 4 for the key, 8 for the length of
// the data and 8 for the value.
struct SavedItem {
    std::string header;  // key, length and value: 20 hexadecimal digits
    std::string data;
};

// The engine file's items, up to and with the end item (key FFFE).
std::vector<SavedItem> ItemsOf(const std::string& bytes) {
    // Each step is the 20 header digits plus the length read from digits 4 to 11, so a header with
    // length 0000000A moves on 30 bytes. The walk also ends when fewer than 20 bytes are left, so
    // a result whose last item is not FFFE means the end item was not found.
    std::vector<SavedItem> items;
    for (size_t at = 0; at + 20 <= bytes.size();) {
        const size_t length = std::stoul(bytes.substr(at + 4, 8), nullptr, 16);
        items.push_back({bytes.substr(at, 20), bytes.substr(at + 20, length)});
        at += 20 + length;
        if (items.back().header.substr(0, 4) == "FFFE") break;
    }
    return items;
}

// Gives the items in file order, and an empty list when the key is absent, so callers assert the
// count before they index.
std::vector<SavedItem> ItemsWithKey(const std::string& bytes, const char* key) {
    std::vector<SavedItem> found;
    for (const SavedItem& item : ItemsOf(bytes))
        if (item.header.substr(0, 4) == key) found.push_back(item);
    return found;
}

// Builds the header a test expects: Header("0004", 10, 5) gives "00040000000A00000005". The buffer
// of 21 is the 20 digits and the closing zero, which fits keys of four characters.
std::string Header(const char* key, size_t length, unsigned value) {
    char text[21];
    std::snprintf(text, sizeof text, "%s%08X%08X", key, unsigned(length), value);
    return text;
}

std::string Zeros(size_t count) { return std::string(count, '\0'); }

class QMTxTextEmbedSaveTest : public testing::Test {
protected:
    // Object marks are kept, so an object shows as the two characters "[]" and positions in the
    // string agree with engine offsets.
    static std::string Chars(QMTxText& text) {
        return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    // "[]Page []." : a 40 x 30 box, then a page-number field before the stop.
    static void Fill(QMTxText& text) {
        // The order matters for the bytes expected below: the field goes in first and gets style
        // 1, the box second and gets style 2. The field enters at 5, before the stop, and the
        // box's two characters at 0 then push it to 7.
        text.InsertTextRaw("Page .", QMRangeSpec::QMRangeSpecAtOffset(0));
        text.InsertEmbeddedRef(
            QMEmbeddedHeaderObject(QMHeaderField::Name(QMHeaderField::kPage), QMHeaderField::kPage),
            QMTextPosition(5));
        // The sides run top, left, bottom, right, so this box reads back as 40 wide and 30 high.
        // The 7 given with it below is the reference value that is checked after reading.
        const TxRect box{0, 0, 30, 40};
        const TxBlockRef ref =
            TxNewEmbedRef(QMTxGetGlobals()->memory, kTxEmbedBox, &box, 1, 0, 0, 7, TxEmbedSharing::Own);
        TxInsertEmbed(text.GetEngineDocument(), ref, 0, 0, nullptr, 0, 0);
    }
    static std::string Written(const QMTxText& text) {
        QMMemObject block(0, 256);
        QMOStream out(block);
        text.Write(out);
        // The length is passed because the saved bytes contain zeros, at which a plain C string
        // would end.
        return std::string(block.GetData(), block.GetLength());
    }
    // Checks a text read back against the one Fill made. A failed ASSERT leaves this helper but
    // not the test that called it.
    static void ExpectSameTextAndObjects(QMTxText& read, QMTxText& saved) {
        EXPECT_EQ(Chars(read), "[]Page [].");
        const TxDocRef document = read.GetEngineDocument();
        // Runs are compared as pairs of offset and style index, so the reader must restore the
        // numbering of the styles as well as the places where they change.
        std::vector<std::pair<int32_t, int32_t>> runs, savedRuns;
        for (const TxStyleRun& run : TxGetRuns(document, TxRunKind::Style)) runs.emplace_back(run.offset, run.index);
        for (const TxStyleRun& run : TxGetRuns(saved.GetEngineDocument(), TxRunKind::Style))
            savedRuns.emplace_back(run.offset, run.index);
        EXPECT_EQ(runs, savedRuns);

        // The field starts out empty with value 0, so the name and value checked below can come
        // only from the search. Searching from 0 passes over the box and finds the field at 7;
        // searching from 9, past its two characters, gives -1.
        QMEmbeddedHeaderObject field("", 0);
        ASSERT_EQ(read.FindEmbeddedRef(field, 0, QMEmbeddedRefKind::kHeaderField), 7);
        EXPECT_EQ(field.GetFieldText(), "Page #");
        EXPECT_EQ(field.GetValue(), QMHeaderField::kPage);
        EXPECT_EQ(read.FindEmbeddedRef(field, 9, QMEmbeddedRefKind::kHeaderField), -1);
        EXPECT_EQ(TxGetStyleRecord(document, TxStyleIndexAt(document, 9)).embedRef, 0u) << "the stop is text";

        // An object hangs on the style record of its characters, so the box is reached through the
        // style at offset 0; a reference of 0 means plain text.
        const TxBlockRef box = TxGetStyleRecord(document, TxStyleIndexAt(document, 0)).embedRef;
        ASSERT_NE(box, 0u);
        TxEmbedRef r;
        TxGetElement(box, 0, &r);
        EXPECT_EQ(TxEmbedTypeOf(r), kTxEmbedBox);
        EXPECT_EQ(r.width, 40);
        EXPECT_EQ(r.height, 30);
        EXPECT_EQ(r.referenceValue, 7);
        EXPECT_EQ(TxCountEmbeds(document, 0, read.GetTextLength()), 2);
    }

    // Members are built in this order and destroyed in reverse, so the platform is there before
    // the engine starts and until after it has shut down.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

TEST_F(QMTxTextEmbedSaveTest, ObjectsAndTheirRunsAreWrittenAsTheFormatFixesThem) {
    QMTxText text(nullptr, nullptr);
    Fill(text);
    const std::string bytes = Written(text);

    // Runs: the box (style 2) at 0, text, the field (style 1) at 7, the
    // stop, and the end mark two past the text's end.
    const std::string runs = "\x02"
                             "0\x01"
                             "2\x82\x01"
                             "0\x02"
                             "7\x01"
                             "1\x02"
                             "9\x01"
                             "0\x02"
                             "C\x01"
                             "0\x03";
    const std::vector<SavedItem> runItems = ItemsWithKey(bytes, "0004");
    ASSERT_EQ(runItems.size(), 1u);
    // The 5 counts the runs, which start at 0, 2, 7, 9 and 12 (C in hexadecimal). The text is 10
    // characters long, which puts the end mark at 12.
    EXPECT_EQ(runItems[0].header, Header("0004", runs.size(), 5));
    EXPECT_EQ(runItems[0].data, runs);

    // Objects follow the document's items, numbered in style order: the
    // field first. Its item carries the field's record as its data.
    const std::string record = std::string("\0\0\0\x3E", 4) + std::string("\0\0\0\x02", 4) +
                               std::string("\0\0\0\x01", 4) + std::string("\0\0\0\x06", 4) + "Page #" + Zeros(44);
    // The literals are split after an escape because \x takes in every hexadecimal digit that
    // follows it. The record's 66 bytes are four numbers of 4 bytes, the 6 letters of "Page #" and
    // 44 zeros; its first number, 3E or 62, is the size without that number itself. Blocks of raw
    // bytes have their length in hexadecimal and a comma in front, as 2C for 44 zeros.
    const std::string field = std::string("\x02") + "1" +  // object 1
                              "\x02" "5" +                 // reference version
                              "\x02" "15000C" +            // the program's type 12 and flags
                              "\x02" "0" + "\xC2\x03" +    // width, height, descent, saved value: 0
                              "\x02" "42" +                // data size: the record's 66 bytes
                              "\x02" "1" +                 // reference value: the page-number field
                              "\x82" +                     // data present
                              "\x02" "0" +                 // no second data
                              "\xC1\x04" +                 // four insets of 0
                              std::string("\0" "2C,", 4) + Zeros(44) +  // area
                              std::string("\0" "E,", 3) + Zeros(14) +   // frame
                              std::string("\0" "42,", 4) + record + "\x03";
    const std::vector<SavedItem> objects = ItemsWithKey(bytes, "0014");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].header, Header("0014", field.size(), 0));
    // Compared as hexadecimal so that a failure prints readable digits instead of control bytes
    // and zeros.
    EXPECT_EQ(qmtest::ToHex(objects[0].data), qmtest::ToHex(field));
    EXPECT_EQ(objects[1].data.substr(0, 4), "\x02" "2\x02" "5") << "the box is object 2";
    EXPECT_EQ(ItemsOf(bytes).back().header.substr(0, 4), "FFFE") << "the objects come before the end item";
}

TEST_F(QMTxTextEmbedSaveTest, ObjectsComeBackFromAMemoryStreamAndFromAFile) {
    QMTxText text(nullptr, nullptr);
    Fill(text);
    const std::string bytes = Written(text);
    {
        QMMemObject block(0, 256);
        block.Write(bytes.data(), int32_t(bytes.size()));
        // Writing leaves the position behind the last byte, so the block is wound back before the
        // reader starts.
        block.SetPosition(0);
        QMIStream in(block);
        QMTxText read(nullptr, nullptr);
        read.Read(in);
        // The reader must use up the whole stream, end item included, or whatever is stored after
        // a text would be read from the wrong place.
        EXPECT_TRUE(in.AtEnd());
        ExpectSameTextAndObjects(read, text);
    }
    qmtest::TempDir folder;
    const std::string path = (folder.Path() / "text.bin").string();
    {
        QMFileStream file(path, kQMFileStreamWrite);
        QMOStream out(file);
        text.Write(out);
        // Closed before the file is compared and opened again, so that all the bytes have reached
        // the disk.
        file.Close();
    }
    EXPECT_EQ(qmtest::ReadFile(path), bytes);
    QMFileStream file(path, kQMFileStreamRead);
    QMIStream in(file);
    QMTxText read(nullptr, nullptr);
    read.Read(in);
    ExpectSameTextAndObjects(read, text);
}

// The header's page-number field survives the header manager's record.
TEST_F(QMTxTextEmbedSaveTest, HeaderFieldSurvivesTheHeaderRecord) {
    QMHeaderMgr headers;
    QMMemObject block(0, 256);
    {
        // The inner scope ends the output stream before the block is wound back and read.
        QMOStream out(block);
        out.WriteObject(headers);
    }
    block.SetPosition(0);
    QMIStream in(block);
    QMHeaderMgr read;
    // A new manager already has a header text with a page field of its own. Emptying it first
    // means the field found below can have come only from the record.
    read.GetHeaderText().DeleteRangeRaw(QMProgramRangeSpecs::Document());
    in.ReadObject(read);
    QMEmbeddedHeaderObject field("", 0);
    EXPECT_EQ(Chars(read.GetHeaderText()), "[].");
    ASSERT_EQ(read.GetHeaderText().FindEmbeddedRef(field, 0, QMEmbeddedRefKind::kHeaderField), 0);
    EXPECT_EQ(field.GetValue(), QMHeaderField::kPage);
}

}  // namespace
