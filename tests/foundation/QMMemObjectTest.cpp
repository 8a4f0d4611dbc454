/*
 * Tests a growable byte block with a read and write position. Most cases start from a block filled
 * with known bytes, work at a chosen position, and compare the bytes or the position afterwards.
 * Positions and lengths outside the block are clamped, while a size beyond the 32-bit range raises
 * an exception and leaves the content as it was.
 */
#include "QMMemObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string MemBytes(const QMMemObject& block) { return std::string(block.GetData(), block.GetLength()); }

// A block holding the bytes, at the position.
struct FilledBlock : QMMemObject {
    FilledBlock(const std::string& bytes, int32_t position) : QMMemObject(0, 256) {
        Write(bytes.data(), static_cast<int32_t>(bytes.size()));
        // Write leaves the position after the last byte, so it is set afterwards.
        SetPosition(position);
    }
};

}  // namespace

TEST(QMMemObjectTest, CapacityGrowsByAtLeastTheIncrement) {
    QMMemObject small(0, 256);
    EXPECT_EQ(small.GetCapacity(), 1);
    small.Write("0123456789", 10);
    // One byte plus the increment of 256 gives 257, enough for 10 bytes. For 1000 bytes that falls
    // short, and the block grows to exactly 1000.
    EXPECT_EQ(small.GetCapacity(), 257);

    QMMemObject large(0, 256);
    const std::string thousand(1000, 'x');
    large.Write(thousand.data(), 1000);
    EXPECT_EQ(large.GetCapacity(), 1000);
    EXPECT_EQ(MemBytes(large), thousand);
}

TEST(QMMemObjectTest, WriteOverwritesAndExtends) {
    FilledBlock block("abcd", 2);
    block.Write("XYZ", 3);
    EXPECT_EQ(MemBytes(block), "abXYZ");
    EXPECT_EQ(block.GetPosition(), 5);
}

struct EditCase {
    // Used as part of the test's name, so it must be unique and free of spaces.
    const char* name;
    int32_t position;
    int32_t deleteCount;  // -1: insert "XY" instead
    const char* expected;
    int32_t expectedPosition;
};

class QMMemObjectEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(QMMemObjectEditTest, EditsAtThePosition) {
    const auto& c = GetParam();
    FilledBlock block("abcd", c.position);
    if (c.deleteCount < 0)
        block.Insert("XY", 2);
    else
        block.Delete(c.deleteCount);
    EXPECT_EQ(MemBytes(block), c.expected);
    // An insertion moves the position past the new bytes, from 1 to 3 for XY; a deletion leaves it
    // in place.
    EXPECT_EQ(block.GetPosition(), c.expectedPosition);
}

INSTANTIATE_TEST_SUITE_P(Cases, QMMemObjectEditTest,
                         testing::Values(EditCase{"InsertInside", 1, -1, "aXYbcd", 3},
                                         EditCase{"InsertAtEnd", 4, -1, "abcdXY", 6},
                                         EditCase{"DeleteTwo", 1, 2, "ad", 1},
                                         EditCase{"DeletePastEnd", 1, 10, "a", 1},
                                         EditCase{"DeleteNothing", 1, 0, "abcd", 1},
                                         EditCase{"DeleteAtEnd", 4, 2, "abcd", 4}),
                         [](const auto& info) { return info.param.name; });

TEST(QMMemObjectTest, SetLengthClampsThePositionAndZeroesGrownBytes) {
    FilledBlock block("abcd", 3);
    block.SetLength(2);
    EXPECT_EQ(block.GetPosition(), 2);
    // The bytes c and d must not come back when the block grows again.
    block.SetLength(4);
    EXPECT_EQ(MemBytes(block), std::string("ab\0\0", 4));
    block.SetLength(-5);
    EXPECT_EQ(block.GetLength(), 0);
    EXPECT_EQ(block.GetPosition(), 0);
}

TEST(QMMemObjectTest, ReadDeliversWhatRemainsAndLeavesTheRestOfTheBuffer) {
    FilledBlock block("0123456789", 6);
    char buffer[8];
    // The dots show that the four bytes beyond the data stay untouched.
    std::fill(std::begin(buffer), std::end(buffer), '.');
    EXPECT_EQ(block.Read(buffer, 8), 4);
    EXPECT_EQ(std::string(buffer, 8), "6789....");
    EXPECT_EQ(block.GetPosition(), 10);
    EXPECT_TRUE(block.AtEnd());
    EXPECT_EQ(block.Read(buffer, 8), 0);
}

TEST(QMMemObjectTest, PositionAndTruncate) {
    FilledBlock block("abcd", 0);
    block.SetPosition(99);
    EXPECT_EQ(block.GetPosition(), 4);
    block.SetPosition(-1);
    EXPECT_EQ(block.GetPosition(), 0);
    block.SetPosition(1);
    block.Truncate();
    EXPECT_EQ(MemBytes(block), "a");
}

TEST(QMMemObjectTest, GrowingPastTwoGibibytesFailsAsAllocation) {
    QMMemObject block(0, 0);
    block.Write("abcd", 4);
    block.SetPosition(2);
    // Position + count passes the 32-bit range: nothing must be written.
    EXPECT_THROW(block.Write("x", INT32_MAX), std::bad_alloc);
    // Here position plus count, 2 + INT32_MAX - 2, still fits; it is the length of 4 plus the
    // count that passes the range.
    EXPECT_THROW(block.Insert("x", INT32_MAX - 2), std::bad_alloc);
    EXPECT_EQ(MemBytes(block), "abcd");
}
