// Replays the clipboard-scrap fuzz corpus kept under
// tests/fixtures/fuzz/scraps (seed scraps and every input that once made
// the paste fail) through the fuzz target's own paste. Under the
// sanitizers of a QM_SANITIZE build this catches memory errors too; here
// it catches crashes, hangs, texts changed by a refused paste and
// exceptions other than the program's own.

#include <gtest/gtest.h>

#include "../../fuzz/QMScrapFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMScrapFuzzRegressionTest, EveryKeptInputPastesOrIsRefusedWithoutFailing) {
    const int pasted = qmtest::ReplayCorpus("fuzz/scraps", qmfuzz::PasteScrapBytes);
    // The seeds hold whole scraps of both kinds: the corpus is not all damage.
    EXPECT_GT(pasted, 0);
}
