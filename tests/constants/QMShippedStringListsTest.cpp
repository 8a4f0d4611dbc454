/*
 * Loads the string lists that ship with the program and holds them against the key tables in the
 * code. A text added or removed on one side only makes the counts differ.
 */
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The lists that ship in data/Resources hold exactly one text per key.
TEST(QMShippedStringLists, HoldOneTextPerKeyOfEachTable) {
    const QMStringResourceMgr manager(qmtest::Fixture("../../data/Resources"));
    const struct {
        std::string_view table;
        size_t count;
    } tables[] = {{QMStringKeys::kAdditionalStringsTable, QMStringKeys::kAdditionalStringsCount},
                  {QMStringKeys::kQuillmateTable, QMStringKeys::kQuillmateCount},
                  {QMStringKeys::kCoreTable, QMStringKeys::kCoreCount}};
    for (const auto& t : tables) {
        // Entries are summed over all lists with the table's name, so a table may be spread over
        // several lists.
        size_t entries = 0;
        for (const auto& list : manager.GetLists())
            if (list->GetName() == t.table) entries += list->GetEntries().size();
        EXPECT_EQ(entries, t.count) << t.table;
    }
    // Equal counts would not reveal texts that have changed places, so a few keys are also checked
    // against their wording.
    EXPECT_EQ(manager.FindString(QMStringKeys::kCoreReadingProgress), "Reading the document");
    EXPECT_EQ(manager.FindString(QMStringKeys::kCoreWritingProgress), "Writing the document");
    EXPECT_EQ(manager.FindString(QMStringKeys::kQuillmateScriptNoteAnchorUndo), "Move Script Note");
    EXPECT_EQ(manager.FindString(QMStringKeys::kCoreStyleBold), "Bold");
}

}  // namespace
