// Replays the document-file fuzz corpus kept under tests/fixtures/fuzz/xml
// (seed files and every input that once made the read fail) through the
// fuzz target's own read.

#include <gtest/gtest.h>

#include <filesystem>

#include "../../../fuzz/QMXMLDocumentFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMXMLDocumentFuzzRegressionTest, EveryKeptInputReadsOrIsRefusedWithoutFailing) {
    const auto folder = qmtest::Fixture("fuzz/xml");
    int inputs = 0;
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = qmtest::ReadFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        bool ok = false;
        EXPECT_NO_THROW(ok = qmfuzz::ReadXMLDocumentBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        read += ok ? 1 : 0;
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no inputs under " << folder;
    // The seeds hold whole documents: the corpus is not all damage.
    EXPECT_GT(read, 0);
}
