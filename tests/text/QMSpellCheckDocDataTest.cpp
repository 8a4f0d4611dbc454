// The spelling state of a text in its binary record: hand-written bytes
// (the ignored stretches as a record of a flag, a count and start-end
// pairs, then the ignored words as a counted string vector) read and
// written back byte for byte, the empty record of earlier versions, and a
// damaged record refused without changing what was there.

#include "QMSpellCheckDocData.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "QMIStream.h"
#include "QMTestSupport.h"
#include "StreamBytes.h"

namespace {

using Range = QMGenericRange<int>;

// Ignored: (3, 8) and (20, 24); the words "Zorg" and "teh", sorted.
std::string HandWritten() {
    const std::string ranges = BoolBytes(false) + Int32Bytes(2) + Int32Bytes(3) + Int32Bytes(8) + Int32Bytes(20) +
                               Int32Bytes(24);
    return RecordBytes(ranges) + Int32Bytes(2) + StringBytes("Zorg") + StringBytes("teh");
}

TEST(QMSpellCheckDocData, AHandWrittenRecordIsReadAndWrittenBackByteForByte) {
    QMSpellCheckDocData data;
    ReadRecordFromBytes(RecordBytes(HandWritten()), data);
    EXPECT_EQ(data.GetIgnoredRanges(), (std::vector<Range>{Range(3, 8), Range(20, 24)}));
    EXPECT_EQ(data.GetIgnoredWords(), (std::set<std::string>{"Zorg", "teh"}));
    EXPECT_EQ(qmtest::ToHex(WriteToBytes(data)), qmtest::ToHex(HandWritten()));

    // Words are written sorted whatever order they came in.
    QMSpellCheckDocData set;
    set.SetIgnoredWords({"teh", "Zorg"});
    set.SetIgnoredRanges({Range(3, 8), Range(20, 24)});
    EXPECT_EQ(qmtest::ToHex(WriteToBytes(set)), qmtest::ToHex(HandWritten()));
}

TEST(QMSpellCheckDocData, TheEmptyRecordOfEarlierVersionsIgnoresNothing) {
    QMSpellCheckDocData data;
    ReadRecordFromBytes(RecordBytes(""), data);
    EXPECT_TRUE(data.GetIgnoredRanges().empty());
    EXPECT_TRUE(data.GetIgnoredWords().empty());
    // Nothing ignored is written as two empty lists.
    EXPECT_EQ(qmtest::ToHex(WriteToBytes(data)),
              qmtest::ToHex(RecordBytes(BoolBytes(false) + Int32Bytes(0)) + Int32Bytes(0)));
}

TEST(QMSpellCheckDocData, ADamagedRecordIsCorruptedAndKeepsTheListsAsTheyWere) {
    const std::string whole = HandWritten();
    const std::string cases[] = {
        // A word count with no words behind it.
        RecordBytes(RecordBytes(BoolBytes(false) + Int32Bytes(0)) + Int32Bytes(5)),
        // A stretch count past the stretches.
        RecordBytes(RecordBytes(BoolBytes(false) + Int32Bytes(9) + Int32Bytes(1) + Int32Bytes(2))),
        // Cut inside the last word.
        RecordBytes(whole.substr(0, whole.size() - 2)),
    };
    for (const std::string& bytes : cases) {
        QMSpellCheckDocData data;
        data.SetIgnoredWords({"kept"});
        EXPECT_THROW(ReadRecordFromBytes(bytes, data), QMException) << qmtest::ToHex(bytes);
        EXPECT_EQ(data.GetIgnoredWords(), std::set<std::string>{"kept"});
    }
}

}  // namespace
