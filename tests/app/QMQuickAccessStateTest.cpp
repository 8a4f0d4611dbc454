// The quick-access tool bar's stored form: the id list's bytes written by
// hand from its layout (a two-byte count, or FF FF and a four-byte count,
// then four bytes an id, all little-endian), lists that do not add up
// refused, and what another copy of the program reads back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMQuickAccessState.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes.push_back(char(value));
    return bytes;
}

TEST(QMQuickAccessStateTest, TheIdListHasItsFixedLayout) {
    // Save (57603) and Undo (57643): 0xE103 and 0xE12B.
    const std::string two = Bytes({0x02, 0x00, 0x03, 0xE1, 0x00, 0x00, 0x2B, 0xE1, 0x00, 0x00});
    EXPECT_EQ(QMQuickAccessState::EncodeCommands({57603, 57643}), two);
    EXPECT_EQ(QMQuickAccessState::DecodeCommands(two), (std::vector<int32_t>{57603, 57643}));
    EXPECT_EQ(QMQuickAccessState::EncodeCommands({}), Bytes({0x00, 0x00}));
    EXPECT_EQ(QMQuickAccessState::DecodeCommands(Bytes({0x00, 0x00})), std::vector<int32_t>{});

    // From 0xFFFF ids on, the count takes four bytes after FF FF.
    const std::vector<int32_t> many(0xFFFF, 101);
    const std::string long_ = QMQuickAccessState::EncodeCommands(many);
    ASSERT_EQ(long_.size(), 6u + 4u * 0xFFFF);
    EXPECT_EQ(long_.substr(0, 6), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(QMQuickAccessState::DecodeCommands(long_), many);
}

TEST(QMQuickAccessStateTest, BytesThatDoNotAddUpAreRefused) {
    const std::string cases[] = {
        Bytes({}),
        Bytes({0x01}),
        Bytes({0x01, 0x00, 0x03, 0xE1, 0x00}),                    // an id cut short
        Bytes({0x01, 0x00, 0x03, 0xE1, 0x00, 0x00, 0x07}),        // a byte left over
        Bytes({0xFF, 0xFF, 0x01, 0x00}),                          // a long count cut short
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x02}),  // a count far beyond the bytes
    };
    for (const std::string& bytes : cases) EXPECT_FALSE(QMQuickAccessState::DecodeCommands(bytes)) << bytes.size();
}

TEST(QMQuickAccessStateTest, WhatIsWrittenIsReadBackAndWhatIsUnreadableReadsAsTheDefault) {
    qmtest::TempDir folder;
    const auto file = folder.Path() / "registry.conf";
    QMRegistryStore store(file);
    EXPECT_EQ(QMQuickAccessState::Read(store), QMQuickAccessState{});  // nothing stored: empty, above

    const QMQuickAccessState kept{{57603, 57643, 101}, false};
    ASSERT_TRUE(kept.Write(store));
    QMRegistryStore other(file);
    EXPECT_EQ(QMQuickAccessState::Read(other), kept);
    const auto onTop = other.GetValue(QMQuickAccessState::kKey, QMQuickAccessState::kOnTopValue);
    ASSERT_TRUE(onTop);
    EXPECT_EQ(onTop->type, QMRegistryType::Integer);
    EXPECT_EQ(onTop->integer, 0);

    // A damaged list and a place of the wrong type: empty and above.
    other.SetValue(QMQuickAccessState::kKey, QMQuickAccessState::kCommandsValue, QMRegistryValue::Binary(Bytes({0x05})));
    other.SetValue(QMQuickAccessState::kKey, QMQuickAccessState::kOnTopValue, QMRegistryValue::String("0"));
    EXPECT_EQ(QMQuickAccessState::Read(other), QMQuickAccessState{});
}

}  // namespace
