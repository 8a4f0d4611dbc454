/*
 * Checks that changing a document's default style, paragraph format or font reaches text that
 * already uses it, and that a typing style applies to newly typed text alone. The defaults are
 * shared records that runs refer to by index, so a change shows in the record first and in the
 * line starts after a fresh layout. Run consistency is checked after the edits.
 */
#include "TxDocumentDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TxBlockLayoutFixture.h"
#include "TxEdit.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

// The face name is stored with its length in the first byte and the characters after it, so the
// name must fit the array and a length byte. NameOf reads it back by that length and needs no
// terminator.
TxFontInfo FontNamed(const char* name) {
    TxFontInfo font{};
    font.faceName[0] = uint8_t(std::strlen(name));
    std::memcpy(font.faceName + 1, name, std::strlen(name));
    return font;
}

std::string NameOf(const TxFontInfo& font) { return std::string(reinterpret_cast<const char*>(font.faceName + 1), font.faceName[0]); }

// Every character of the plain style advances 6 units; a 60-unit container
// holds 10.
class TxDocumentDefaultsTest : public TxBlockLayoutTest {
protected:
    TxDocumentDefaultsTest() { SetPages({{0, 0, 1000, 60}}, false); }
    void Type(const std::string& chars) {
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()), -1,
                     kTxInsertFlush, 0, 0);
        TxCheckRuns(fDoc);
    }
};

TEST_F(TxDocumentDefaultsTest, TheDefaultStyleReachesTheTextThatCarriesIt) {
    SetBlocks({"aaaa bbbb cccc"});
    EXPECT_EQ(FreshLayout().size(), 2u);  // "aaaa bbbb " and "cccc"
    const int32_t index = TxGetDefaultStyle(fDoc);
    const int32_t uses = TxGetStyleRecord(fDoc, index).useCount;

    TxStyleInfo big = TxGetStyleRecord(fDoc, index);
    // Point sizes are fixed point with 16 fraction bits, hence the shift; TxPointSizeInForce gives
    // back the plain 24.
    big.pointSize = 24 << 16;
    TxSetDefaultStyle(fDoc, big, 0);
    TxCheckRuns(fDoc);
    // The record is changed in place under the same index, so the runs keep referring to it and
    // its use count must not move.
    EXPECT_EQ(TxGetStyleRecord(fDoc, index).useCount, uses);
    EXPECT_EQ(TxPointSizeInForce(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 3))), 24);
    // At 24 points a character takes 12 units: five to a line. Widths
    // measured before are not used again.
    EXPECT_EQ(LineStarts().size(), 2u) << "premise: the old lines stand until laid out again";
    FreshLayout();
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 5, 10}));
}

TEST_F(TxDocumentDefaultsTest, TheDefaultParagraphFormatReachesEveryParagraphThatCarriesIt) {
    SetBlocks({"aaaa bbbb cccc"});
    TxParInfo par = TxGetParRecord(fDoc, 0);
    par.leftIndent = 12;
    TxProcId procs[kTxParProcCount];
    std::memcpy(procs, par.procs, sizeof procs);
    std::memset(par.procs, 0, sizeof par.procs);  // a record without procedures keeps the old ones
    TxSetDefaultParInfo(fDoc, par, 0);
    TxCheckRuns(fDoc);
    EXPECT_EQ(std::memcmp(TxGetParRecord(fDoc, 0).procs, procs, sizeof procs), 0);
    // 48 units left: "aaaa bbbb " no longer fits a line.
    const std::vector<TxPlacedPiece> pieces = FreshLayout();
    EXPECT_EQ(LineStarts(), (std::vector<int32_t>{0, 5, 10}));
    EXPECT_EQ(pieces.front().rect.left, 12);
}

TEST_F(TxDocumentDefaultsTest, TheDefaultFontIsReplacedAndCompleted) {
    SetBlocks({"abc"});
    TxSetDefaultFont(fDoc, FontNamed("Times New Roman"), 0);
    EXPECT_EQ(NameOf(TxGetFontRecord(fDoc, 0)), "Times New Roman");
    EXPECT_EQ(NameOf(TxGetFontRecord(fDoc, TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 1)).fontIndex)),
              "Times New Roman");
    TxCheckRuns(fDoc);
    EXPECT_EQ(LineStarts().size(), 1u);
}

TEST_F(TxDocumentDefaultsTest, TypedTextTakesTheTypingStyle) {
    SetBlocks({"ab"});
    // An empty selection after "ab" makes the typed text start at offset 2, where its style is
    // looked up below.
    TxSetSelectionRange(fDoc, {2, 2});
    TxStyleInfo bold = TxGetStyleRecord(fDoc, 0);
    bold.attributes[kTxAttrBold] = -1;
    const TxFontInfo courier = FontNamed("Courier New");
    TxSetTypingStyle(fDoc, &bold, &courier);
    Type("cd");
    const TxStyleInfo typed = TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 2));
    EXPECT_NE(typed.attributes[kTxAttrBold], 0);
    EXPECT_EQ(NameOf(TxGetFontRecord(fDoc, typed.fontIndex)), "Courier New");
    EXPECT_EQ(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 1)).attributes[kTxAttrBold], 0) << "the text before stays";

    // Without a style, the current one takes only the font.
    TxSetTypingStyle(fDoc, nullptr, &courier);
    Type("e");
    // The current style already has this font, so the result is the same record and no second one
    // is made for "e".
    EXPECT_EQ(TxStyleIndexAt(fDoc, 4), TxStyleIndexAt(fDoc, 2));
}

}  // namespace
