// The program installs its font aliases at start-up, before Qt first lists
// the fonts (it reads the configuration only then). The test program does
// the same before its first test, so that a test showing a window or a tip
// early cannot leave the screenplay faces to the system's own matching.

#include <gtest/gtest.h>

#include "QPGraphicsPlatform.h"

namespace {

class FontAliasesFirst : public testing::Environment {
public:
    void SetUp() override { QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf"); }
};

[[maybe_unused]] testing::Environment* const kFontAliases = testing::AddGlobalTestEnvironment(new FontAliasesFirst);

}  // namespace
