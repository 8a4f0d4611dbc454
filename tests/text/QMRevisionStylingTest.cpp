/*
 * These tests follow revision marks from a decision about one run to the pixels and the typed
 * text. The first group calls the styling functions directly with a fake revision source and
 * checks the colour, the style bits and the revision id left pending for the line. The second
 * group inserts text into the real engine, calls the draw procedure stored in the run's style and
 * reads the calls logged by a recording device. The last group types at the caret and reads the
 * attributes of the new characters. The engine tests create the platform, the file format and the
 * engine before any text, since the text depends on them.
 */
#include "QMRevisionStyling.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "FakeEngineFile.h"
#include "QMFontDesc.h"
#include "QMFontStyle.h"
#include "QMRangeSpec.h"
#include "QMMultiPageText.h"
#include "QMRevisionView.h"
#include "QMTxEngine.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxGlobals.h"
#include "TxNamedStyles.h"
#include "TxDrawState.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxStyleWalker.h"
#include "TxTestGraphics.h"

namespace {

constexpr QMColor kBlue(0, 0, 65535);
constexpr QMColor kGreen(0, 65535, 0);
constexpr QMColor kRed(65535, 0, 0);
constexpr QMColor kBlack(0, 0, 0);
constexpr QMColor kWhite(65535, 65535, 65535);
constexpr int32_t kBoldBit = 1 << 0;

// A revision view whose answers are plain public fields, so that a case can change one setting and
// leave the defaults for the rest.
class FakeRevisionMgr : public QMRevisionView {
public:
    std::optional<QMRevisionLook> GetActiveLook() const override { return FindLook(active); }
    // An unknown id gives an empty optional, which is how the case with run 9 stands for a set
    // that does not exist.
    std::optional<QMRevisionLook> FindLook(int32_t id) const override {
        auto found = sets.find(id);
        return found == sets.end() ? std::nullopt : std::optional<QMRevisionLook>(found->second);
    }
    bool GetRevisionMode() const override { return revisionMode; }
    bool GetShowAllSets() const override { return showAllSets; }
    bool GetShowAllMarks() const override { return showAllMarks; }
    int32_t GetDisplayMode() const override { return displayMode; }

    // The two sets differ in both colour and style bits, so a result shows which one was used: set
    // 1 is blue without bits, set 2 is green and bold.
    std::map<int32_t, QMRevisionLook> sets{{1, QMRevisionLook{1, kBlue, 0}}, {2, QMRevisionLook{2, kGreen, kBoldBit}}};
    int32_t active = 1;
    bool showAllSets = false;
    bool showAllMarks = false;
    int32_t displayMode = 0;
    bool revisionMode = true;
};

class FakeRevisionSource : public QMRevisionSource {
public:
    const QMRevisionView& GetRevisionView() const override { return mgr; }
    bool IsComparison() const override { return comparison; }
    int32_t GetPendingRevisionID() const override { return pending; }
    void SetPendingRevisionID(int32_t id) override { pending = id; }
    // The same id is given for every page, so the page number passed by the caller has no effect.
    int32_t GetPageRevisionID(int32_t) const override { return pageRevision; }
    std::optional<QMElementTyping> GetElementTypingAt(int32_t) override { return typing; }

    FakeRevisionMgr mgr;
    // Left empty, the paragraph's element has no say in the typing style.
    std::optional<QMElementTyping> typing;
    bool comparison = false;
    // -1 means that no revision is pending; the styling code writes the id here through the
    // setter, and the tests read it back.
    int32_t pending = -1;
    int32_t pageRevision = -1;
};

// The fields up to coloredRevisions are input, with setUp changing a fresh source; colorUsed,
// styleBits and pending are the expected results.
struct RevisionCase {
    const char* what;
    int32_t run;
    std::function<void(FakeRevisionSource&)> setUp;
    QMPrinting printing;
    bool coloredRevisions;
    bool colorUsed;
    int32_t styleBits;
    int32_t pending;
};

// A run gets its set's look when that set is the active one, or the page's set in by-page mode, or
// when all sets are shown. Showing all marks is weaker: it leaves the run plain but still records
// the id as pending. Printing without coloured revisions drops the colour alone, so set 2 stays
// bold.
TEST(QMRevisionStyling, ARunIsStyledByTheSetItBelongsTo) {
    const auto none = [](FakeRevisionSource&) {};
    const RevisionCase cases[] = {
        {"revision 0 is never styled", 0,
         [](FakeRevisionSource& s) {
             s.mgr.showAllSets = true;
             s.mgr.showAllMarks = true;
         },
         QMPrinting::kNo, false, false, 0, -1},
        {"the active set", 1, none, QMPrinting::kNo, false, true, 0, 1},
        {"another set is left alone", 2, none, QMPrinting::kNo, false, false, 0, -1},
        {"another set, all sets shown", 2, [](FakeRevisionSource& s) { s.mgr.showAllSets = true; }, QMPrinting::kNo,
         false, true, kBoldBit, 2},
        {"another set, all marks shown", 2, [](FakeRevisionSource& s) { s.mgr.showAllMarks = true; },
         QMPrinting::kNo, false, false, 0, 2},
        {"by page: the page's set", 2,
         [](FakeRevisionSource& s) {
             s.mgr.displayMode = kQMRevisionsByPage;
             s.pageRevision = 2;
         },
         QMPrinting::kNo, false, true, kBoldBit, 2},
        {"by page: the active set on a page of another", 1,
         [](FakeRevisionSource& s) {
             s.mgr.displayMode = kQMRevisionsByPage;
             s.pageRevision = 2;
         },
         QMPrinting::kNo, false, false, 0, -1},
        {"by page, all sets shown", 1,
         [](FakeRevisionSource& s) {
             s.mgr.displayMode = kQMRevisionsByPage;
             s.pageRevision = 2;
             s.mgr.showAllSets = true;
         },
         QMPrinting::kNo, false, true, 0, 1},
        {"printed without coloured revisions keeps the style", 2,
         [](FakeRevisionSource& s) { s.mgr.active = 2; }, QMPrinting::kYes, false, false, kBoldBit, 2},
        {"printed with coloured revisions", 2, [](FakeRevisionSource& s) { s.mgr.active = 2; }, QMPrinting::kYes,
         true, true, kBoldBit, 2},
        {"a set that does not exist still marks the line", 9, [](FakeRevisionSource& s) { s.mgr.showAllSets = true; },
         QMPrinting::kNo, false, false, 0, 9},
    };
    for (const RevisionCase& c : cases) {
        FakeRevisionSource source;
        c.setUp(source);
        QMPrintOptions options;
        options.printColoredRevisions = c.coloredRevisions;
        const QMRunRevisionStyle style = QMStyleRunForRevision(source, c.run, 0, kBlack, c.printing, options);
        EXPECT_EQ(style.revisionColorUsed, c.colorUsed) << c.what;
        // The colour is compared only where one is expected, which also keeps the lookup from
        // being dereferenced for run 9, which has no look.
        if (c.colorUsed) {
            EXPECT_EQ(style.color, source.mgr.FindLook(c.run)->color) << c.what;
        }
        EXPECT_EQ(style.styleBits, c.styleBits) << c.what;
        EXPECT_EQ(source.pending, c.pending) << c.what;
    }
}

// The run belongs to no revision, so here the text colour decides: green leaves nothing pending
// and red sets 5. Both calls share one source, so green goes first, while pending still holds its
// initial -1.
TEST(QMRevisionStyling, AComparisonMarksItsRedAndBlueRuns) {
    FakeRevisionSource source;
    source.comparison = true;
    QMStyleRunForRevision(source, 0, 0, kGreen, QMPrinting::kNo, {});
    EXPECT_EQ(source.pending, -1);
    QMStyleRunForRevision(source, 0, 0, kRed, QMPrinting::kNo, {});
    EXPECT_EQ(source.pending, 5);
}

struct ColorCase {
    const char* what;
    QMRunColors run;
    bool revisionColor;
    QMPrinting printing;
    bool coloredText;
    QMRunColors expected;
};

// Black text and a white background count as unset and are replaced one by one by the document's
// colours on screen. In print the background stays as it is, and black text takes the document's
// colour only if coloured text is printed. A revision colour replaces the text colour in either
// case, even over a green run.
TEST(QMRevisionStyling, RunsTakeTheDocumentsColoursOnScreen) {
    const QMRunColors document{QMColor(10, 20, 30), QMColor(40000, 40000, 30000)};
    const ColorCase cases[] = {
        {"black on screen", {kBlack, kWhite}, false, QMPrinting::kNo, false, document},
        {"coloured on screen", {kGreen, kBlack}, false, QMPrinting::kNo, false, {kGreen, kBlack}},
        {"printed black, colour off", {kBlack, kWhite}, false, QMPrinting::kYes, false, {kBlack, kWhite}},
        {"printed black, colour on", {kBlack, kWhite}, false, QMPrinting::kYes, true, {document.text, kWhite}},
        {"printed revision, colour off", {kBlack, kWhite}, true, QMPrinting::kYes, false, {kBlue, kWhite}},
        {"revision over a coloured run", {kGreen, kWhite}, true, QMPrinting::kNo, false, {kBlue, document.background}},
    };
    for (const ColorCase& c : cases) {
        QMRunRevisionStyle revision;
        revision.revisionColorUsed = c.revisionColor;
        // Blue is set in every case, so the rows without a revision colour also prove that the
        // flag, not the colour value, decides.
        revision.color = kBlue;
        QMPrintOptions options;
        options.printColoredText = c.coloredText;
        const QMRunColors drawn = QMRunDrawingColors(c.run, document, revision, c.printing, options);
        EXPECT_EQ(drawn.text, c.expected.text) << c.what;
        EXPECT_EQ(drawn.background, c.expected.background) << c.what;
    }
}

struct ZigzagCase {
    QMPoint start;
    QMPoint end;
    std::vector<QMPoint> expected;
};

// Points start one unit above the baseline and then advance by 2 in x, alternating below and
// above. From x 10 to 17 the steps reach 16, so a last point at 17 on the baseline closes the
// mark.
TEST(QMRevisionStyling, TheMisspellingMarkZigzagsToTheRunsEnd) {
    const ZigzagCase cases[] = {
        {{10, 20}, {17, 20}, {{10, 19}, {12, 21}, {14, 19}, {16, 21}, {17, 20}}},
        {{0, 5}, {4, 5}, {{0, 4}, {2, 6}, {4, 4}}},  // ends on a step: no extra point
        {{3, 5}, {3, 5}, {{3, 4}}},                  // an empty run: the start alone
    };
    for (const ZigzagCase& c : cases) EXPECT_EQ(QMMisspellingMarkPoints(c.start, c.end), c.expected);
}

// Runs drawn through the style procedure the program installs in every
// style record, onto the recording device.
class QMRevisionDrawingTest : public testing::Test {
protected:
    // The engine gets the same 11 characters that Draw later passes as a pointer to kText, so
    // offsets mean the same in both.
    QMRevisionDrawingTest() {
        TxDocRef document = fText.GetEngineDocument();
        TxInsertText(document, reinterpret_cast<const uint8_t*>(kText), 11, 0, kTxInsertBulk, 0, 0);
    }
    void SetAttribute(int32_t start, int32_t end, int attribute, int16_t value) {
        // Both records start as zeros, and the mask is filled for this one attribute, so the
        // change names no other part of the style.
        TxStyleInfo style{}, mask{};
        style.attributes[attribute] = value;
        mask.attributes[attribute] = -1;
        TxRange range{start, end};
        TxSetStyleInfo(fText.GetEngineDocument(), &range, style, mask, 0);
    }
    // Draws [start, start + count) from pen 10 on baseline 20; answers the
    // text and line calls.
    std::vector<std::string> Draw(int32_t start, int32_t count) {
        const TxDocRef document = fText.GetEngineDocument();
        // The bracket must outlive the call to the draw procedure; it closes when the function
        // returns.
        TxDrawingBracket bracket(document);
        TxDrawState state;
        TxInitStyleWalker(document, start, &state.walker, false);
        // Copied before drawing because the procedure may change the walker's style for a marked
        // run; the comparison after the call demands that every byte is restored.
        const TxStyleInfo before = state.walker.style;
        TxDrawPosition at;
        at.pen = 10;
        at.baseline = 20;
        at.pieceRect = TxRect{5, 10, 25, 200};
        // Calls logged while the text was set up would otherwise be counted as part of this
        // drawing.
        platform->Log().clear();
        // The procedure is taken from the run's own style record, so the test also fails if the
        // program's procedure was not installed there.
        auto draw =
            TxLookupProc<TxStyleProcTraits<kTxStyleProcDraw>::Proc>(state.walker.style.procs[kTxStyleProcDraw]);
        draw(document, &state, reinterpret_cast<const uint8_t*>(kText), start, count, &at, 0, 3);
        EXPECT_EQ(0, std::memcmp(&before, &state.walker.style, sizeof before)) << "the run's style is put back";
        std::vector<std::string> calls;
        for (const std::string& entry : platform->Log()) {
            // Each log entry has a prefix ending in "] "; it is cut off so that the tests can
            // compare whole calls.
            const std::string call = entry.substr(entry.find("] ") + 2);
            if (call.rfind("TextOut", 0) == 0 || call.rfind("DrawLine", 0) == 0) calls.push_back(call);
        }
        return calls;
    }

    static constexpr const char* kText = "Hello wrold";
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so the text is gone before the engine, and the engine before the platform.
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    QMTxText fText{nullptr, nullptr};
};

TEST_F(QMRevisionDrawingTest, AMisspelledRunIsUnderlinedInRedZigzag) {
    SetAttribute(6, 11, kQMAdornmentAttribute, -1);
    // 32896 is 0x8080, and the log shows 8 bits per channel, so this blue appears as 80. The red
    // lines below show that the mark ignores the text colour.
    fText.SetTextColor(QMColor(0, 0, 32896));
    const std::vector<std::string> calls = Draw(6, 5);
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls[0].find("'wrold' #000080"), std::string::npos) << calls[0];
    // 5 characters of 7.2 units: the run ends at 10 + 36.
    const std::vector<std::string> expected{"DrawLine 10,19 12,21 #ff0000 1", "DrawLine 12,21 14,19 #ff0000 1"};
    // Stops here if there are too few calls, since the next lines index into the list.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1], expected[0]);
    EXPECT_EQ(calls[2], expected[1]);
    // The 36 units make exactly 18 steps of 2, so the mark ends on a step at 46 and needs no
    // closing point on the baseline.
    EXPECT_EQ(calls.back(), "DrawLine 44,21 46,19 #ff0000 1");  // the last step lands on the end x
}

TEST_F(QMRevisionDrawingTest, ACorrectRunHasNoMark) {
    const std::vector<std::string> calls = Draw(0, 5);
    // One call in all means that the text was drawn and no line followed it.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("TextOut", 0), 0u);
}

// A script text as drawing sees it: a multi-page text with revisions.
class RevisedText : public QMMultiPageText, public FakeRevisionSource {
public:
    // One object is both the text and its revision source, so a test can set mgr or typing on the
    // text itself and read pending after drawing.
    RevisedText() : QMMultiPageText(nullptr, nullptr, QMDefaultPageSize()) {}
};

TEST(QMRevisionDrawing, ARevisedRunDrawsInItsSetsColourAndStyle) {
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    RevisedText text;
    // Set 2 is made active because a run of an inactive set would be drawn plain with the default
    // settings.
    text.mgr.active = 2;
    const TxDocRef document = text.GetEngineDocument();
    TxInsertText(document, reinterpret_cast<const uint8_t*>("new words"), 9, 0, kTxInsertBulk, 0, 0);
    TxStyleInfo style{}, mask{};
    style.attributes[kQMRevisionAttribute] = 2;
    mask.attributes[kQMRevisionAttribute] = -1;
    // Covers "words" only; "new " before it stays outside the revision and serves as the plain
    // run.
    TxRange range{4, 9};
    TxSetStyleInfo(document, &range, style, mask, 0);

    TxDrawingBracket bracket(document);
    const auto drawRun = [&](int32_t start, int32_t count) {
        TxDrawState state;
        TxInitStyleWalker(document, start, &state.walker, false);
        TxDrawPosition at;
        at.pen = 0;
        at.baseline = 20;
        at.pieceRect = TxRect{5, 0, 25, 200};
        platform->Log().clear();
        auto draw =
            TxLookupProc<TxStyleProcTraits<kTxStyleProcDraw>::Proc>(state.walker.style.procs[kTxStyleProcDraw]);
        draw(document, &state, reinterpret_cast<const uint8_t*>("new words"), start, count, &at, 0, 3);
        // The entry still has its log prefix, so the callers search within it instead of comparing
        // it whole.
        return platform->LogOf("TextOut").back();
    };
    const std::string plain = drawRun(0, 4);
    EXPECT_NE(plain.find("#000000"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("bold"), std::string::npos) << plain;
    // Checked before the revised run is drawn, because that drawing sets the pending id on the
    // same text.
    EXPECT_EQ(text.pending, -1);
    const std::string revised = drawRun(4, 5);
    EXPECT_NE(revised.find("'words' #00ff00"), std::string::npos) << revised;
    EXPECT_NE(revised.find("bold"), std::string::npos) << revised;
    EXPECT_EQ(text.pending, 2);
}

// Types `chars` at the end of the text, as the keyboard does.
void TypeAtEnd(QMTxText& text, const std::string& chars) {
    // The caret goes to the end first, then the typing style is brought up to date for that place,
    // and only then are the characters inserted. The insertion passes -1 where the bulk insertions
    // give an offset.
    const TxDocRef document = text.GetEngineDocument();
    const int32_t end = text.GetTextLength();
    TxSetSelectionRange(document, TxRange{end, end});
    TxUpdateTypingStyle(document);
    TxInsertText(document, reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()), -1, kTxInsertFlush,
                 0, 0);
}

// Reads what is stored for the character at this offset, going from the offset to a style index
// and from there to the style record.
int16_t AttributeAt(QMTxText& text, int32_t offset, int attribute) {
    const TxDocRef document = text.GetEngineDocument();
    return TxGetStyleRecord(document, TxStyleIndexAt(document, offset)).attributes[attribute];
}

// The word keeps its mark on its last character at 10, while the "s" typed directly after it at 11
// gets 0, so the mark is not inherited by typing.
TEST_F(QMRevisionDrawingTest, TextTypedAfterAMisspelledWordIsNotMarked) {
    SetAttribute(6, 11, kQMAdornmentAttribute, -1);
    TypeAtEnd(fText, "s");
    EXPECT_EQ(AttributeAt(fText, 10, kQMAdornmentAttribute), -1);
    EXPECT_EQ(AttributeAt(fText, 11, kQMAdornmentAttribute), 0);
}

TEST(QMRevisionTyping, TypedTextCarriesTheRevisionBeingTyped) {
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    RevisedText text;
    text.mgr.active = 2;
    TypeAtEnd(text, "a");
    EXPECT_EQ(AttributeAt(text, 0, kQMRevisionAttribute), 2);
    // With revision mode off the next character gets 0, although the one before it carries
    // revision 2.
    text.mgr.revisionMode = false;
    TypeAtEnd(text, "b");
    EXPECT_EQ(AttributeAt(text, 1, kQMRevisionAttribute), 0);
}

TEST(QMRevisionTyping, TypingTakesTheStyleBitsOfTheParagraphsElement) {
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    RevisedText text;
    text.mgr.revisionMode = false;
    TypeAtEnd(text, "a");
    // The baseline: without an element the typing is not bold, so the bold found later comes from
    // the element.
    EXPECT_EQ(AttributeAt(text, 0, kTxAttrBold), 0);
    // The paragraph's element is another style, bold: the typing follows.
    const TxDocRef document = text.GetEngineDocument();
    TxGlobals* globals = TxGetGlobals(document);
    // The new style is given the default font, which leaves the element's style bits as the source
    // of the bold.
    const int32_t style = TxAddNamedStyle(document, globals->defaultStyle, &globals->defaultFont);
    text.typing = QMElementTyping{style, kBoldBit};
    TypeAtEnd(text, "b");
    EXPECT_EQ(AttributeAt(text, 1, kTxAttrBold), -1);
    // The sign is dropped, so the check holds whether the record stores the id as positive or
    // negative.
    EXPECT_EQ(std::abs(TxGetStyleRecord(document, TxStyleIndexAt(document, 1)).namedStyleId), style);
}

// A format given at the caret reaches the typing style one attribute at a
// time: the typing style's procedure takes the element's style (and puts
// back every style bit) at the first only, so every attribute of the
// format is in the text typed next.
TEST(QMRevisionTyping, AFormatGivenAtTheCaretKeepsEveryAttributeWhenTheTypingTakesTheElement) {
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    RevisedText text;
    text.mgr.revisionMode = false;
    TypeAtEnd(text, "a");
    const TxDocRef document = text.GetEngineDocument();
    TxGlobals* globals = TxGetGlobals(document);
    text.typing = QMElementTyping{TxAddNamedStyle(document, globals->defaultStyle, &globals->defaultFont), kBoldBit};
    QMFontDesc desc = QMFontDesc::QMFontDescWithSize(14);
    desc.SetStyle(QMFontStyle::kItalic);
    // Only italic is declared valid, so the format says nothing about bold, and the element's bold
    // has to survive it.
    desc.SetValidStyles(QMFontStyle::kItalic);
    ASSERT_EQ(text.GetSelectionRange().GetStart(), 1);
    ASSERT_TRUE(text.SetCharFormat(desc, QMRangeSpec(1, 1), QMPrepareUndo::kNo));
    // Inserted directly, because TypeAtEnd would select and update the typing style again between
    // giving the format and using it.
    TxInsertText(document, reinterpret_cast<const uint8_t*>("b"), 1, -1, kTxInsertFlush, 0, 0);
    EXPECT_EQ(AttributeAt(text, 1, kTxAttrBold), -1) << "the element's style bits";
    EXPECT_NE(AttributeAt(text, 1, kTxAttrItalic), 0) << "the format's style bits";
    // Point sizes are stored with 16 fraction bits, so 14 points is 14 << 16.
    EXPECT_EQ(TxGetStyleRecord(document, TxStyleIndexAt(document, 1)).pointSize, 14 << 16);
}

}  // namespace
