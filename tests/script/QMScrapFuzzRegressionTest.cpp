// Replays the clipboard-scrap fuzz corpus kept under
// tests/fixtures/fuzz/scraps (seed scraps and every input that once made
// the paste fail) through the fuzz target's own paste. Under the
// sanitizers of a QM_SANITIZE build this catches memory errors too; here
// it catches crashes, hangs, texts changed by a refused paste and
// exceptions other than the program's own.

#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/QMScrapFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMScrapFuzzRegressionTest, EveryKeptInputPastesOrIsRefusedWithoutFailing) {
    const auto folder = qmtest::Fixture("fuzz/scraps");
    int inputs = 0;
    int pasted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = qmtest::ReadFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        bool ok = false;
        EXPECT_NO_THROW(ok = qmfuzz::PasteScrapBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        pasted += ok ? 1 : 0;
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no inputs under " << folder;
    // The seeds hold whole scraps of both kinds: the corpus is not all damage.
    EXPECT_GT(pasted, 0);
}
