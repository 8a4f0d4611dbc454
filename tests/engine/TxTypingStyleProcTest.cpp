/*
 * Checks whether a character typed right after hidden text is hidden too. A helper builds the
 * text, types one character through the normal insertion path and reports its hidden attribute,
 * with kTxAttrHiddenCollapsed set or cleared. The last test calls TxDefaultStyleProc12 directly on
 * a copied style record.
 */
#include "TxTypingStyleProc.h"

#include <gtest/gtest.h>

#include <string>

#include "TxBlockFixture.h"
#include "TxDocument.h"
#include "TxEdit.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

class TxTypingStyleProcTest : public TxBlockTest {
protected:
    // "abHH" with "HH" hidden, the caret after it, and `x` typed there.
    bool TypedTextIsHidden(bool collapsed) {
        SetBlocks({"abHH"});
        TxStyleInfo hidden = TxGetStyleRecord(fDoc, 0);
        hidden.attributes[kTxAttrHidden] = 1;
        const int32_t index = TxAddStyleRecord(0, fDoc, hidden, kTxAddFormatting);
        // Offsets 2 to 4 cover "HH" alone, so "ab" keeps record 0.
        TxApplyToRuns(fDoc, TxRunKind::Style, 2, 4, [index](const TxStyleRun&) { return index; });
        TxTidyRuns(fDoc, TxTidy::Styles);
        // Cleared first, so the shown case holds whatever attributes the document began with.
        uint32_t attributes = TxGetAttributes(fDoc) & ~kTxAttrHiddenCollapsed;
        TxSetAttributes(fDoc, collapsed ? attributes | kTxAttrHiddenCollapsed : attributes);
        TxSetSelectionRange(fDoc, {4, 4});
        TxUpdateTypingStyle(fDoc);
        const std::string typed = "x";
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(typed.data()), 1, -1, kTxInsertFlush, 0, 0);
        TxCheckRuns(fDoc);
        EXPECT_EQ(TxGetTextLength(fDoc), 5);
        // Offset 3 is the second H, still hidden in both cases; offset 4 is the typed x.
        EXPECT_NE(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 3)).attributes[kTxAttrHidden], 0);
        return TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 4)).attributes[kTxAttrHidden] != 0;
    }
};

TEST_F(TxTypingStyleProcTest, TextTypedAfterCollapsedHiddenTextIsVisible) {
    EXPECT_FALSE(TypedTextIsHidden(true));
}

TEST_F(TxTypingStyleProcTest, ShownHiddenTextPassesItsStyleOn) {
    EXPECT_TRUE(TypedTextIsHidden(false));
}

TEST_F(TxTypingStyleProcTest, AnswersWhetherItChangedTheCopy) {
    TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
    EXPECT_EQ(TxDefaultStyleProc12(fDoc, &style, 0), 0);
    style.attributes[kTxAttrHidden] = 1;
    EXPECT_EQ(TxDefaultStyleProc12(fDoc, &style, 0), 0) << "hidden text shown";
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed);
    // The answer is 1 only now that the style is hidden and the document collapses hidden text.
    EXPECT_EQ(TxDefaultStyleProc12(fDoc, &style, 0), 1);
    EXPECT_EQ(style.attributes[kTxAttrHidden], 0);
}

}  // namespace
