/*
 * Checks the byte layout and the damage handling of vectors in a stream, and of QMSet, which
 * stores its members as such a vector. A vector is a big-endian 32-bit count followed by its
 * elements: objects as records with a length in front, strings as a length and their bytes. Write
 * and Read handle just that content, while WriteObject and ReadObject put one more record length
 * around it. The vector wrapper works on the caller's std::vector, so results are checked there.
 */
#include "QMStreamObjectVector.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "QMSet.h"
#include "QMTestSupport.h"
#include "StreamTestObjects.h"
#include "StreamTestSupport.h"

using qmtest::Data;
using qmtest::Hex;
using qmtest::IntsObject;
using qmtest::ToHex;
using qmtest::Written;

namespace {

// The default of -1 lets a test tell an element that was never read from one that was read.
struct OneInt : QMStreamObject {
    void Read(QMIStream& in) override { in.ReadInt32(value); }
    void Write(QMOStream& out) const override { out.WriteInt32(value); }
    int32_t value = -1;
};

TEST(QMStreamObjectVectorTest, WritesACountAndOneRecordPerElement) {
    const std::vector<IntsObject> objects{IntsObject({1}), IntsObject({2})};
    EXPECT_EQ(ToHex(Written([&](QMOStream& o) { QMStreamObjectVector(objects).Write(o); })),
              ToHex(Hex("00 00 00 02  00 00 00 04 00 00 00 01  00 00 00 04 00 00 00 02")));

    const std::vector<std::string> strings{"ab", ""};
    EXPECT_EQ(ToHex(Written([&](QMOStream& o) { QMStreamObjectVector(strings).Write(o); })),
              ToHex(Hex("00 00 00 02  00 00 00 02 61 62  00 00 00 00")));
}

TEST(QMStreamObjectVectorTest, MissingRecordsGiveDefaultElementsAndOldElementsGo) {
    // A record holding a count of 3 and only two element records.
    Data data(Hex("00 00 00 14  00 00 00 03  00 00 00 04 00 00 00 01  00 00 00 04 00 00 00 02"));
    // The outer length 0x14 is 20: 4 bytes of count and two element records of 8. The four old
    // elements must give way to exactly three.
    QMIStream in(data.block);
    std::vector<OneInt> objects(4);
    QMStreamObjectVector<OneInt> vector(objects);
    in.ReadObject(vector);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].value, 1);
    EXPECT_EQ(objects[1].value, 2);
    EXPECT_EQ(objects[2].value, -1);
    EXPECT_TRUE(in.AtEnd());
}

TEST(QMStreamObjectVectorTest, StringVectorsRoundTrip) {
    std::vector<QMString> written{"Ann", "Bob"};
    Data data(Written([&](QMOStream& o) { o.WriteObject(QMStreamObjectVector(written)); }));
    QMIStream in(data.block);
    std::vector<QMString> read{"old"};
    QMStreamObjectVector<QMString> vector(read);
    in.ReadObject(vector);
    EXPECT_EQ(read, written);
}

TEST(QMStreamObjectVectorTest, AHostileCountFailsBeforeAllocating) {
    Data data(Hex("7F FF FF FF 00 00 00 04 00 00 00 01"));
    QMIStream in(data.block);
    std::vector<IntsObject> objects{IntsObject({5})};
    QMStreamObjectVector<IntsObject> vector(objects);
    // The count is 2147483647 with only 8 bytes behind it. The old element surviving shows that
    // the check comes before the vector is changed.
    EXPECT_THROW(vector.Read(in), QMException);
    EXPECT_EQ(objects.size(), 1u);  // untouched
}

// Each element takes at least 4 bytes (a string or a record holds its
// length), so a count that even that could not fit is damage: 1 MiB of
// data cannot hold a million set members.
TEST(QMStreamObjectVectorTest, ACountIsBoundedByTheSmallestElement) {
    // Count 3 and 8 bytes: 3 records of 4 bytes cannot fit.
    Data records(Hex("00 00 00 03  00 00 00 00  00 00 00 00"));
    QMIStream in(records.block);
    std::vector<OneInt> objects;
    QMStreamObjectVector<OneInt> vector(objects);
    EXPECT_THROW(vector.Read(in), QMException);

    std::string hostile = Hex("00 10 00 00");  // 1048576 members
    // The data holds as many bytes as the count has members, so a check of one byte per element
    // would let it pass. At 4 bytes each, 1048576 members need 4 MiB.
    hostile += std::string(1 << 20, '\x01');
    Data big(hostile);
    QMIStream bigIn(big.block);
    std::vector<QMSetMember> members;
    QMStreamObjectVector<QMSetMember> memberVector(members);
    EXPECT_THROW(memberVector.Read(bigIn), QMException);
    EXPECT_TRUE(members.empty());
}

TEST(QMStreamObjectVectorTest, AStringVectorWhoseStringsRunOutIsDamaged) {
    // Count 3, two strings of 10 bytes: 28 bytes would fit 3 lengths, but
    // the third string is missing.
    Data data(Hex("00 00 00 03  00 00 00 0a 30 31 32 33 34 35 36 37 38 39  00 00 00 0a 30 31 32 33 34 35 36 37 38 39"));
    for (int kind = 0; kind < 2; ++kind) {
        QMIStream in(data.block);
        in.Rewind();
        // The count passes the size check, as 3 * 4 = 12 is below 28, so the failure must come
        // from reading the strings. Both ways of reading a string vector have to notice it.
        if (kind == 0) {
            std::vector<std::string> strings;
            QMStreamObjectVector<std::string> vector(strings);
            EXPECT_THROW(vector.Read(in), QMException);
        } else {
            std::vector<std::string> strings;
            EXPECT_THROW(in.ReadStringVector(strings), QMException);
        }
    }
}

TEST(QMSetTest, NamesAreUpperCasedAndNewNamesAreOn) {
    QMSet set;
    // Asking for an unknown name adds it, switched on, so IsOn changes the set.
    EXPECT_TRUE(set.IsOn("Action"));
    ASSERT_EQ(set.GetMembers().size(), 1u);
    EXPECT_EQ(set.GetMembers()[0].GetName(), "ACTION");
    set.TurnOff("action");
    EXPECT_FALSE(set.IsOn("ACTION"));
    EXPECT_EQ(set.GetMembers().size(), 1u);
    set.Add("Dialogue");
    set.TurnOn("action");
    EXPECT_TRUE(set.IsOn("Action"));
    EXPECT_EQ(set.GetMembers()[1].GetName(), "DIALOGUE");
}

TEST(QMSetTest, MembersAndSetsHaveTheirBytes) {
    // The state follows the name as two bytes: 00 00 for off, 00 01 for on.
    EXPECT_EQ(ToHex(Written([](QMOStream& o) { QMSetMember("ACT", false).Write(o); })),
              ToHex(Hex("00 00 00 03 41 43 54 00 00")));

    QMSet set;
    set.Add("a");
    // Turning off an unknown name adds it as off.
    set.TurnOff("b");
    // Each member takes 4 + 1 + 2 = 7 bytes. With its length that is 11, so the vector is 4 + 2 *
    // 11 = 26 (0x1A) and the set's record 4 + 26 = 30 (0x1E).
    const auto bytes = Written([&](QMOStream& o) { o.WriteObject(set); });
    // The set's record holds the members' vector as one nested record.
    EXPECT_EQ(ToHex(bytes), ToHex(Hex("00 00 00 1E  00 00 00 1A  00 00 00 02"
                                      "  00 00 00 07 00 00 00 01 41 00 01"
                                      "  00 00 00 07 00 00 00 01 42 00 00")));
    Data data(bytes);
    QMIStream in(data.block);
    QMSet read;
    read.Add("stale");
    in.ReadObject(read);
    // The size has to be checked first, because IsOn would add a missing "A" and answer true.
    ASSERT_EQ(read.GetMembers().size(), 2u);
    EXPECT_TRUE(read.IsOn("A"));
    EXPECT_FALSE(read.IsOn("B"));
}

}  // namespace
