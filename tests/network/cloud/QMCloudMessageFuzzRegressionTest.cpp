// Replays the cloud answer corpus (tests/fixtures/fuzz/cloud: answers cut
// short, lengths past the bytes sent) through the fuzz target's own read.

#include <gtest/gtest.h>

#include "../../../fuzz/QMCloudMessageFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMCloudMessageFuzzRegressionTest, EveryKeptAnswerReadsWithoutFailing) {
    qmtest::ReplayCorpus("fuzz/cloud", [](const uint8_t* data, size_t size) {
        qmfuzz::ReadCloudAnswer(data, size);
        return true;
    });
}
