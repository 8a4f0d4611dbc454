/*
 * Runs a revision object, a plain named object and null through the visitor, checking the Mac OS
 * Roman bytes against their Windows-1252 counterparts.
 */
#include "QMRevisionObjectVisitor.h"

#include <gtest/gtest.h>

#include "QMRevisionObject.h"

TEST(QMRevisionObjectVisitor, MapsTheLabelAndTheMark) {
    QMRevisionObject set;
    set.SetName("Ros\x8E");   // e-acute in Mac OS Roman
    set.SetMark("\xA5");      // a bullet
    set.SetMarkExtent(5, 5);
    set.SetMarkMetrics(4, 1, 0);
    QMRevisionObjectVisitor().Visit(&set);
    EXPECT_EQ(set.GetName(), "Ros\xE9");
    EXPECT_EQ(set.GetMark(), "\x95");
    // The extent and metrics set before the visit belong to the old mark byte, so replacing the
    // mark has to leave them stale.
    EXPECT_TRUE(set.IsMarkCacheStale());

    // An object with a name but no mark still gets its name mapped.
    QMNameObject plain("Ren\x8E");
    QMRevisionObjectVisitor().Visit(&plain);
    EXPECT_EQ(plain.GetName(), "Ren\xE9");
    QMRevisionObjectVisitor().Visit(nullptr);
}
