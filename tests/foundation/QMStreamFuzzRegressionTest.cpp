// Replays the fuzz corpus kept under tests/fixtures/fuzz/streams (seed
// inputs and every input that once made the stream readers fail) through
// the fuzz target's own reader. Under the sanitizers of a QM_SANITIZE
// build this catches memory errors too; here it catches crashes, hangs
// and exceptions other than "Corrupted file".

#include <gtest/gtest.h>

#include "../../fuzz/QMStreamFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMStreamFuzzRegressionTest, EveryKeptInputReadsWithoutFailing) {
    qmtest::ReplayCorpus("fuzz/streams", [](const uint8_t* data, size_t size) {
        qmfuzz::ReadAll(data, size);
        return true;
    });
}
