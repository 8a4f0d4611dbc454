// Replays the embedded-object fuzz corpus kept under tests/fixtures/fuzz/embeds
// (seed items and every input that once made the kTxKeyEmbed reader fail)
// through the fuzz target's own reader.

#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/TxEmbedFuzzReader.h"
#include "QMTestSupport.h"

TEST(TxEmbedFuzzRegressionTest, EveryKeptInputReadsWithoutFailing) {
    const auto folder = qmtest::Fixture("fuzz/embeds");
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = qmtest::ReadFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(txfuzz::ReadEmbedItem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no inputs under " << folder;
}
