#include "QMLockedPageMgr.h"

#include <gtest/gtest.h>

#include "RecordBytes.h"

namespace {

std::string RunBytes(int32_t position, int32_t levelIndex, int32_t lockLevel, const std::string& label) {
    return RecordBytes(Int32Bytes(position) + Int32Bytes(levelIndex) + Int32Bytes(lockLevel) + StringBytes(label));
}

}  // namespace

TEST(QMLockedPageMgr, ALockedListEndsWithAMarkerThatReadingDrops) {
    QMLockedPageMgr empty;
    EXPECT_EQ(WriteToBytes(empty), Int32Bytes(0));

    QMLockedPageMgr locked;
    locked.SetRuns({QMPageRun(0, 0, 0, "1"), QMPageRun(300, 1, 0, "2")});
    const std::string bytes =
        Int32Bytes(3) + RunBytes(0, 0, 0, "1") + RunBytes(300, 1, 0, "2") + RunBytes(-555, -1, -1, "");
    EXPECT_EQ(WriteToBytes(locked), bytes);

    QMLockedPageMgr read;
    ReadBodyFromBytes(bytes, read);
    EXPECT_EQ(read.GetRuns(), locked.GetRuns());
    EXPECT_EQ(read.GetRuns()[1].GetRevisionIDAtPageCreation(), -1);
}
