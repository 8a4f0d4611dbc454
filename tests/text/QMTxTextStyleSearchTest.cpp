/*
 * Checks how a text finds paragraphs by their style, counts space before a paragraph in lines, and
 * copies a stretch into a new text. Each test starts from the same six-paragraph scene, which the
 * fixture's constructor builds with one style on the heading and another on both cues. The
 * expected numbers are character offsets into that scene, with a carriage return counting as one
 * character, so a change to its wording moves the offsets behind it.
 */
#include <gtest/gtest.h>

#include "QMFontStyle.h"
#include "QMTextPosition.h"
#include "TextEditSupport.h"
#include "TxDocumentAreas.h"
#include "TxNamedStyles.h"

namespace {

class QMTxTextStyleSearchTest : public texttest::TextEditTest {
protected:
    // Paragraphs start at 0, 11, 24, 29, 36 and 41, and the returns that end the first five stand
    // at 10, 23, 28, 35 and 40.
    QMTxTextStyleSearchTest() {
        const TxRect page{0, 0, 792, 612};
        TxSetAreaRects(text.GetEngineDocument(), &page, nullptr);
        // Heading, action, cue, dialogue, cue, dialogue.
        Put("INT. HOUSE\rJohn enters.\rJOHN\rHello.\rMARY\rHi.");
        heading = Define();
        cue = Define();
        Style(heading, 0);
        // An offset inside the paragraph is enough: 25 is the O of JOHN, yet the searches below
        // find the styled paragraph at its start, 24.
        Style(cue, 25);  // JOHN at 24
        Style(cue, 37);  // MARY at 36
    }
    // Both styles get the same font and indent, so a search can tell heading from cue only by the
    // style ID.
    QMStyleSheetID Define() {
        QMParagraphDesc paragraph;
        paragraph.SetRightIndent(612);
        text.DefineStyle(QMFontSpec("Courier", 12, 0, QMColor(), QMColor(), 0, 0), paragraph, QMChangeExisting::kNo);
        return paragraph.GetStyleSheetID();
    }
    void Style(const QMStyleSheetID& id, int32_t at) { text.SetParagraphStyle(id, QMTextPosition(at), QMKeepBreaks::kYes); }

    QMStyleSheetID heading;
    QMStyleSheetID cue;
};

TEST_F(QMTxTextStyleSearchTest, FindsTheNextParagraphOfAStyle) {
    // The search begins in the heading at 0 and meets it before the cue at 24, which sets the
    // flag.
    const int32_t cueID = cue.GetParagraphStyleID();
    bool passedHeading = false;
    EXPECT_EQ(text.FindNextParagraphOfStyle(cueID, QMTxText::QMCurrentParagraph::kInclude, heading.GetParagraphStyleID(),
                                            &passedHeading, QMTextPosition(0)),
              24);
    EXPECT_TRUE(passedHeading);
    EXPECT_EQ(text.FindNextParagraphOfStyle(cueID, QMTxText::QMCurrentParagraph::kInclude, 0, nullptr,
                                            QMTextPosition(24)),
              24);
    // Skipping leaves out the paragraph that starts at 24 itself, so the answer moves on to MARY
    // at 36.
    EXPECT_EQ(text.FindNextParagraphOfStyle(cueID, QMTxText::QMCurrentParagraph::kSkip, 0, nullptr,
                                            QMTextPosition(24)),
              36);
    EXPECT_EQ(text.FindNextParagraphOfStyle(cueID, QMTxText::QMCurrentParagraph::kInclude, 0, nullptr,
                                            QMTextPosition(25)),
              36) << "a start at or after the position";
    EXPECT_EQ(text.FindNextParagraphOfStyle(cueID, QMTxText::QMCurrentParagraph::kSkip, 0, nullptr,
                                            QMTextPosition(38)),
              -1);
}

// The answer is the offset of the found paragraph's return, and the paragraph holding the position
// does not count: 40 is MARY's own return, so the result is JOHN's return at 28. From 3, inside
// the heading, nothing lies before and the result is -1.
TEST_F(QMTxTextStyleSearchTest, FindsThePreviousParagraphOfAStyleByItsLastOffset) {
    EXPECT_EQ(text.FindPreviousParagraphOfStyle(cue.GetParagraphStyleID(), QMTextPosition(40)), 28);
    EXPECT_EQ(text.FindPreviousParagraphOfStyle(heading.GetParagraphStyleID(), QMTextPosition(30)), 10);
    EXPECT_EQ(text.FindPreviousParagraphOfStyle(heading.GetParagraphStyleID(), QMTextPosition(3)), -1);
}

// Here the paragraph holding the position does count, and its whole text is given: from 3 the
// heading is found with its first letters. The result is the offset just past the return, 10 + 1 =
// 11, so a caller can go on searching from there. The found text leaves the return out.
TEST_F(QMTxTextStyleSearchTest, ReadsTheTextOfTheNextParagraphOfAStyle) {
    std::string found;
    EXPECT_EQ(text.FindNextParagraphTextOfStyle(cue, found, QMTextPosition(31)), 41);
    EXPECT_EQ(found, "MARY");
    EXPECT_EQ(text.FindNextParagraphTextOfStyle(heading, found, QMTextPosition(3)), 11);
    EXPECT_EQ(found, "INT. HOUSE");
    EXPECT_EQ(text.FindNextParagraphTextOfStyle(heading, found, QMTextPosition(12)), -1);
}

TEST_F(QMTxTextStyleSearchTest, SpaceBeforeReadsAndSetsInLines) {
    Select(24, 24);
    text.SetLinesOfSpaceBefore(2, QMTextPosition(24));
    EXPECT_EQ(text.GetLinesOfSpaceBefore(QMRangeSpec(24, 24)), 2);
    // Two lines of the 12-point font must come out as a real distance in the paragraph format, not
    // as the number 2.
    EXPECT_GT(text.GetParagraphFormat(QMRangeSpec(24, 24)).GetSpaceBefore(), 20);
    EXPECT_EQ(text.GetLinesOfSpaceBefore(QMRangeSpec(0, 0)), 0);
}

TEST_F(QMTxTextStyleSearchTest, ACopyCarriesTheFormatsButNoAdornments) {
    text.SetCharFormat(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kBold), QMRangeSpec(24, 28), QMPrepareUndo::kNo);
    // The adornment goes on the same four characters as the bold, so the copy has to keep one and
    // drop the other.
    text.SetCharFormat(QMFontDesc::QMFontDescWithAdornmentStyle(2), QMRangeSpec(24, 28), QMPrepareUndo::kNo);
    text.GetDisplayData().lineHeightAdjustment = 0;
    const std::unique_ptr<QMTxText> copy = text.CopyRangeToNewText(QMRangeSpec(24, 28));
    EXPECT_EQ(copy->GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep), "JOHN");
    const QMFontDesc format = copy->GetCharFormat(QMRangeSpec(0, 4));
    EXPECT_TRUE(format.GetStyle() & QMFontStyle::kBold);
    EXPECT_EQ(format.GetAdornmentStyle(), 0);
    EXPECT_EQ(copy->GetDisplayData().lineHeightAdjustment, 0);
    // An empty range still gives a text object, with nothing in it.
    EXPECT_EQ(text.CopyRangeToNewText(QMRangeSpec(3, 3))->GetTextLength(), 0);
}

}  // namespace
