// Replays the script-document fuzz corpus kept under
// tests/fixtures/fuzz/documents (seed documents and every input that once
// made the read fail) through the fuzz target's own read.

#include <gtest/gtest.h>

#include "../../fuzz/QMSPDocumentFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMSPDocumentFuzzRegressionTest, EveryKeptInputReadsOrIsRefusedWithoutFailing) {
    const int read = qmtest::ReplayCorpus("fuzz/documents", qmfuzz::ReadScriptDocumentBytes);
    // The seeds hold whole documents: the corpus is not all damage.
    EXPECT_GT(read, 0);
}
