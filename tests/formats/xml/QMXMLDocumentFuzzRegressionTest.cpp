// Replays the document-file fuzz corpus kept under tests/fixtures/fuzz/xml
// (seed files and every input that once made the read fail) through the
// fuzz target's own read.

#include <gtest/gtest.h>

#include "../../../fuzz/QMXMLDocumentFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMXMLDocumentFuzzRegressionTest, EveryKeptInputReadsOrIsRefusedWithoutFailing) {
    const int read = qmtest::ReplayCorpus("fuzz/xml", qmfuzz::ReadXMLDocumentBytes);
    // The seeds hold whole documents: the corpus is not all damage.
    EXPECT_GT(read, 0);
}
