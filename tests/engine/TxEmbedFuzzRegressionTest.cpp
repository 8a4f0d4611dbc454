// Replays the embedded-object fuzz corpus kept under tests/fixtures/fuzz/embeds
// (seed items and every input that once made the kTxKeyEmbed reader fail)
// through the fuzz target's own reader.

#include <gtest/gtest.h>

#include "../../fuzz/TxEmbedFuzzReader.h"
#include "QMTestSupport.h"

TEST(TxEmbedFuzzRegressionTest, EveryKeptInputReadsWithoutFailing) {
    qmtest::ReplayCorpus("fuzz/embeds", [](const uint8_t* data, size_t size) {
        txfuzz::ReadEmbedItem(data, size);
        return true;
    });
}
