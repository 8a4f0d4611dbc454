// Replays the engine-file fuzz corpus kept under tests/fixtures/fuzz/engine
// (seed files and every input that once made the reader fail) through the
// fuzz target's own reader. Under the sanitizers of a QM_SANITIZE build
// this catches memory errors too; here it catches crashes, hangs, broken
// invariants and exceptions.

#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/TxDocumentFuzzReader.h"
#include "QMTestSupport.h"

TEST(TxFileFuzzRegressionTest, EveryKeptInputReadsWithoutFailing) {
    const auto folder = qmtest::Fixture("fuzz/engine");
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = qmtest::ReadFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(txfuzz::ReadDocument(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no inputs under " << folder;
}
