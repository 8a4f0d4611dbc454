// Replays the engine-file fuzz corpus kept under tests/fixtures/fuzz/engine
// (seed files and every input that once made the reader fail) through the
// fuzz target's own reader. Under the sanitizers of a QM_SANITIZE build
// this catches memory errors too; here it catches crashes, hangs, broken
// invariants and exceptions.

#include <gtest/gtest.h>

#include "../../fuzz/TxDocumentFuzzReader.h"
#include "QMTestSupport.h"

TEST(TxFileFuzzRegressionTest, EveryKeptInputReadsWithoutFailing) {
    qmtest::ReplayCorpus("fuzz/engine", [](const uint8_t* data, size_t size) {
        txfuzz::ReadDocument(data, size);
        return true;
    });
}
