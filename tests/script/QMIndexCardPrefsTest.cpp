// A script's index-card settings in its record: hand-written bytes read
// and written back unchanged, the empty record of scripts saved before
// the settings were kept, and card counts no pane can show.

#include "QMIndexCardPrefs.h"

#include <gtest/gtest.h>

#include "QMTestSupport.h"
#include "StreamBytes.h"

namespace {

// Verdana 11, across 3, the spare number 7, the unused flag, a window
// state (no rectangle, show state 3, not from a window), the kept flag on.
std::string HandWritten(int32_t across) {
    return RecordBytes(FontBody("Verdana", 11)) + Int32Bytes(across) + Int32Bytes(7) + BoolBytes(false) +
           RecordBytes(Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(3) + BoolBytes(false)) +
           BoolBytes(true);
}

TEST(QMIndexCardPrefs, AHandWrittenRecordIsReadAndWrittenBackByteForByte) {
    QMIndexCardPrefs cards;
    ReadRecordFromBytes(RecordBytes(HandWritten(3)), cards);
    EXPECT_EQ(cards.GetFont().GetName(), "Verdana");
    EXPECT_EQ(cards.GetFont().GetSize(), 11);
    EXPECT_EQ(cards.GetCardsAcross(), 3);
    EXPECT_EQ(qmtest::ToHex(WriteToBytes(cards)), qmtest::ToHex(HandWritten(3)));
}

TEST(QMIndexCardPrefs, AnEmptyRecordAndOddCountsGiveTheDefaults) {
    QMIndexCardPrefs cards;
    ReadRecordFromBytes(RecordBytes(""), cards);
    EXPECT_EQ(cards.GetFont().GetName(), "Verdana");
    EXPECT_EQ(cards.GetFont().GetSize(), 9);
    EXPECT_EQ(cards.GetCardsAcross(), 2);
    for (const int32_t odd : {0, -1, 10, 12}) {
        QMIndexCardPrefs read;
        ReadRecordFromBytes(RecordBytes(HandWritten(odd)), read);
        EXPECT_EQ(read.GetCardsAcross(), 2) << odd;
    }
}

}  // namespace
