// Replays the older-document fuzz corpus kept under
// tests/fixtures/fuzz/legacy (the hand-written fixtures as seeds and every
// input that once made the read fail) through the fuzz target's own read.

#include <gtest/gtest.h>

#include "../../../fuzz/QMFourFileFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMFourFileFuzzRegressionTest, EveryKeptInputReadsOrIsRefusedWithoutFailing) {
    const int read = qmtest::ReplayCorpus("fuzz/legacy", qmfuzz::ReadFourFileBytes);
    // The seeds hold whole documents: the corpus is not all damage.
    EXPECT_GT(read, 0);
}
