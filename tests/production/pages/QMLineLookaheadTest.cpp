#include <gtest/gtest.h>

#include "PageScript.h"
#include "QMLineLookahead.h"

namespace {

// Twelve one-line action paragraphs on pages of ten lines: the last page
// holds two.
struct TwelveLines : PageScript {
    TwelveLines() {
        Paragraphs paragraphs;
        for (int i = 0; i < 12; ++i) paragraphs.push_back({"He waits " + std::to_string(i + 10) + ".", "Action"});
        Put(paragraphs, 10);
        look.Begin(&Text());
    }
    QMLineLookahead look;
};

TEST(QMLineLookahead, FillFromTheStartHoldsThePageEnd) {
    TwelveLines s;
    ASSERT_TRUE(s.look.Fill(s.Document(), 0, -1));
    // Entries 0 to 4: the last five lines of a page longer than ten lines'
    // worth of look-ahead; 5 and 6: the two lines of the last page.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s.look.GetOffset(i), s.starts[5 + i]) << i;
        EXPECT_EQ(s.look.GetPage(i) - s.look.GetPage(0), i < 5 ? 0 : 1) << i;
        EXPECT_EQ(s.look.GetElementType(i), 4) << i;
        EXPECT_TRUE(s.look.StartsParagraph(i)) << i;
        EXPECT_EQ(s.look.GetCrossedBlock(i), 0) << i;
    }
    for (int i = 7; i < 10; ++i) {
        EXPECT_EQ(s.look.GetOffset(i), -1) << i;
        EXPECT_EQ(s.look.GetFlags(i), -1) << i;
        EXPECT_EQ(s.look.GetPage(i), -1) << i;
        EXPECT_EQ(s.look.GetElementType(i), 0) << i;
    }
}

TEST(QMLineLookahead, FillWithoutANextPageFails) {
    TwelveLines s;
    EXPECT_FALSE(s.look.Fill(s.Document(), 0, s.starts[10]));
}

TEST(QMLineLookahead, ResetEmptiesEveryEntry) {
    TwelveLines s;
    ASSERT_TRUE(s.look.Fill(s.Document(), 0, -1));
    s.look.Reset();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.look.GetOffset(i), -1);
        EXPECT_EQ(s.look.GetElementType(i), 0);
    }
}

TEST(QMLineLookahead, PageStartIsTheFirstLineOfAPage) {
    TwelveLines s;
    EXPECT_TRUE(QMLineLookahead::IsPageStart(s.Document(), 0, 0));
    EXPECT_TRUE(QMLineLookahead::IsPageStart(s.Document(), 0, s.starts[10]));
    EXPECT_FALSE(QMLineLookahead::IsPageStart(s.Document(), 0, s.starts[9]));
    EXPECT_FALSE(QMLineLookahead::IsPageStart(s.Document(), 0, s.starts[10] + 1));  // not a line start
}

}  // namespace
