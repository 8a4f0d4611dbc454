// Replays the RTF fuzz corpus (tests/fixtures/fuzz/rtf: unbalanced
// braces, deep nesting, an unknown code page, binary garbage, cut
// destinations and escapes) and the RTF fixtures through the fuzz
// target's own reader.

#include <gtest/gtest.h>

#include "../../../fuzz/QMRTFFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMRTFFuzzRegressionTest, EveryKeptInputReadsToItsEnd) {
    for (const char* corpus : {"fuzz/rtf", "rtf"})
        qmtest::ReplayCorpus(corpus, [](const uint8_t* data, size_t size) {
            qmfuzz::ReadRTF(data, size);
            return true;
        });
}
