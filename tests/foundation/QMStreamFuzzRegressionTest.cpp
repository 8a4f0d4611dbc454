// Replays the fuzz corpus kept under tests/fixtures/fuzz/streams (seed
// inputs and every input that once made the stream readers fail) through
// the fuzz target's own reader. Under the sanitizers of a QM_SANITIZE
// build this catches memory errors too; here it catches crashes, hangs
// and exceptions other than "Corrupted file".

#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/QMStreamFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMStreamFuzzRegressionTest, EveryKeptInputReadsWithoutFailing) {
    const auto folder = qmtest::Fixture("fuzz/streams");
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = qmtest::ReadFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(qmfuzz::ReadAll(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no inputs under " << folder;
}
