/*
 * Checks that character formats, paragraph formats, tab stops and named styles given to a text
 * read back as given, and that they reach the engine's own records. A test puts characters in,
 * applies a format through the program's text class or straight through the engine, then reads it
 * back over the same, a wider or an untouched range. A value reads back as valid only where the
 * whole range agrees on it, and many checks rest on that. Named styles must be defined in a text
 * before they are given, because the definition yields the id used to apply them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMEmbeddedRefIterator.h"
#include "QMFontMappingMgr.h"
#include "QMFontTable.h"
#include "QMFontStyle.h"
#include "QMTextPosition.h"
#include "TextEditSupport.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxFormat.h"
#include "TxNamedStyles.h"
#include "TxLineRecord.h"
#include "TxRecords.h"
#include "TxTextBlock.h"

namespace {

using texttest::PostRecorder;

// Ranges here are character offsets with the end left out, so Range(0, 4) covers characters 0 to
// 3.
class QMTxTextFormatsTest : public texttest::TextEditTest {
protected:
    // The program measures a right indent from the left edge of the page, the engine from the
    // right edge. The width of 612 set here is what the conversion in the tests below works with:
    // 540 becomes 612 - 540 = 72.
    QMTxTextFormatsTest() {
        // A letter-size page: text 612 points wide.
        const TxRect page{0, 0, 792, 612};
        TxSetAreaRects(text.GetEngineDocument(), &page, nullptr);
    }
    QMRangeSpec Range(int32_t start, int32_t end) { return QMRangeSpec(start, end); }
    // Reads the engine's paragraph record directly, so a test sees the stored value without the
    // program's conversion back.
    TxParInfo ParAt(int32_t offset) { return TxGetParInfoAt(text.GetEngineDocument(), offset); }
};

// One attribute with its check. The check asks for the valid flag as well as the value, so it
// fails over a range where the attribute is mixed.
struct CharCase {
    const char* name;
    QMFontDesc applied;
    std::function<bool(const QMFontDesc&)> readBack;
};

TEST_F(QMTxTextFormatsTest, EachCharacterAttributeReadsBackValidOverItsRangeOnly) {
    // Colour parts have 16 bits: 200 * 257 is 51400, or C8C8 in hexadecimal, the byte 200 repeated
    // in both halves.
    const std::vector<CharCase> cases = {
        {"name", QMFontDesc::QMFontDescWithName("Liberation Mono"),
         [](const QMFontDesc& d) { return d.IsFontValid() && d.GetName() == "Liberation Mono"; }},
        {"size", QMFontDesc::QMFontDescWithSize(18), [](const QMFontDesc& d) { return d.IsSizeValid() && d.GetSize() == 18; }},
        {"bold", QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kBold),
         [](const QMFontDesc& d) { return (d.GetValidStyles() & QMFontStyle::kBold) && (d.GetStyle() & QMFontStyle::kBold); }},
        {"text colour", QMFontDesc::QMFontDescWithTextColor(QMColor(200 * 257, 0, 0)),
         [](const QMFontDesc& d) { return d.IsTextColorValid() && d.GetTextColor().Equals(QMColor(200 * 257, 0, 0)); }},
        {"background", QMFontDesc::QMFontDescWithBackgroundColor(QMColor(0, 0, 200 * 257)),
         [](const QMFontDesc& d) { return d.IsBackgroundColorValid() && d.GetBackgroundColor().Equals(QMColor(0, 0, 200 * 257)); }},
        {"custom style", QMFontDesc::QMFontDescWithCustomStyle(7),
         [](const QMFontDesc& d) { return d.IsCustomStyleValid() && d.GetCustomStyle() == 7; }},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new text for each case keeps one attribute from showing up in the check of the next.
        QMTxText fresh(nullptr, nullptr);
        TxInsertText(fresh.GetEngineDocument(), reinterpret_cast<const uint8_t*>("plain words"), 11, 0, kTxInsertBulk,
                     0, 0);
        EXPECT_TRUE(fresh.SetCharFormat(c.applied, QMRangeSpec(0, 5), QMPrepareUndo::kNo));
        EXPECT_TRUE(c.readBack(fresh.GetCharFormat(QMRangeSpec(0, 5))));
        // The range (3, 9) has two characters inside the formatted (0, 5) and four outside it, so
        // the attribute must not read as valid there.
        EXPECT_FALSE(c.readBack(fresh.GetCharFormat(QMRangeSpec(3, 9)))) << "mixed over (3, 9)";
        EXPECT_FALSE(c.readBack(fresh.GetCharFormat(QMRangeSpec(6, 11)))) << "untouched (6, 11)";
    }
}

// A format of many attributes gives a range, run by run, the records that
// giving each attribute alone in turn gives (the single setters), over
// runs that already hold some of them.
TEST_F(QMTxTextFormatsTest, ManyAttributesAtOnceGiveWhatEachGivenAloneGives) {
    // The name comes with its valid flag from the factory; the attributes set below need their
    // flags set by hand, or they would not count as part of the format.
    QMFontDesc all = QMFontDesc::QMFontDescWithName("Liberation Mono");
    all.SetSize(18);
    all.SetSizeValid(true);
    all.SetStyle(QMFontStyle::kBold);
    // With all styles valid and bold alone set, the format turns bold on and every other style
    // off. That is what clears the italic given to (5, 8) below.
    all.SetValidStyles(QMFontStyle::kAllStyles);
    all.SetTextColor(QMColor(200 * 257, 0, 0));
    all.SetTextColorValid(true);
    all.SetBackgroundColor(QMColor(0, 0, 200 * 257));
    all.SetBackgroundColorValid(true);
    all.SetCustomStyle(7);
    all.SetCustomStyleValid(true);
    all.SetAdornmentStyle(3);
    all.SetAdornmentStyleValid(true);
    const QMFontDesc italic = QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kItalic);
    // Builds the same starting text twice and formats (2, 11) either in one call or attribute by
    // attribute. The range starts inside the run (0, 4) and ends inside the run (7, 12), so runs
    // must be split at both ends.
    const auto made = [&](bool together) {
        auto made = std::make_unique<QMTxText>(nullptr, nullptr);
        TxInsertText(made->GetEngineDocument(), reinterpret_cast<const uint8_t*>("plain words here"), 16, 0,
                     kTxInsertBulk, 0, 0);
        // Runs that already hold some of the format, and one that holds
        // what the format clears.
        made->SetCharFormat(QMFontDesc::QMFontDescWithCustomStyle(7), QMRangeSpec(0, 4), QMPrepareUndo::kNo);
        made->SetCharFormat(italic, QMRangeSpec(5, 8), QMPrepareUndo::kNo);
        made->SetCharFormat(QMFontDesc::QMFontDescWithSize(18), QMRangeSpec(7, 12), QMPrepareUndo::kNo);
        if (together) {
            made->SetCharFormat(all, QMRangeSpec(2, 11), QMPrepareUndo::kNo);
        } else {
            QMEmbeddedRefIterator attributes(*made);
            const QMRangeSpec range(2, 11);
            // The font name is mapped here by hand, since this setter is called below the level of
            // SetCharFormat; the faces are compared further down.
            attributes.SetFontName(QMMapFontName("Liberation Mono"), 0, range);
            attributes.SetPointSize(18, 0, range);
            attributes.SetStyleBits(QMFontStyle::kBold, QMFontStyle::kAllStyles, 0, range);
            attributes.SetTextColor(QMColor(200 * 257, 0, 0), 0, range);
            attributes.SetBackgroundColor(QMColor(0, 0, 200 * 257), 0, range);
            attributes.SetCustomStyle(7, 0, range);
            attributes.SetAdornmentStyle(3, 0, range);
        }
        return made;
    };
    const auto together = made(true);
    const auto inTurn = made(false);
    const TxDocRef a = together->GetEngineDocument(), b = inTurn->GetEngineDocument();
    // Every one of the 16 characters is compared, also those outside (2, 11), so a format that
    // spills over its range is caught too.
    for (int32_t offset = 0; offset < 16; ++offset) {
        const TxStyleInfo x = TxGetStyleRecord(a, TxStyleIndexAt(a, offset));
        const TxStyleInfo y = TxGetStyleRecord(b, TxStyleIndexAt(b, offset));
        EXPECT_TRUE(TxSameStyle(x, y)) << "at " << offset;
        // A font index counts in its own document's font table, so equal indexes do not prove
        // equal faces and the names are compared as well. The first byte of the name is its
        // length.
        const auto face = [](TxDocRef document, const TxStyleInfo& style) {
            const TxFontInfo font = TxGetFontRecord(document, style.fontIndex);
            return std::string(reinterpret_cast<const char*>(font.faceName + 1), font.faceName[0]);
        };
        EXPECT_EQ(face(a, x), face(b, y)) << "at " << offset;
    }
    // Two texts that both ignored the format would also be equal, so this shows that it was
    // applied.
    EXPECT_EQ(together->GetCharFormat(QMRangeSpec(2, 11)).GetName(), "Liberation Mono");
}

TEST_F(QMTxTextFormatsTest, TwoFontsMakeTheNameNotValidWhileTheSizeStaysValid) {
    Put("two fonts");
    text.SetCharFormat(QMFontDesc::QMFontDescWithName("Liberation Mono"), Range(0, 3), QMPrepareUndo::kNo);
    // The range covers the three characters in the new face and the six in the old one. Size and
    // styles are judged separately from the name and stay valid, which is why bold is still in the
    // valid mask.
    const QMFontDesc format = text.GetCharFormat(Range(0, 9));
    EXPECT_FALSE(format.IsFontValid());
    EXPECT_TRUE(format.IsSizeValid());
    EXPECT_EQ(format.GetSize(), 12);
    EXPECT_EQ(format.GetValidStyles() & QMFontStyle::kBold, QMFontStyle::kBold);
}

TEST_F(QMTxTextFormatsTest, TheCaretAnswersTheStyleTypingWillUse) {
    Put("abc");
    Select(3, 3);
    // With an empty selection there are no characters to format, so the style is held for the next
    // typing. Reading the selection gives that style back, while the characters (0, 3) stay
    // without italic.
    text.SetCharFormat(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kItalic), QMProgramRangeSpecs::Selection(),
                       QMPrepareUndo::kNo);
    const QMFontDesc atCaret = text.GetCharFormat(QMProgramRangeSpecs::Selection());
    EXPECT_TRUE(atCaret.GetStyle() & QMFontStyle::kItalic);
    EXPECT_FALSE(text.GetCharFormat(Range(0, 3)).GetStyle() & QMFontStyle::kItalic);
}

TEST_F(QMTxTextFormatsTest, AnAdornmentAloneChangesTheTextQuietly) {
    Put("misspeled");
    // The recorder is made after Put, so the notices of inserting the text are not among those
    // counted.
    PostRecorder posts({"Font Changed", "Text Changed", "Check to see if max scroll changed"});
    // False is returned although the adornment is stored, as the checks below show: the result
    // tells whether a change was announced, not whether the format was taken. A size change
    // returns true and posts all three notices.
    EXPECT_FALSE(text.SetCharFormat(QMFontDesc::QMFontDescWithAdornmentStyle(3), Range(0, 9), QMPrepareUndo::kYes));
    EXPECT_TRUE(posts.posts.empty());
    const QMFontDesc format = text.GetCharFormat(Range(0, 9));
    EXPECT_TRUE(format.IsAdornmentStyleValid());
    EXPECT_EQ(format.GetAdornmentStyle(), 3);
    EXPECT_TRUE(text.SetCharFormat(QMFontDesc::QMFontDescWithSize(14), Range(0, 9), QMPrepareUndo::kYes));
    EXPECT_EQ(posts.Names(),
              (std::vector<std::string>{"Font Changed", "Check to see if max scroll changed", "Text Changed"}));
}

TEST_F(QMTxTextFormatsTest, ARightIndentAtThePageWidthIsNoEngineIndent) {
    Put("INT. HOUSE");
    // An indent equal to the page width leaves nothing at the right side, 612 - 612 = 0. The
    // second value, 540, is stored as 72 and must read back as 540.
    QMParagraphDesc desc = QMParagraphDesc::QMParagraphDescWithRightIndent(612);
    text.SetParagraphFormat(desc, Range(0, 10));
    EXPECT_EQ(ParAt(0).rightIndent, 0);
    text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithRightIndent(540), Range(0, 10));
    EXPECT_EQ(ParAt(0).rightIndent, 72);
    const QMParagraphDesc read = text.GetParagraphFormat(Range(0, 10));
    EXPECT_TRUE(read.IsRightIndentValid());
    EXPECT_EQ(read.GetRightIndent(), 540);
}

TEST_F(QMTxTextFormatsTest, ParagraphAttributesReadBackValidOnlyWhereTheyAgree) {
    Put("one\rtwo\rthree");
    // Unlike the font format above, this one needs no separate calls for its valid flags.
    QMParagraphDesc desc;
    desc.SetLeftIndent(72);
    desc.SetFirstIndent(-18);
    desc.SetAlignment(kQMAlignCenter);
    desc.SetSpaceBefore(12);
    desc.SetNewPage(true);
    desc.SetSpacing(0x18000);
    // The first paragraph with its mark is (0, 4); the second starts at 4.
    text.SetParagraphFormat(desc, Range(0, 4));
    const QMParagraphDesc first = text.GetParagraphFormat(Range(0, 2));
    EXPECT_TRUE(first.IsLeftIndentValid() && first.GetLeftIndent() == 72);
    EXPECT_TRUE(first.IsFirstIndentValid() && first.GetFirstIndent() == -18);
    EXPECT_TRUE(first.IsAlignmentValid() && first.GetAlignment() == kQMAlignCenter);
    EXPECT_TRUE(first.IsSpaceBeforeValid() && first.GetSpaceBefore() == 12);
    EXPECT_TRUE(first.IsPageBreakValid() && first.GetNewPage());
    EXPECT_TRUE(first.IsSpacingValid() && first.GetSpacing() == 0x18000);
    // This range reaches two characters into the second paragraph, which kept its old format. What
    // was set on the first alone is no longer valid, while the right indent, set on neither, still
    // agrees.
    const QMParagraphDesc both = text.GetParagraphFormat(Range(0, 6));
    EXPECT_FALSE(both.IsLeftIndentValid());
    EXPECT_FALSE(both.IsAlignmentValid());
    EXPECT_FALSE(both.IsPageBreakValid());
    EXPECT_TRUE(both.IsRightIndentValid());
    EXPECT_EQ(ParAt(5).leftIndent, 0);
}

TEST_F(QMTxTextFormatsTest, ApplyingTheFormatAlreadyThereDoesNotCountAsAChange) {
    Put("one\rtwo");
    text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithLeftIndent(36), Range(0, 4));
    // Delivers the first change now, so that the event looked at further down belongs to the
    // second call alone.
    text.NotifyListener(0, QMDelivery::kNow);
    ASSERT_EQ(listener.events, (std::vector<int32_t>{QMTextChange::kSelectionTouched}));
    // Counted before the format is given again: equal formats must share a record, and a growing
    // count would show that a copy was added.
    const int32_t records = TxCountParRecords(text.GetEngineDocument());
    PostRecorder posts({"Check to see if max scroll changed"});
    text.SetParagraphFormat(text.GetParagraphFormat(Range(0, 4)), Range(0, 4));
    text.NotifyListener(0, QMDelivery::kNow);
    EXPECT_EQ(listener.events.back(), 0) << "no change flags: the document stays unmodified";
    EXPECT_EQ(TxCountParRecords(text.GetEngineDocument()), records);
    // The scroll check is still posted once, even though nothing changed.
    EXPECT_EQ(posts.posts.size(), 1u);
}

// A new text is typed in the program's screenplay face, not the engine's
// default, with a caret two pixels wide.
TEST_F(QMTxTextFormatsTest, ANewEmptyTextIsTypedInTheProgramsCourier) {
    EXPECT_EQ(text.GetCharFormat(Range(0, 0)).GetName(), "Courier Quillmate");
    Type("Rain.");
    const QMFontDesc typed = text.GetCharFormat(Range(0, 5));
    EXPECT_TRUE(typed.IsFontValid());
    EXPECT_EQ(typed.GetName(), "Courier Quillmate");
    TxDocInfo info;
    TxGetDocInfo(text.GetEngineDocument(), &info);
    // The engine keeps the width less one, so 1 stands for two pixels.
    EXPECT_EQ(info.caretWidthLessOne, 1);
}

// Adds named styles to the fixture, keeping its 612 point page.
class QMTxTextStylesTest : public QMTxTextFormatsTest {
protected:
    // Defines a named style pair with the given left indent.
    QMStyleSheetID Define(int32_t leftIndent) {
        QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescWithLeftIndent(leftIndent);
        // Equal to the page width, so the style brings no right indent in the engine.
        paragraph.SetRightIndent(612);
        const QMFontSpec font("Courier", 12, 0, QMColor(0, 0, 0), QMColor(255, 255, 255), 0, 0);
        // The id is read from the paragraph format after this call, so the definition has to come
        // first.
        text.DefineStyle(font, paragraph, QMChangeExisting::kNo);
        return paragraph.GetStyleSheetID();
    }
};

TEST_F(QMTxTextStylesTest, AStyleGivenAcrossSoftLineEndsTakesOnlyTheLineAroundThePosition) {
    Put("CUT TO:\nJOHN\nhello");
    const QMStyleSheetID cue = Define(266);
    ASSERT_FALSE(cue.IsEmpty());
    // Position 9 lies in JOHN, which covers 8 to 11 between the soft ends at 7 and 12. An indent
    // belongs to a whole paragraph, so both soft ends become paragraph marks and JOHN can be
    // indented alone.
    text.SetParagraphStyle(cue, QMTextPosition(9), QMKeepBreaks::kNo);
    EXPECT_EQ(Text(), "CUT TO:\rJOHN\rhello");
    EXPECT_EQ(ParAt(9).leftIndent, 266);
    EXPECT_EQ(ParAt(2).leftIndent, 0);
    EXPECT_EQ(ParAt(15).leftIndent, 0);
    const QMStyleSheetID read = text.GetStyleSheetID(Range(8, 12));
    EXPECT_EQ(read.GetParagraphStyleID(), cue.GetParagraphStyleID());
    EXPECT_TRUE(read.IsConsistent());
    // The range (0, 12) takes in CUT TO: as well, which has no such style, so the ids no longer
    // agree.
    EXPECT_FALSE(text.GetStyleSheetID(Range(0, 12)).IsConsistent());
}

// Text in a named style reads back the style's font by its plain name.
TEST_F(QMTxTextStylesTest, TextInANamedStyleHasTheStylesFontName) {
    Put("JOHN");
    const QMStyleSheetID cue = Define(266);
    text.SetStyleSheetID(cue, Range(0, 4));
    EXPECT_EQ(text.GetCharFormat(Range(0, 4)).GetName(), "Courier");
}

TEST_F(QMTxTextStylesTest, KeepingBreaksStylesTheWholeParagraph) {
    Put("CUT TO:\nJOHN");
    const QMStyleSheetID cue = Define(144);
    // The position is in the second line, but the soft end is kept and both lines remain one
    // paragraph, so the indent shows at offset 0 too.
    text.SetParagraphStyle(cue, QMTextPosition(9), QMKeepBreaks::kYes);
    EXPECT_EQ(Text(), "CUT TO:\nJOHN");
    EXPECT_EQ(ParAt(0).leftIndent, 144);
}

// Giving a style to many paragraphs in one engine pass (as the reader does) leaves
// every character, paragraph and the typing style exactly as giving it to
// each paragraph alone: a word made bold keeps its bold, the empty
// paragraph after the final break and the caret there take the style.
TEST_F(QMTxTextStylesTest, AStyleGivenToManyParagraphsAtOnceIsTheStyleGivenToEachAlone) {
    // The paragraphs start at 0, 10, 15, 28 and 33, and the empty one is at 37. The first, (0,
    // 10), is in neither list below and keeps the style that the preparation gives to the whole
    // text.
    const std::string chars = "EXT. ROAD\rJOHN\rHello there.\rMARY\rHi.\r";
    const int32_t length = int32_t(chars.size());
    // Paragraphs with their marks; the last is the empty one at the end.
    const std::vector<QMGenericRange<int>> cues{{10, 15}, {28, 33}};
    const std::vector<QMGenericRange<int>> speeches{{15, 28}, {33, 37}, {37, 37}};
    // The ids are kept with the text they were defined in, since each of the two texts defines its
    // own pair.
    struct Styled {
        QMTxText& text;
        QMStyleSheetID cue, speech;
    };
    // Brings a text to the state both ways start from, so that any difference found later comes
    // from how the styles are given.
    const auto prepare = [&](QMTxText& target) {
        const TxRect page{0, 0, 792, 612};
        TxSetAreaRects(target.GetEngineDocument(), &page, nullptr);
        TxInsertText(target.GetEngineDocument(), reinterpret_cast<const uint8_t*>(chars.data()), length, 0,
                     kTxInsertBulk, 0, 0);
        Styled styled{target, {}, {}};
        // Each indent is paired with the address of the id it fills in. The cue also gets an
        // underline, so the two styles differ in their characters and not only in their indents.
        for (auto [indent, id] : {std::pair{266, &styled.cue}, std::pair{180, &styled.speech}}) {
            QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescWithLeftIndent(indent);
            paragraph.SetRightIndent(540);
            const QMFontSpec font("Courier", 12, indent == 266 ? QMFontStyle::kUnderline : 0, QMColor(0, 0, 0),
                                  QMColor(255, 255, 255), 0, 0);
            target.DefineStyle(font, paragraph, QMChangeExisting::kNo);
            *id = paragraph.GetStyleSheetID();
        }
        // As the reader does: all in the commonest style first, then a
        // word made bold, then the paragraphs of the other styles.
        target.SetStyleSheetID(styled.speech, Range(0, length));
        // Characters 21 to 25 are the word "there". The bold goes on over the first style and must
        // outlive the speech style given again later.
        target.SetCharFormat(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kBold), Range(21, 26),
                             QMPrepareUndo::kNo);
        // The caret is put in the empty last paragraph before the styles are given, because the
        // typing style there is part of what is compared.
        TxSetSelectionRange(target.GetEngineDocument(), TxRange{length, length});
        return styled;
    };
    // Writes the state of a text as lines, so that a failure names the offset and the values that
    // differ. The loop includes the offset 37, where the range is empty and the last paragraph is
    // read.
    const auto seen = [&](QMTxText& target) {
        std::vector<std::string> lines;
        for (int32_t at = 0; at <= length; ++at) {
            const QMFontDesc font = target.GetCharFormat(Range(at, std::min(at + 1, length)));
            const TxParInfo par = TxGetParInfoAt(target.GetEngineDocument(), at);
            const QMStyleSheetID id = target.GetStyleSheetID(Range(at, at));
            lines.push_back(std::to_string(at) + " " + font.GetName() + " " + std::to_string(font.GetSize()) + " " +
                            std::to_string(font.GetStyle()) + " " + std::to_string(par.leftIndent) + " " +
                            std::to_string(par.rightIndent) + " " + std::to_string(id.GetStyleID()) + "/" +
                            std::to_string(id.GetParagraphStyleID()));
        }
        const QMFontDesc typing = target.GetCharFormat(Range(length, length));
        lines.push_back("typing " + typing.GetName() + " " + std::to_string(typing.GetStyle()));
        return lines;
    };

    const Styled alone = prepare(text);
    for (const auto& range : cues) text.SetStyleSheetID(alone.cue, QMRangeSpec(range));
    for (const auto& range : speeches) text.SetStyleSheetID(alone.speech, QMRangeSpec(range));

    QMTxText other(nullptr, nullptr);
    const Styled together = prepare(other);
    // A named style is a pair, so two engine calls are needed, one with the id for the characters
    // and one with the id for the paragraphs. All ranges of a style go in together.
    const auto atOnce = [&](const QMStyleSheetID& id, const std::vector<QMGenericRange<int>>& ranges) {
        std::vector<TxRange> engineRanges;
        for (const auto& range : ranges) engineRanges.push_back(TxRange{range.GetStart(), range.GetEnd()});
        TxApplyNamedStyleToRanges(other.GetEngineDocument(), engineRanges, id.GetStyleID(), 0);
        TxApplyNamedParStyleToRanges(other.GetEngineDocument(), engineRanges, id.GetParagraphStyleID(), 0);
    };
    atOnce(together.cue, cues);
    atOnce(together.speech, speeches);

    const std::vector<std::string> expected = seen(text);
    // Equal lines alone would also result if neither way had any effect, so the checks after this
    // one look for the real indents and the bold.
    EXPECT_EQ(seen(other), expected);
    // The styles took: the bold word is bold and indented as a speech.
    EXPECT_EQ(TxGetParInfoAt(other.GetEngineDocument(), 22).leftIndent, 180);
    EXPECT_NE(other.GetCharFormat(Range(22, 23)).GetStyle() & QMFontStyle::kBold, 0);
    EXPECT_EQ(TxGetParInfoAt(other.GetEngineDocument(), 12).leftIndent, 266);
}

// A style's font name goes through the program's font mapping and is
// kept whole: "Courier" becomes the installed program font, and the text
// the style gives reads back in that face, with no byte in front of it.
TEST_F(QMTxTextStylesTest, ADefinedStyleTakesTheMappedFaceName) {
    // Installs the font table and the mapping for this test and takes them out again in the
    // destructor, so that later tests do not see them even when an assertion ends this one early.
    struct Mapping {
        Mapping() {
            QMFontTable::SetSource([] { return std::vector<QMFontTable::Entry>{{"Courier Quillmate", 0}}; });
            QMFontMappingMgr::SetInstance(&mapping);
        }
        ~Mapping() {
            // The manager is withdrawn here, before the member it points to is destroyed, which
            // happens after this body has run.
            QMFontMappingMgr::SetInstance(nullptr);
            QMFontTable::SetSource(nullptr);
        }
        QMFontMappingMgr mapping;
    } installed;
    Put("JOHN\rhello");
    // The mapping has to be installed by now, since the style takes its face name when it is
    // defined.
    const QMStyleSheetID cue = Define(144);
    text.SetParagraphStyle(cue, QMTextPosition(0), QMKeepBreaks::kYes);
    const QMFontDesc read = text.GetCharFormat(Range(0, 4));
    EXPECT_TRUE(read.IsFontValid());
    EXPECT_EQ(read.GetName(), "Courier Quillmate");
}

TEST_F(QMTxTextStylesTest, TabStopsOfKindNoneAreLeftOutAndUnknownKindsReadAsLeft) {
    Put("a\tb");
    // Kind 3 is set through the program and must come back unchanged. The other stops are set in
    // the engine directly, to get kinds 0 and 7 into the text.
    text.SetTab(QMTabStop{144, 3, true}, Range(0, 3));
    TxSetTab(text.GetEngineDocument(), nullptr, TxTab{0, 0, 72, 0}, 0);
    const TxRange all{0, 3};
    TxSetTab(text.GetEngineDocument(), &all, TxTab{0, 0, 216, 0}, 0);
    TxSetTab(text.GetEngineDocument(), &all, TxTab{7, 0, 288, 0}, 0);
    // The stops at 72 and 216 have kind 0 and drop out; the one at 288 has kind 7 and reads as
    // kind 1.
    EXPECT_EQ(text.GetTabStops(Range(0, 3)),
              (std::vector<QMTabStop>{QMTabStop{144, 3, true}, QMTabStop{288, 1, true}}));
}

// A style's face goes through the program's font table and the engine
// keeps its name as given: text in the style is set in the mapped face,
// measured as that face (a tenth of an inch a character at 12 points).
TEST_F(QMTxTextStylesTest, AStyleIsSetInTheFaceTheFontTableNames) {
    QMFontMappingMgr mapping;
    QMFontMappingMgr::SetInstance(&mapping);
    // There are no spaces to break at, so the line must end at the last character that fits the
    // width.
    Put(std::string(100, 'w'));
    const QMStyleSheetID style = Define(0);
    // The mapping is withdrawn as soon as the style is defined. The face found below must
    // therefore have been kept with the style and not looked up when the style was given.
    QMFontMappingMgr::SetInstance(nullptr);
    text.SetParagraphStyle(style, QMTextPosition(0), QMKeepBreaks::kYes);
    EXPECT_EQ(text.GetCharFormat(Range(0, 100)).GetName(), "Courier Quillmate");
    // Line records are the result of layout, so it has to run before they are copied.
    text.LayOutAll();
    std::vector<int32_t> lineStarts;
    // The terminator is compared as a whole value and left out first, so that it cannot be taken
    // for the start of a line.
    for (const TxLineRecord& r : TxCopyLineRecords(TxGetTextBlock(text.GetEngineDocument(), 0)))
        if (r.flags != kTxPieceTerminator && (r.flags & kTxPieceLineStart)) lineStarts.push_back(r.offset);
    // 612 points hold 85 characters of 7.2 points.
    EXPECT_EQ(lineStarts, (std::vector<int32_t>{0, 85}));
}

}  // namespace
