/*
 * Checks how QMParagraphIterator steps through the paragraphs of a text. An iterator made from a
 * position starts at the paragraph holding it, gives that paragraph's range, and is advanced until
 * it meets the end iterator. Copies share one place, so advancing one moves the others too.
 */
#include "QMParagraphIterator.h"

#include <gtest/gtest.h>

#include "QMTextPosition.h"
#include "TextEditSupport.h"

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

class QMParagraphIteratorTest : public texttest::TextEditTest {
protected:
    // Collects the start and end of the paragraphs from the given offset on.
    Pairs Walk(int32_t from) {
        Pairs pairs;
        const QMParagraphIterator end = text.CreateParagraphIteratorEnd();
        for (QMParagraphIterator it = text.CreateParagraphIterator(QMTextPosition(from)); it.NotEquals(end);
             it.Advance()) {
            pairs.emplace_back(it.Get().GetStart(), it.Get().GetEnd());
            // A walk that never meets the end stops after eleven pairs, so it fails the comparison
            // instead of hanging.
            if (pairs.size() > 10) break;
        }
        return pairs;
    }
};

TEST_F(QMParagraphIteratorTest, WalksEachParagraphWithItsReturnThenReachesTheEnd) {
    Put("INT. HOUSE\rJOHN\rHello.");
    // A range includes its closing return: ten characters and a return give 0 to 11, and the last
    // paragraph, which has none, ends with the text at 22.
    EXPECT_EQ(Walk(0), (Pairs{{0, 11}, {11, 16}, {16, 22}}));
    EXPECT_EQ(Walk(13), (Pairs{{11, 16}, {16, 22}})) << "from the middle of a paragraph, its start";
}

TEST_F(QMParagraphIteratorTest, AnEmptyTextIsOneEmptyParagraph) { EXPECT_EQ(Walk(0), (Pairs{{0, 0}})); }

TEST_F(QMParagraphIteratorTest, CopiesShareTheirPlaceButAdvanceAfterKeepsTheOldOne) {
    Put("a\rb\rc");
    QMParagraphIterator it = text.CreateParagraphIterator(QMTextPosition(0));
    QMParagraphIterator copy = it;
    copy.Advance();
    EXPECT_EQ(it.Get().GetStart(), 2);
    // The returned iterator has a place of its own and stays at 2, while the iterator and its
    // earlier copy both move on to 4.
    const QMParagraphIterator before = it.AdvanceAfter();
    EXPECT_EQ(before.Get().GetStart(), 2);
    EXPECT_EQ(it.Get().GetStart(), 4);
    EXPECT_EQ(copy.Get().GetStart(), 4);
}

TEST_F(QMParagraphIteratorTest, DistanceCountsStepsAndAWalkToAnEarlierParagraphEndsAtOnce) {
    Put("a\rb\rc\rd");
    QMParagraphIterator first = text.CreateParagraphIterator(QMTextPosition(0));
    const QMParagraphIterator third = text.CreateParagraphIterator(QMTextPosition(4));
    EXPECT_EQ(QMParagraphIterator::Distance(first, third), 2);
    // Distance walks its first argument forward to the second, so first now stands at the third
    // paragraph.
    EXPECT_TRUE(first.Equals(third));

    QMParagraphIterator last = text.CreateParagraphIterator(QMTextPosition(6));
    const QMParagraphIterator second = text.CreateParagraphIterator(QMTextPosition(2));
    // NotEquals is false once the iterator is past its target, here 6 against 2, so a loop on it
    // ends at once and Distance takes no step.
    EXPECT_FALSE(last.NotEquals(second));
    EXPECT_EQ(QMParagraphIterator::Distance(last, second), 0);
    EXPECT_EQ(last.Get().GetStart(), 6);
    EXPECT_TRUE(text.CreateParagraphIterator(QMTextPosition(0)).AdvanceBy(9).Equals(text.CreateParagraphIteratorEnd()));
}

}  // namespace
