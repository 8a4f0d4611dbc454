/*
 * Checks links over ranges of a document: how their names are stored and found, how their ranges
 * follow insertions and deletions, and how their display styles change on a click. Each test lays
 * links over the forty characters put in by the set-up, edits or clicks, and then looks the link
 * up again, because a record filled in earlier does not show what happened since. Calls to a
 * link's own procedure are gathered in one global list, which a test has to clear before it
 * listens.
 */
#include "TxLinks.h"

#include <gtest/gtest.h>

#include "TxDocFixture.h"
#include "TxNamedStyles.h"

namespace {

class TxLinksTest : public TxDocTest {
protected:
    void SetUp() override {
        TxDocTest::SetUp();
        Insert(0, 40);
    }
};

// One call of a link's procedure. The name is copied into a string, so that it can be compared
// after the call, whatever becomes of the characters passed in.
struct Heard {
    int32_t verb;
    int32_t start;
    std::string name;
};
// Global because the listener is a plain function that is given no pointer to the test.
std::vector<Heard> gHeard;
void Listen(TxDocRef, TxLinkRecord*, int32_t verb, int32_t start, const char* name) {
    gHeard.push_back({verb, start, name});
}

TEST_F(TxLinksTest, NamesUpTo63CharactersStayInlineLongerOnesGetABlock) {
    std::string inlineName(63, 'a'), blockName(64, 'b');
    TxRange first{0, 5}, second{10, 15};
    ASSERT_TRUE(TxNewLinkSource(fDoc, &first, inlineName.c_str(), nullptr, 0, 0, 0, 0));
    ASSERT_TRUE(TxNewLinkSource(fDoc, &second, blockName.c_str(), nullptr, 0, 0, 0, 0));
    TxLinkRecord link;
    ASSERT_TRUE(TxFindLinkSource(fDoc, 2, &link, false));
    EXPECT_EQ(link.nameBlock, 0u);
    ASSERT_TRUE(TxFindLinkSource(fDoc, 12, &link, false));
    EXPECT_NE(link.nameBlock, 0u);
    EXPECT_EQ(TxLinkName(link), blockName);
    char buffer[10];
    EXPECT_TRUE(TxGetLinkSourceName(fDoc, 12, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "bbbbbbbbb");  // at most size - 1 characters
    // Offset 7 lies between the links [0, 5) and [10, 15), so there is no name to give.
    EXPECT_FALSE(TxGetLinkSourceName(fDoc, 7, buffer, sizeof buffer));
    EXPECT_TRUE(TxRemoveLinkSource(fDoc, 12, 0));  // its name block goes with it
    EXPECT_FALSE(TxIsLinkSourceAt(fDoc, 12));
}

TEST_F(TxLinksTest, DeletingALinksTextRemovesItAndCallsItsProcedure) {
    gHeard.clear();
    TxRange range{10, 15};
    TxNewLinkSource(fDoc, &range, "scene", &Listen, 0, 0, 0, 0);
    // Removes [8, 12): two characters before the link and its first two. The three that are left
    // now stand at [8, 11), and the procedure must stay silent while some of the link's text
    // remains.
    Delete(8, 12);  // part of it: the link shrinks and moves
    TxLinkRecord link;
    ASSERT_TRUE(TxFindLinkSource(fDoc, 8, &link, false));
    EXPECT_EQ(link.start, 8);
    EXPECT_EQ(link.end, 11);
    EXPECT_TRUE(gHeard.empty());
    Delete(7, 12);  // the rest of it
    EXPECT_FALSE(TxFindLinkSource(fDoc, 7, &link, true));
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].verb, kTxLinkDeleted);
    EXPECT_EQ(gHeard[0].name, "scene");
}

TEST_F(TxLinksTest, TypingAtTheStartMovesALinkAndAtTheEndDoesNotExtendIt) {
    TxRange range{10, 15};
    TxNewLinkTarget(fDoc, &range, "target", nullptr, 0, 0);
    // An insertion exactly at the link's start goes before it: [10, 15) becomes [12, 17). The
    // later one at 17, the link's end, stays outside it.
    Insert(10, 2);
    TxLinkRecord link;
    ASSERT_TRUE(TxFindLinkTarget(fDoc, 12, &link, false));
    EXPECT_EQ(link.start, 12);
    EXPECT_EQ(link.end, 17);
    Insert(17, 3);
    ASSERT_TRUE(TxFindLinkTarget(fDoc, 12, &link, false));
    EXPECT_EQ(link.end, 17);
}

TEST_F(TxLinksTest, FindingByNameWithPrefixAndCase) {
    TxRange a{0, 3}, b{20, 25};
    TxNewLinkSource(fDoc, &a, "abc", nullptr, 0, 0, 0, 0);
    TxNewLinkSource(fDoc, &b, "Caf\xE9", nullptr, 0, 0, 0, 0);
    // A start of -1 means that no link was found. Ignoring case matches "caf" with "Caf" but
    // leaves the byte 0xE9 different from 0xC9, so the last case fails on its accented letter
    // alone.
    struct {
        const char* name;
        uint32_t match;
        int32_t start;
    } cases[] = {{"ab", kTxNamePrefix, 0},         {"ab", kTxNameExact, -1},          {"ABC", kTxNameIgnoreCase, 0},
                 {"ABC", kTxNameExact, -1},        {"caf\xE9", kTxNameIgnoreCase, 20}, {"caf\xC9", kTxNameIgnoreCase, -1}};
    for (auto c : cases) {
        int32_t end = 0;
        EXPECT_EQ(TxFindLinkSourceByName(fDoc, 0, &end, c.name, c.match), c.start) << c.name;
    }
}

TEST_F(TxLinksTest, DisplayStylesAreNamedStylesAndClicksSwitchThem) {
    TxRange a{0, 3}, b{5, 8};
    TxNewLinkSource(fDoc, &a, "one", nullptr, 0, 0, 0, 0);
    TxNewLinkSource(fDoc, &b, "two", nullptr, 0, 0, 0, 0);
    TxLinkRecord link;
    TxFindLinkSource(fDoc, 6, &link, false);
    TxStyleInfo blue;
    // The entries of a link's styles are ids of named styles. A new link shows the first, and a
    // click moves only the clicked link to the second, which the look-up at offset 1 confirms for
    // its neighbour.
    ASSERT_TRUE(TxGetNamedStyle(fDoc, link.styles[0], &blue));
    EXPECT_EQ(blue.textColor.blue, 0xE000);
    EXPECT_EQ(blue.attributes[kTxAttrUnderline], 1);
    EXPECT_EQ(link.currentStyle, link.styles[0]);
    EXPECT_TRUE(TxClickLinkSource(fDoc, 6, kTxLinkClick));  // the default procedure
    TxFindLinkSource(fDoc, 6, &link, false);
    EXPECT_EQ(link.currentStyle, link.styles[1]);
    TxFindLinkSource(fDoc, 1, &link, false);
    EXPECT_EQ(link.currentStyle, link.styles[0]);
    TxCheckRuns(fDoc);
}

}  // namespace
