#include "QMStringResourceKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace QMStringKeys;

struct TableCase {
    const QMStringResourceID* keys;
    size_t count;
    std::string_view name;
};

class QMStringResourceKeysTables : public testing::TestWithParam<TableCase> {};

TEST_P(QMStringResourceKeysTables, KeysRunFromZeroToTheLastIndexUnderTheTableName) {
    const auto& t = GetParam();
    for (size_t i = 0; i < t.count; ++i) {
        EXPECT_EQ(t.keys[i].index, static_cast<int32_t>(i));
        EXPECT_EQ(t.keys[i].table, t.name);
    }
}

INSTANTIATE_TEST_SUITE_P(All, QMStringResourceKeysTables,
                         testing::Values(TableCase{kAdditionalStrings.data(), kAdditionalStrings.size(), "Additional Strings"},
                                         TableCase{kQuillmate.data(), kQuillmate.size(), "Quillmate"},
                                         TableCase{kCore.data(), kCore.size(), "Core"}));

TEST(QMStringResourceKeys, FirstAndLastIndexesOfEachTable) {
    EXPECT_EQ(kAdditionalStrings.back().index, 443);
    EXPECT_EQ(kQuillmate.back().index, 553);
    EXPECT_EQ(kCore.back().index, 109);
    EXPECT_EQ(kCore.front().index, 0);
}

TEST(QMStringResourceKeys, NamedKeysStandAtTheirPlaces) {
    EXPECT_EQ(kCoreReadingProgress, (QMStringResourceID{"Core", 38}));
    EXPECT_EQ(kCoreWritingProgress, (QMStringResourceID{"Core", 39}));
    EXPECT_EQ(kCoreStyleBold, (QMStringResourceID{"Core", 1}));
    EXPECT_EQ(kCoreStyleSmallCaps, (QMStringResourceID{"Core", 12}));
    EXPECT_EQ(kQuillmateScriptNoteAnchorUndo, (QMStringResourceID{"Quillmate", 553}));
    EXPECT_EQ(kAdditionalStringsLocale, (QMStringResourceID{"Additional Strings", 420}));
    // The same index in two tables names two different texts.
    EXPECT_NE(kCore[30], kQuillmate[30]);
}

}  // namespace
