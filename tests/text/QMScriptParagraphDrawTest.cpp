/*
 * Draws a small script text onto a recording graphics device and checks what the paragraph drawing
 * puts in the margins: scene numbers, revision marks, comparison bars and note markers. MarginText
 * is both the text being drawn and the source the drawing asks for numbers, marks, measures,
 * deletions and notes, so a test sets up its case by filling the public fields. DrawMargins then
 * draws the whole text and filters the device's log down to the margin calls, which are compared
 * as exact strings. The expected places follow from the layout, so a change to kText or to the
 * page rectangle moves them.
 */
#include "QMScriptParagraphDraw.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakeEngineFile.h"
#include "QMPrintOptions.h"
#include "QMRevisionStyling.h"
#include "QMRevisionView.h"
#include "QMScriptMargins.h"
#include "QMTxConversions.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxTestGraphics.h"

namespace {

constexpr QMColor kRevisionRed(65535, 0, 0);
// Channels are 16 bits wide and the log shows the high byte of each: 35209 is 0x8989, 22359 is
// 0x5757 and 53199 is 0xCFCF, so this colour is logged as #8957cf.
constexpr QMColor kPurple(35209, 22359, 53199);

// Gives a look for whatever id is asked, so an id without a mark is told apart only by
// MarginText's marks. The looks are red while the tests expect black marks, which pins down that a
// mark is not drawn in its set's colour.
class FakeRevisions : public QMRevisionView {
public:
    std::optional<QMRevisionLook> GetActiveLook() const override { return QMRevisionLook{active, kRevisionRed, 0}; }
    std::optional<QMRevisionLook> FindLook(int32_t id) const override { return QMRevisionLook{id, kRevisionRed, 0}; }
    bool GetRevisionMode() const override { return false; }
    bool GetShowAllSets() const override { return false; }
    bool GetShowAllMarks() const override { return showAllMarks; }
    int32_t GetDisplayMode() const override { return 0; }

    int32_t active = 1;
    bool showAllMarks = false;
};

// A script text as its margins see it: scene numbers by paragraph start,
// revision marks by set, deleted-text places and notes.
class MarginText : public QMTxText, public QMRevisionSource, public QMMarginSource {
public:
    MarginText() : QMTxText(nullptr, nullptr) {}

    const QMRevisionView& GetRevisionView() const override { return revisions; }
    bool IsComparison() const override { return comparison; }
    int32_t GetPendingRevisionID() const override { return pending; }
    void SetPendingRevisionID(int32_t id) override { pending = id; }
    int32_t GetPageRevisionID(int32_t) const override { return -1; }

    // Answers only for an exact key, so an offset without an entry leaves its paragraph
    // unnumbered. 54 is where the left number starts and 531 is where the right one ends.
    std::optional<QMSceneNumberMargin> GetSceneNumberMargin(int32_t start) override {
        auto found = numbers.find(start);
        if (found == numbers.end()) return std::nullopt;
        QMSceneNumberMargin margin;
        margin.text = found->second;
        margin.onLeft = margin.onRight = true;
        margin.leftLocation = 54;
        margin.rightLocation = 531;
        return margin;
    }
    // The right edge of a mark, not its start: one Courier character of 7.2 is logged at 550, and
    // a mark measured as 20 wide at 538.
    int32_t GetMarkLocation() const override { return 558; }
    // No entry and an empty string are different answers: set 2 is known but has an empty mark,
    // while set 3 is not known at all. MarksThatDrawNothing needs both.
    std::optional<std::string> GetRevisionMark(int32_t id) const override {
        auto found = marks.find(id);
        return found == marks.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::optional<QMMarkMeasure> GetMarkMeasure(int32_t id) const override {
        auto found = measures.find(id);
        return found == measures.end() ? std::nullopt : std::optional<QMMarkMeasure>(found->second);
    }
    // Keeps what the drawing measured, one measure to a set. The next drawing gets it back through
    // GetMarkMeasure, and a test can alter it in between to see whether it is used.
    void SetMarkMeasure(int32_t id, const QMMarkMeasure& measure) override { measures[id] = measure; }
    // Returns the set of the first deletion inside the range, in offset order, not its place.
    // kQMAnyRevisionSet accepts whichever set is found.
    std::optional<int32_t> FindDeletionInRange(int32_t id, QMGenericRange<int> range) const override {
        for (const auto& [offset, set] : deletions) {
            // A range is half-open, so its end belongs to the next line. An empty range would then
            // hold nothing, so it matches a deletion exactly at its start; the empty last line,
            // with the text's length as start and end, depends on this.
            const bool inside = range.GetStart() == range.GetEnd() ? offset == range.GetStart()
                                                                    : offset >= range.GetStart() && offset < range.GetEnd();
            if (inside && (id == kQMAnyRevisionSet || id == set)) return set;
        }
        return std::nullopt;
    }
    bool HasRevisionInRange(int32_t, QMGenericRange<int>) const override { return false; }
    bool AreNotesHidden() const override { return notesHidden; }
    std::optional<QMColor> GetFirstNoteColor(int32_t start) const override {
        auto found = notes.find(start);
        return found == notes.end() ? std::nullopt : std::optional<QMColor>(found->second);
    }

    FakeRevisions revisions;
    bool comparison = false;
    int32_t pending = -1;
    std::map<int32_t, std::string> numbers;
    std::map<int32_t, std::string> marks{{1, "*"}, {2, ""}};
    std::map<int32_t, QMMarkMeasure> measures;
    // Offset to set id; a multimap, so that several sets can have deleted text at one offset.
    std::multimap<int32_t, int32_t> deletions;
    bool notesHidden = false;
    std::map<int32_t, QMColor> notes;
};

// A heading and two Action paragraphs, the second long enough to wrap, on
// a page area 600 wide; drawn whole onto the recording device.
class QMScriptParagraphDrawTest : public testing::Test {
protected:
    // The heading takes offsets 0 to 15 with its return at 16, "She waits." starts at 17 with its
    // return at 27, and the long paragraph starts at 28. The offsets in the tests are counted from
    // these.
    static constexpr const char* kText = "INT. HOUSE - DAY\rShe waits.\r";

    QMScriptParagraphDrawTest() {
        const TxDocRef document = fText.GetEngineDocument();
        // The last number is the right edge, 612, from which the note marker's place is measured.
        const TxRect page{0, 0, 2000, 612};
        TxSetAreaRects(document, &page, &page);
        // 28 characters, 120 more and a closing return make 149, which is also the offset of the
        // empty last line.
        const std::string text = std::string(kText) + std::string(120, 'x') + "\r";
        TxInsertText(document, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk,
                     0, 0);
    }
    // Puts a revision set's id on the characters from start up to but not including end.
    void SetRevision(int32_t start, int32_t end, int16_t id) {
        TxStyleInfo style{}, mask{};
        style.attributes[kQMRevisionAttribute] = id;
        // -1 has all bits set, so the whole attribute is replaced; the rest of the mask stays zero
        // and leaves the other formatting alone.
        mask.attributes[kQMRevisionAttribute] = -1;
        TxRange range{start, end};
        TxSetStyleInfo(fText.GetEngineDocument(), &range, style, mask, 0);
    }
    // The text calls of one whole drawing, without the text's own runs.
    std::vector<std::string> DrawMargins(int32_t mode = kTxDrawDirect) {
        // The log keeps growing over drawings, so it is emptied first to let a test draw more than
        // once.
        platform->Log().clear();
        TxDraw(fText.GetEngineDocument(), nullptr, 0, -1, 0, nullptr, mode, 0);
        std::vector<std::string> calls;
        for (const std::string& entry : platform->Log()) {
            // Cuts off the log entry's prefix, which ends with "] ", so the expected strings hold
            // only the call.
            const std::string call = entry.substr(entry.find("] ") + 2);
            // The text's own runs are drawn opaque, margin texts transparent.
            const bool text = call.rfind("TextOut", 0) == 0 && call.find(" on #") == std::string::npos;
            // White fills are left out as background; a fill in another colour, such as a note
            // marker, is kept.
            if (text || (call.rfind("FillRect", 0) == 0 && call.find("#ffffff") == std::string::npos))
                calls.push_back(call);
        }
        return calls;
    }
    // Members are built from the top down and destroyed from the bottom up, so the text lives only
    // while the three scopes above it do. Keep fText last.
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    MarginText fText;
};

// Lines: the heading at y -1, "She waits." at 15, the wrapped paragraph
// at 31 and 47 (top of text); 12-point Courier advances 7.2 a character.
TEST_F(QMScriptParagraphDrawTest, AHeadingGetsItsSceneNumberAtBothPlaces) {
    fText.numbers[0] = "12";
    // A number for an offset where a line, not a paragraph, starts is
    // never asked for.
    fText.numbers[17 + 11 + 86] = "99";
    const std::vector<std::string> calls = DrawMargins();
    ASSERT_EQ(calls.size(), 2u);
    // The left number begins at its location, and the font is 12 points.
    EXPECT_EQ(calls[0], "TextOut 54,-1 '12' #000000 font -12");
    // Right-aligned: the number ends at 531.
    EXPECT_EQ(calls[1], "TextOut 516,-1 '12' #000000 font -12");
}

// Edits and scrolling redraw lines through an offscreen band (where the
// text's own runs are drawn transparent too).
TEST_F(QMScriptParagraphDrawTest, LinesDrawnThroughAnOffscreenBandKeepTheirMargins) {
    fText.numbers[0] = "12";
    SetRevision(19, 23, 1);
    std::vector<std::string> margins;
    // Offscreen, the filter in DrawMargins lets the text's own runs through as well, so the margin
    // calls are picked out by their quoted strings.
    for (const std::string& call : DrawMargins(kTxDrawOffscreen))
        if (call.find("'12'") != std::string::npos || call.find("'*'") != std::string::npos) margins.push_back(call);
    EXPECT_EQ(margins, (std::vector<std::string>{"TextOut 54,-1 '12' #000000 font -12",
                                                 "TextOut 516,-1 '12' #000000 font -12",
                                                 "TextOut 550,15 '*' #000000 font -12"}));
}

TEST_F(QMScriptParagraphDrawTest, MarginTextsTakeTheTextColourOnScreenAndPrintBlack) {
    fText.numbers[0] = "7";
    // 32896 is 0x8080, so the blue channel is logged as 80.
    fText.SetTextColor(QMColor(0, 0, 32896));
    EXPECT_EQ(DrawMargins().front(), "TextOut 54,-1 '7' #000080 font -12");
    const TxDocRef document = fText.GetEngineDocument();
    // The new flag is added to the attributes already set, so nothing else about the document
    // changes between the two drawings.
    TxSetAttributes(document, TxGetAttributes(document) | kTxAttrImagingPage);
    // No preferences: "Print Colored Text" is off.
    EXPECT_EQ(DrawMargins().front(), "TextOut 54,-1 '7' #000000 font -12");
}

TEST_F(QMScriptParagraphDrawTest, ARevisedLineGetsItsSetsMarkAtTheMarkLocation) {
    // 19 to 23 lies inside "She waits.", the line at 15, so one mark is expected although only
    // part of the line is revised.
    SetRevision(19, 23, 1);
    const std::vector<std::string> calls = DrawMargins();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "TextOut 550,15 '*' #000000 font -12");
    EXPECT_EQ(fText.pending, -1) << "the line took the pending revision";
    EXPECT_EQ(fText.measures.count(1), 1u) << "the mark's measure is kept with its set";
    // A kept measure is used as it stands while the font's metrics match.
    fText.measures[1].width = 20;
    SetRevision(19, 23, 1);
    EXPECT_EQ(DrawMargins().front(), "TextOut 538,15 '*' #000000 font -12");
    // Now the ascent no longer fits the font, so the kept measure is dropped and the mark is
    // measured anew, which brings it back to 550.
    fText.measures[1].ascent += 1;
    EXPECT_EQ(DrawMargins().front(), "TextOut 550,15 '*' #000000 font -12");
}

TEST_F(QMScriptParagraphDrawTest, MarksThatDrawNothing) {
    SetRevision(19, 23, 2);
    // Set 2 is made the active one so that its empty mark is the only reason for drawing nothing.
    fText.revisions.active = 2;
    EXPECT_TRUE(DrawMargins().empty()) << "a set with an empty mark";
    fText.revisions.active = 1;
    SetRevision(19, 23, 3);
    EXPECT_TRUE(DrawMargins().empty()) << "a set that is neither shown nor known";
    // Showing all marks removes the first reason, so the missing entry for id 3 alone must keep
    // the margin empty.
    fText.revisions.showAllMarks = true;
    EXPECT_TRUE(DrawMargins().empty()) << "shown, but no set has the id";
}

TEST_F(QMScriptParagraphDrawTest, DeletedTextMarksItsLine) {
    // No character carries a revision here; the deletion at 20, inside the line that starts at 17,
    // is enough for the mark.
    fText.deletions.emplace(20, 1);
    std::vector<std::string> calls = DrawMargins();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "TextOut 550,15 '*' #000000 font -12");
    // A deletion at the very end of the text counts for the last line (the
    // empty one after the closing paragraph break).
    fText.deletions.clear();
    // The lines are 16 apart, so the empty one after 15, 31 and 47 stands at 63.
    fText.deletions.emplace(fText.GetTextLength(), 1);
    calls = DrawMargins();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "TextOut 550,63 '*' #000000 font -12");
}

TEST_F(QMScriptParagraphDrawTest, AComparisonMarksItsRedLinesWithABar) {
    fText.comparison = true;
    TxStyleInfo style{}, mask{};
    // The line is recognised by its text colour, as no revision attribute is set. The mask covers
    // the whole colour, so it is replaced and not blended with the old one.
    style.textColor = QMColorToEngineColor(kRevisionRed);
    mask.textColor = TxColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    TxRange range{17, 20};
    TxSetStyleInfo(fText.GetEngineDocument(), &range, style, mask, 0);
    const std::vector<std::string> calls = DrawMargins();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "TextOut 550,15 '|' #000000 font -12");
}

TEST_F(QMScriptParagraphDrawTest, ANoteMarkerStandsAtTheRightOfTheParagraphsFirstLine) {
    // 28 is the start of the wrapped paragraph. It has two lines, yet one marker is expected.
    fText.notes[28] = kPurple;
    std::vector<std::string> calls = DrawMargins();
    ASSERT_EQ(calls.size(), 1u);
    // 612 - 2 x 13 from the left, 11 high ending a unit above the line's
    // bottom (48).
    EXPECT_EQ(calls[0], "FillRect 586,36,599,47 #8957cf");
    fText.notesHidden = true;
    EXPECT_TRUE(DrawMargins().empty());
}

TEST(QMNoteIcon, EachNoteColourHasItsPicture) {
    const std::pair<QMColor, int32_t> cases[] = {
        {QMColor(65535, 0, 0), 1},     {QMColor(0, 0, 65535), 2},         {QMColor(0, 65535, 0), 3},
        {QMColor(65535, 51400, 0), 4}, {QMColor(35209, 22359, 53199), 5}, {QMColor(65535, 65535, 0), 6},
        {QMColor(32896, 32896, 32896), 7}, {QMColor(1, 2, 3), 0},
    };
    // Seven colours have a picture, numbered from 1; a colour outside the list, such as (1, 2, 3),
    // gives 0.
    for (const auto& [color, index] : cases) EXPECT_EQ(QMNoteIconIndex(color), index);
}

}  // namespace
