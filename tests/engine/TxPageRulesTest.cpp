#include "TxPageRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "TxDocInfo.h"
#include "TxParInfo.h"

namespace {

struct LineSpec {
    int32_t container;
    bool paragraphStart;
};

// One piece per line, ten characters each, then the terminator.
std::vector<TxLineRecord> Block(const std::vector<LineSpec>& lines) {
    std::vector<TxLineRecord> records;
    uint16_t offset = 0;
    for (const LineSpec& line : lines) {
        TxLineRecord r;
        r.offset = offset;
        r.container = line.container;
        r.flags = kTxPieceValid | kTxPieceLineStart | kTxPieceLineEnd | (line.paragraphStart ? kTxPieceParagraphStart : 0);
        records.push_back(r);
        offset = uint16_t(offset + 10);
    }
    TxLineRecord end;
    end.offset = offset;
    end.flags = kTxPieceTerminator;
    records.push_back(end);
    return records;
}

TEST(TxPageRulesTest, NeedsNewContainer) {
    struct Case {
        uint32_t info;
        uint16_t line;
        int32_t next;
        uint16_t nextPar;
        bool expected;
    };
    for (Case c : {Case{0, kTxPiecePageBreak, 10, 0, false}, Case{kTxInfoRepeatDown, kTxPiecePageBreak, 10, 0, true},
                   Case{kTxInfoFixedPageArea, kTxPieceContainerBreak, 10, 0, true},
                   Case{kTxInfoRepeatDown, kTxPieceParagraphEnd, 10, kTxParPageBreakBefore, true},
                   Case{kTxInfoRepeatDown, kTxPieceParagraphEnd, 0, kTxParPageBreakBefore, false},
                   Case{kTxInfoRepeatDown, 0, 10, kTxParPageBreakBefore, false},
                   Case{kTxInfoRepeatDown, kTxPieceParagraphEnd, 10, kTxParKeepWithNext, false}}) {
        EXPECT_EQ(TxNeedsNewContainer(c.info, c.line, c.next, c.nextPar), c.expected)
            << c.info << " " << c.line << " " << c.next << " " << c.nextPar;
    }
}

TEST(TxPageRulesTest, WidowMovesTheWholeParagraph) {
    // Paragraph two has its last line alone at the top of container 1.
    auto block = Block({{0, true}, {0, false}, {0, false}, {0, true}, {0, false}, {1, false}});
    TxLineRange range{0, 60};
    EXPECT_EQ(TxCountLinesAfterBreak(block.data(), &range), 1);
    EXPECT_EQ(range.start, 30);
    EXPECT_EQ(range.end, 60);
}

TEST(TxPageRulesTest, OrphanMovesTheWholeParagraph) {
    // Paragraph two leaves its first line alone at the bottom of container 0.
    auto block = Block({{0, true}, {0, false}, {0, false}, {0, true}, {1, false}, {1, false}});
    TxLineRange range{0, 60};
    EXPECT_EQ(TxCountLinesBeforeBreak(block.data(), &range), 1);
    EXPECT_EQ(range.start, 30);
    EXPECT_EQ(range.end, 40);
}

TEST(TxPageRulesTest, ParagraphsThatDoNotSplitCountNothing) {
    // Each paragraph in a container of its own.
    auto whole = Block({{0, true}, {0, false}, {1, true}, {1, false}});
    TxLineRange range{0, 40};
    EXPECT_EQ(TxCountLinesAfterBreak(whole.data(), &range), 0);
    range = TxLineRange{0, 40};
    EXPECT_EQ(TxCountLinesBeforeBreak(whole.data(), &range), 0);
    auto single = Block({{0, true}});
    range = TxLineRange{0, 10};
    EXPECT_EQ(TxCountLinesAfterBreak(single.data(), &range), 0);
}

TEST(TxPageRulesTest, KeepTogetherRuns) {
    // A scene heading and a character name keep with what follows them.
    std::vector<TxParagraphSpan> paragraphs = {{0, 10, 0},
                                               {10, 20, kTxParKeepWithNext},
                                               {20, 30, kTxParKeepWithNext},
                                               {30, 40, 0},
                                               {40, 50, 0},
                                               {50, 60, kTxParKeepWithNext}};
    TxLineRange run;
    ASSERT_TRUE(TxFindKeepTogetherRun(paragraphs, 0, &run));
    EXPECT_EQ(run.start, 10);
    EXPECT_EQ(run.end, 40);
    // Starting inside a run still finds all of it.
    ASSERT_TRUE(TxFindKeepTogetherRun(paragraphs, 25, &run));
    EXPECT_EQ(run.start, 10);
    EXPECT_EQ(run.end, 40);
    // A keeping paragraph at the end keeps with nothing after it.
    ASSERT_TRUE(TxFindKeepTogetherRun(paragraphs, 40, &run));
    EXPECT_EQ(run.start, 50);
    EXPECT_EQ(run.end, 60);
    EXPECT_FALSE(TxFindKeepTogetherRun(paragraphs, 60, &run));
    EXPECT_FALSE(TxFindKeepTogetherRun({}, 0, &run));
}

}  // namespace
