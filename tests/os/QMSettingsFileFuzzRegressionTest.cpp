// Replays the settings file corpus (tests/fixtures/fuzz/settings) and the
// hand-written settings files through the fuzz target's own read: what
// the program writes of what it read reads back as written.

#include <gtest/gtest.h>

#include "../../fuzz/QMSettingsFileFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMSettingsFileFuzzRegressionTest, EveryKeptFileReadsAndWritesBackAsItsOwn) {
    for (const char* corpus : {"fuzz/settings", "registry"})
        qmtest::ReplayCorpus(corpus, [](const uint8_t* data, size_t size) {
            qmfuzz::ReadSettingsFile(data, size);
            return true;
        });
}
