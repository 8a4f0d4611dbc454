/*
 * Checks what a font query reports for a range or a caret: a font record and a mask telling which
 * fields are the same throughout. The record comes from the first run met, and a mask field is all
 * ones where the runs agree and zero where they differ. The tests insert text, change the font of
 * a part or edit the font list directly, then query again.
 */
#include "TxFontOps.h"

#include <gtest/gtest.h>

#include <cstring>

#include "TxDocFixture.h"
#include "TxDocumentRecord_p.h"

namespace {

using TxFontOpsTest = TxDocTest;

// Names are stored with a length byte first and no terminator, so the length must come from that
// byte.
std::string Name(const uint8_t* pascal) { return std::string(reinterpret_cast<const char*>(pascal) + 1, pascal[0]); }

TEST_F(TxFontOpsTest, OneFontAnswersWithAFullMask) {
    Insert(0, 10);
    TxRange all{0, 10};
    TxFontInfo font, mask;
    EXPECT_EQ(TxGetFontInfo(fDoc, &all, false, &font, &mask), 0);
    EXPECT_EQ(Name(font.faceName), "Courier New");
    TxFontInfo full;
    TxClearFontInfo(&full, 0xFF);
    EXPECT_EQ(std::memcmp(&mask, &full, sizeof mask), 0);
}

TEST_F(TxFontOpsTest, TwoFacesClearOnlyTheFaceNameMask) {
    Insert(0, 10);
    TxRange part{5, 10}, all{0, 10};
    TxSetFontName(fDoc, "Courier Prime", &part, 0);
    TxCheckRuns(fDoc);
    TxFontInfo font, mask;
    TxGetFontInfo(fDoc, &all, false, &font, &mask);
    EXPECT_EQ(Name(font.faceName), "Courier New");  // the first run's
    for (uint8_t b : mask.faceName) EXPECT_EQ(b, 0);
    EXPECT_EQ(mask.quality, -1);
    TxGetFontInfo(fDoc, &part, false, &font, &mask);
    EXPECT_EQ(Name(font.faceName), "Courier Prime");
    // The rest of the record is the document's first font.
    EXPECT_EQ(font.outputPrecision, TxGetFontRecord(fDoc, 0).outputPrecision);
}

TEST_F(TxFontOpsTest, ACaretAnswersTheTypingStyleAndTheAlternateNameInUse) {
    // Completion decides when the alternate name is in use; here the first
    // font record is made to use it directly.
    TxBlockRef fonts = TxDocLock(fDoc)->fontList;
    TxFontInfo& first = *static_cast<TxFontInfo*>(TxGetElementPtr(fonts, 0, 0, false));
    // 0x0B is 11, the length of the name with its trailing blank. The copy leaves out the
    // literal's terminator, so 12 bytes are written.
    const char alt[] = "\x0B" "Liberation ";
    std::memcpy(first.altName, alt, sizeof alt - 1);
    first.fontFlags |= kTxFontUseAlternate;
    TxFontInfo font, mask;
    // With no range given the query answers for the caret, and the alternate name comes back in
    // the face name field.
    TxGetFontInfo(fDoc, nullptr, false, &font, &mask);
    EXPECT_EQ(Name(font.faceName), "Liberation ");
    TxFontInfo full;
    TxClearFontInfo(&full, 0xFF);
    EXPECT_EQ(std::memcmp(&mask, &full, sizeof mask), 0);
}

}  // namespace
