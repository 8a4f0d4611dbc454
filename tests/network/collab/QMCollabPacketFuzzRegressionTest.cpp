// Replays the collaboration packet corpus (tests/fixtures/fuzz/collab:
// packets in pieces, lengths no packet may have) through the fuzz
// target's own read.

#include <gtest/gtest.h>

#include "../../../fuzz/QMCollabPacketFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMCollabPacketFuzzRegressionTest, EveryKeptInputReadsAsItsPacketsOrClosesTheConnection) {
    qmtest::ReplayCorpus("fuzz/collab", [](const uint8_t* data, size_t size) {
        qmfuzz::ReadCollabBytes(data, size);
        return true;
    });
}
