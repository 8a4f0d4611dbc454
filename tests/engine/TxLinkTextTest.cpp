/*
 * Checks that making or changing a link together with new text puts that text into the document
 * and leaves the link on exactly the characters put in. Each test sets up the blocks, makes its
 * calls and reads the result back two ways: as the whole text joined from the blocks, and as the
 * stretch cut out of it by the link record's offsets, which therefore count across the document.
 */
#include "TxLinkText.h"

#include <gtest/gtest.h>

#include <string>

#include "TxBlockFixture.h"
#include "TxRuns.h"

namespace {

class TxLinkTextTest : public TxBlockTest {
protected:
    std::string Text() {
        std::string out;
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) out += BlockText(i);
        return out;
    }
    std::string LinkedText(int32_t offset) {
        TxLinkRecord link;
        if (!TxFindLinkSource(fDoc, offset, &link, false)) return "(none)";
        return Text().substr(size_t(link.start), size_t(link.end - link.start)) + " -> " + TxLinkName(link);
    }
};

TEST_F(TxLinkTextTest, ALinkMadeWithTextCoversExactlyThatText) {
    SetBlocks({"see  now"});
    // An empty range between the two blanks: eight characters go in at 4, so the link is [4, 12),
    // 11 is its last offset and 12 is already outside.
    TxRange at{4, 4};
    ASSERT_TRUE(TxNewLinkSource(fDoc, &at, "home", "our site", nullptr, 0, 0, 0, 0));
    EXPECT_EQ(Text(), "see our site now");
    EXPECT_EQ(LinkedText(4), "our site -> home");
    EXPECT_EQ(LinkedText(11), "our site -> home");
    EXPECT_EQ(LinkedText(3), "(none)");
    EXPECT_EQ(LinkedText(12), "(none)");
    TxCheckRuns(fDoc);

    // At the selection's start when no range is given.
    TxSetSelectionRange(fDoc, {0, 3});
    ASSERT_TRUE(TxNewLinkSource(fDoc, nullptr, "mail", "write", nullptr, 0, 0, 0, 0));
    EXPECT_EQ(Text(), "writesee our site now");
    EXPECT_EQ(LinkedText(0), "write -> mail");
    EXPECT_EQ(LinkedText(9), "our site -> home") << "the link after moved with its text";
}

TEST_F(TxLinkTextTest, ChangingALinkWithTextCoversTheNewText) {
    SetBlocks({"go here"});
    TxRange here{3, 7};
    ASSERT_TRUE(TxNewLinkSource(fDoc, &here, "old", nullptr, 0, 0, 0, 0));
    // The six new characters go in at the link's start and the link becomes [3, 9); the old "here"
    // stays in the text from 9 on, unlinked.
    ASSERT_TRUE(TxChangeLinkSource(fDoc, 5, nullptr, "new", "there ", nullptr, 0, 0, 0, 0));
    EXPECT_EQ(Text(), "go there here");
    EXPECT_EQ(LinkedText(3), "there  -> new");
    EXPECT_EQ(LinkedText(10), "(none)") << "the old text is no longer the link";
    EXPECT_FALSE(TxChangeLinkSource(fDoc, 0, nullptr, "x", "y", nullptr, 0, 0, 0, 0)) << "no link there";
    EXPECT_EQ(Text(), "go there here");
}

}  // namespace
