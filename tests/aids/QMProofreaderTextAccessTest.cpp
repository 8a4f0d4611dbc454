// Where the Format Assistant was told to ignore a problem in a text: a
// range covers the paragraphs inside it for that problem only, follows the
// text's edits, and counts for nothing once the text has gone.

#include "QMProofreaderTextAccess.h"

#include <gtest/gtest.h>

#include <memory>

#include "QMRangeSpec.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxTestGraphics.h"

namespace {

using R = QMGenericRange<int>;

// The text engine, for the texts the tests make.
struct AccessTextEngine {
    TxTestPlatformScope platform;
    QMTxEngineScope txEngine;
};

TEST(QMProofreaderTextAccess, AnIgnoredRangeCoversItsParagraphsForItsProblemOnly) {
    const AccessTextEngine engine;
    QMTxText text(nullptr, nullptr);
    text.InsertText("One.\rTwo.\rThree.\rFour.", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    QMProofreaderTextAccess access(&text);
    EXPECT_TRUE(access.IsFor(&text));
    EXPECT_EQ(access.GetTextLength(), text.GetTextLength());
    access.AddIgnoredRange("empty", R(10, 20));
    access.AddIgnoredRange("empty", R(5, 8));
    access.AddIgnoredRange("empty", R(12, 12));  // empty: dropped
    EXPECT_TRUE(access.IsIgnored("empty", R(11, 15)));
    EXPECT_TRUE(access.IsIgnored("empty", R(5, 8)));
    EXPECT_FALSE(access.IsIgnored("empty", R(8, 11)));
    EXPECT_FALSE(access.IsIgnored("blank", R(11, 15)));

    // Text typed before the ranges moves them on.
    text.InsertText("Night. ", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    EXPECT_FALSE(access.IsIgnored("empty", R(5, 8)));
    EXPECT_TRUE(access.IsIgnored("empty", R(12, 15)));
    EXPECT_TRUE(access.IsIgnored("empty", R(18, 22)));
}

TEST(QMProofreaderTextAccess, ATextThatGoesTakesItsIgnoredRangesWithIt) {
    const AccessTextEngine engine;
    auto text = std::make_unique<QMTxText>(nullptr, nullptr);
    text->InsertText("One.\rTwo.", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    QMProofreaderTextAccess access(text.get());
    access.AddIgnoredRange("empty", R(0, 5));
    ASSERT_TRUE(access.IsIgnored("empty", R(0, 5)));
    text.reset();
    EXPECT_FALSE(access.HasText());
    EXPECT_FALSE(access.IsIgnored("empty", R(0, 5)));
}

}  // namespace
