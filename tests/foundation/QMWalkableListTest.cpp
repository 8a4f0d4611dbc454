/*
 * Covers a list of borrowed pointers that may change while it is being walked. The members are
 * locals of the tests, and their one-letter names, joined in walk order, show which were visited
 * and what the list holds afterwards.
 */
#include "QMWalkableList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct Member {
    char name;
};

std::string Names(QMWalkableList<Member>& list) {
    std::string names;
    list.ForEach([&](Member& m) { names += m.name; });
    return names;
}

TEST(QMWalkableList, MembersLeavingAndJoiningDuringAWalk) {
    Member a{'a'}, b{'b'}, c{'c'}, d{'d'};
    QMWalkableList<Member> list;
    // The second &a and the null are ignored: the walk below sees a once.
    for (Member* m : {&a, &b, &c, &a}) list.Add(m);
    list.Add(nullptr);
    std::string seen;
    list.ForEach([&](Member& m) {
        seen += m.name;
        if (m.name == 'a') {
            list.Remove(&b);  // not reached
            list.Remove(&a);  // itself
            list.Add(&d);     // waits for the next walk
        }
    });
    EXPECT_EQ(seen, "ac");
    EXPECT_EQ(Names(list), "cd");
    // A member that joins again after leaving in a walk is listed once.
    list.Add(&c);
    EXPECT_EQ(Names(list), "cd");
}

TEST(QMWalkableList, AWalkThatThrowsLeavesTheListWhole) {
    Member a{'a'}, b{'b'};
    QMWalkableList<Member> list;
    list.Add(&a);
    list.Add(&b);
    EXPECT_THROW(list.ForEach([&](Member&) {
        list.Remove(&a);
        throw std::runtime_error("member failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(Names(list), "b");
    // A member that left comes back at the end, hence b before a.
    list.Add(&a);
    EXPECT_EQ(Names(list), "ba");
}

}  // namespace
