// Replays the single-instance request corpus (tests/fixtures/fuzz/
// single-instance) through the fuzz target's own read.

#include <gtest/gtest.h>

#include "../../fuzz/QMSingleInstanceFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMSingleInstanceFuzzRegressionTest, EveryKeptRequestReadsOrIsRefusedWithItsReason) {
    qmtest::ReplayCorpus("fuzz/single-instance", [](const uint8_t* data, size_t size) {
        qmfuzz::ReadSingleInstanceRequest(data, size);
        return true;
    });
}
