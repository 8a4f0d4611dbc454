// The records of older documents unpacked from streams written byte by
// byte: fields, missing items, items of the other width, lists.

#include <gtest/gtest.h>

#include <string>

#include "LegacyFileWriter.h"
#include "QLRecords.h"
#include "QMException.h"
#include "QMTxEngine.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxTestGraphics.h"

using legacyfile::List;
using legacyfile::Packed;

namespace {

// Unpacks older records without a whole file. Each test builds a packed stream, the fixture copies
// its bytes into a block of the engine's memory, and the record or list fills its fields from that
// block. The block's owner is a local, so it lasts until the unpacking is over.
class QLRecordsTest : public testing::Test {
protected:
    TxMemoryGlobals* Memory() { return QMTxGetGlobals()->memory; }

    // The size goes along with the data pointer because a stream may hold zero bytes: each bytes
    // item starts with one. Stream() also adds the end marker, so the callers pass the bare items.
    template <class Record>
    void Unpack(Record& record, const Packed& packed) {
        const std::string bytes = packed.Stream();
        const TxBlockOwner block(TxNewBlockFromData(Memory(), bytes.data(), 1, static_cast<int32_t>(bytes.size())));
        record.UnpackFromBlock(Memory(), block.Get());
    }

    // The prototype tells the list which record type its nested items are; the stream itself names
    // no type.
    void UnpackList(QLPackObjectArray& list, const Packed& packed, const QLPackObject& prototype) {
        const std::string bytes = packed.Stream();
        const TxBlockOwner block(TxNewBlockFromData(Memory(), bytes.data(), 1, static_cast<int32_t>(bytes.size())));
        list.Unpack(Memory(), block.Get(), prototype);
    }

    // Members are built in this order and destroyed in reverse, so the platform is there before
    // the engine starts and is still there when it stops.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

TEST_F(QLRecordsTest, ParagraphDataCutsItsTextsAndMayLackALabel) {
    QLParDataObject record;
    // Forty sevens go in and 32 come back, while the mark, the label and the number behind them
    // still read whole. The cut shortens only the field, not the step to the next item.
    Unpack(record, Packed().N32(10).N32(25).Text(std::string(40, '7')).Text("mark").Text("label").N32(-4));
    EXPECT_EQ(record.start, 10);
    EXPECT_EQ(record.end, 25);
    EXPECT_EQ(record.sceneNumber.Get(), std::string(32, '7'));
    EXPECT_EQ(record.bookmark.Get(), "mark");
    EXPECT_EQ(record.label.Get(), "label");
    EXPECT_EQ(record.value, -4);

    // This stream goes from the empty bookmark straight to the number. The label has to stay empty
    // and the 9 still has to land in value.
    QLParDataObject older;
    Unpack(older, Packed().N32(1).N32(2).Text("12A").Text("").N32(9));
    EXPECT_EQ(older.sceneNumber.Get(), "12A");
    EXPECT_EQ(older.label.Get(), "");
    EXPECT_EQ(older.value, 9);
}

TEST_F(QLRecordsTest, AMacroThatEndsAfterItsNameHasEmptyTexts) {
    QLMacroName record;
    Unpack(record, Packed().Text("Fade"));
    EXPECT_EQ(record.GetName(), "Fade");
    EXPECT_EQ(record.text.Get(), "");
    EXPECT_EQ(record.alias.Get(), "");
    EXPECT_EQ(record.aliasFlags, 0);
}

TEST_F(QLRecordsTest, PageLayoutMarginsDefaultOnlyWhenBothAreZero) {
    struct Row {
        int header, footer, wantHeader, wantFooter;
    } rows[] = {{0, 0, 36, 36}, {0, 20, 0, 20}, {18, 0, 18, 0}};
    for (const Row& row : rows) {
        Packed packed;
        packed.Nested(Packed().Text("Courier"));
        // Twelve numbers stand between the font and the two margins. Only the third is set, and it
        // reads back as startingPage.
        for (int i = 0; i < 12; ++i) packed.N16(i == 2 ? 1 : 0);
        packed.N16(row.header).N16(row.footer);
        QLPageLayout record;
        Unpack(record, packed);
        EXPECT_EQ(record.headerMargin, row.wantHeader) << row.header << "," << row.footer;
        EXPECT_EQ(record.footerMargin, row.wantFooter) << row.header << "," << row.footer;
        EXPECT_EQ(record.startingPage, 1);
        EXPECT_EQ(record.font.name.Get(), "Courier");
    }
}

TEST_F(QLRecordsTest, NumbersOfEitherWidthColoursAndRectangles) {
    // A 16-bit field stored as a 32-bit item and the reverse read the same.
    QLLockedDataObject locked;
    Unpack(locked, Packed().N16(7).N32(-2).N32(3));
    EXPECT_EQ(locked.pageNumber, 7);
    EXPECT_EQ(locked.levelIndex, -2);
    EXPECT_EQ(locked.lockLevel, 3);

    QLRevisionObject revision;
    Unpack(revision, Packed().Text("Blue").Color(255, 128, 0).N16(0).N16(4).N32(2));
    EXPECT_EQ(revision.GetName(), "Blue");
    // The stream holds 65535, 33023 and 0, which come back as 255, 128 and 0. A colour reference
    // keeps red in its lowest byte, hence 0x0080FF.
    EXPECT_EQ(revision.color, QMColor::QMColorFromColorRef(0x0080FF));
    EXPECT_EQ(revision.id, 4);
    EXPECT_EQ(revision.style, 2);

    QLTitlePageObject title;
    Unpack(title, Packed().Nested(Packed().Text("Courier")).Text("MY FILM").Rect(10, 20, 110, 220));
    EXPECT_EQ(title.text.Get(), "MY FILM");
    // The stream gives top, left, bottom, right; the rectangle takes x, y, width, height: 220 - 20
    // = 200 and 110 - 10 = 100.
    EXPECT_EQ(title.rect, QMRect(20, 10, 200, 100));
}

TEST_F(QLRecordsTest, TextsStopAtTheirFirstNulAndNeverOverrunTheirField) {
    QLNameObject name;
    // The literal is split because "\x05AB" would be read as one long hexadecimal escape. The
    // explicit length 6 keeps the zero byte and the "CD" behind it in the string.
    Unpack(name, Packed().Bytes(std::string("\x05" "AB\0CD", 6)));
    EXPECT_EQ(name.GetName(), "AB");
    // A MORE/CONT'D text keeps at most 31 characters however long its item.
    QLMoreContinued more;
    Packed packed;
    packed.Nested(Packed().Text("Courier")).N16(1).N16(1).N16(0).N16(0);
    packed.Text(std::string(200, 'M')).Text("(CONT'D)").Text("").Text("").N16(1);
    Unpack(more, packed);
    EXPECT_EQ(more.texts[0].GetAll(), std::string(31, 'M'));
    EXPECT_EQ(more.texts[1].GetAll(), "(CONT'D)");
    EXPECT_EQ(more.shown[0], 1);
    EXPECT_EQ(more.numberedContinueds, 1);
}

TEST_F(QLRecordsTest, ListsReadTheirCountOfRecords) {
    QLPackObjectArray list;
    UnpackList(list, List({Packed().Text("ANN"), Packed().Text("BOB")}), QLNameObject());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.At(0).GetName(), "ANN");
    EXPECT_EQ(list.At(1).GetName(), "BOB");

    // The same list still holds ANN and BOB here, so a count of 0 shows that a negative count also
    // clears the earlier records.
    UnpackList(list, List({Packed().Text("ANN")}, -3), QLNameObject());
    EXPECT_EQ(list.GetCount(), 0);

    // A count beyond the records held is damage, not made-up records.
    EXPECT_THROW(UnpackList(list, List({Packed().Text("ANN")}, 30000), QLNameObject()), QMFileException);
}

}  // namespace
