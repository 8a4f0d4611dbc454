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
    EXPECT_THROW(vector.Read(in), QMException);
    EXPECT_EQ(objects.size(), 1u);  // untouched
}

TEST(QMSetTest, NamesAreUpperCasedAndNewNamesAreOn) {
    QMSet set;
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
    EXPECT_EQ(ToHex(Written([](QMOStream& o) { QMSetMember("ACT", false).Write(o); })),
              ToHex(Hex("00 00 00 03 41 43 54 00 00")));

    QMSet set;
    set.Add("a");
    set.TurnOff("b");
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
    ASSERT_EQ(read.GetMembers().size(), 2u);
    EXPECT_TRUE(read.IsOn("A"));
    EXPECT_FALSE(read.IsOn("B"));
}

}  // namespace
