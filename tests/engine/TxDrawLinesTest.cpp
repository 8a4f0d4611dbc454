#include "TxDrawLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDocument.h"
#include "TxEdit.h"
#include "TxPageCount.h"

namespace {

// What the recording device drew as text: where and what, for every text
// call.
struct DrawnRun {
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
    friend bool operator==(const DrawnRun&, const DrawnRun&) = default;
};

std::ostream& operator<<(std::ostream& out, const DrawnRun& r) { return out << r.x << "," << r.y << " '" << r.text << "'"; }

std::vector<std::tuple<int32_t, int32_t, int32_t>> gBackgrounds;  // page, sequence, rectangle count
void RecordBackground(TxDocRef, const TxRect*, int32_t count, int32_t page, const TxPoint*, int32_t, int32_t sequence) {
    // A runaway walk over the pages stops growing the record here.
    if (gBackgrounds.size() < 1000) gBackgrounds.emplace_back(page, sequence, count);
}

// Every character advances 6 units; the page area is 60 units wide, so a
// line holds 10 characters.
class TxDrawLinesTest : public TxBlockLayoutTest {
protected:
    void SetUp() override {
        const TxRect page{10, 20, 1000, 80};
        const TxRect visible{0, 0, 400, 300};
        TxSetAreaRects(fDoc, &page, &visible);
    }
    void SetText(const std::vector<std::string>& blocks) {
        fText.clear();
        for (const std::string& b : blocks) fText += b;
        SetBlocks(blocks);
        UseParagraphsOf(&fText);
    }
    std::vector<DrawnRun> Runs() {
        std::vector<DrawnRun> out;
        for (const std::string& entry : fPlatform->Log()) {
            std::string call = entry.substr(entry.find("] ") + 2);
            // Pages are drawn with explicit advances.
            if (call.rfind("Ext", 0) == 0) call = call.substr(3);
            if (call.rfind("TextOut ", 0) != 0) continue;
            DrawnRun run;
            std::sscanf(call.c_str(), "TextOut %d,%d", &run.x, &run.y);
            const size_t open = call.find('\'');
            run.text = call.substr(open + 1, call.find('\'', open + 1) - open - 1);
            out.push_back(run);
        }
        return out;
    }
    // Where the recording device puts the top of 12-point text whose
    // baseline is that of the piece: 11 units of ascent and one more.
    static int32_t TextTop(const TxLineRecord& piece) { return piece.rect.bottom - piece.baseline - 12; }
    int32_t LineHeight() {
        LayOutAll();
        const TxLineRecord first = Records(0)[0];
        return first.rect.bottom - first.rect.top;
    }

    std::string fText;
};

TEST_F(TxDrawLinesTest, RunsAreDrawnOnTheBaselinesOfTheirLines) {
    SetText({"aaaa bbbb cccc dddd\r"});
    TxDraw(fDoc, nullptr, 0, -1, 0, nullptr, kTxDrawDirectNoErase, 0);
    const std::vector<TxLineRecord> lines = Records(0);
    // The paragraph break is never drawn as a glyph.
    EXPECT_EQ(Runs(), (std::vector<DrawnRun>{{20, TextTop(lines[0]), "aaaa bbbb "}, {20, TextTop(lines[1]), "cccc dddd"}}));
    EXPECT_EQ(TextTop(lines[1]) - TextTop(lines[0]), LineHeight());
}

TEST_F(TxDrawLinesTest, OnlyTheRangeAndLinesInsideTheClipAreDrawn) {
    SetText({"aaaa bbbb cccc dddd eeee ffff\r"});
    // From the middle of the second line to the start of the third.
    TxDraw(fDoc, nullptr, 12, 20, 0, nullptr, kTxDrawDirectNoErase, 0);
    EXPECT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].text, "cccc dddd ");
    fPlatform->Log().clear();
    // A clip that ends 8 units above the third line still takes it in; a
    // line further below is passed over.
    const std::vector<TxLineRecord> lines = Records(0);
    const TxRect clip{0, 0, lines[2].rect.top - 8, 300};
    TxBlockOwner shape(TxNewShape(&fEngine.globals, &clip));
    TxDraw(fDoc, nullptr, 0, -1, shape.Get(), nullptr, kTxDrawDirectNoErase, 0);
    std::vector<std::string> texts;
    for (const DrawnRun& r : Runs()) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"aaaa bbbb ", "cccc dddd ", "eeee ffff"}));
}

TEST_F(TxDrawLinesTest, MeasuringModeDrawsNothingButAnswersWhereThePageEnds) {
    SetText({"aaaa bbbb cccc dddd eeee ffff\r"});
    const int32_t h = LineHeight();
    // Two lines fit; the third is only partly inside and starts the next page.
    const TxRect page{100, 100, 100 + 2 * h + h / 2, 200};
    fPlatform->Log().clear();
    EXPECT_EQ(TxDrawPage(fDoc, nullptr, 0, page, kTxDrawNothing), 20);
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(TxDrawPage(fDoc, nullptr, 0, page, kTxDrawDirectNoErase), 20);
    std::vector<DrawnRun> runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    // The page's first line lands at the rectangle's top-left.
    EXPECT_EQ(runs[0].x, 100);
    EXPECT_EQ(runs[0].y, 100 + TextTop(Records(0)[0]) - Records(0)[0].rect.top);
    EXPECT_EQ(TxDrawPage(fDoc, nullptr, 20, page, kTxDrawNothing), 0) << "the text ends on the last page";
}

TEST_F(TxDrawLinesTest, PageCountsAndPageStarts) {
    // Five full lines and the empty line after the final paragraph break.
    SetText({"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj\r"});
    const int32_t h = LineHeight();
    struct Case {
        int32_t linesPerPage;
        int32_t pages;
        std::vector<int32_t> starts;
    };
    const Case cases[] = {
        {2, 3, {0, 20, 40}},
        {3, 2, {0, 30}},
        {6, 1, {0}},
        {100, 1, {0}},
    };
    for (const Case& c : cases) {
        const TxRect page{0, 0, c.linesPerPage * h, 60};
        EXPECT_EQ(TxCountPages(fDoc, page), c.pages) << c.linesPerPage;
        for (size_t p = 0; p < c.starts.size(); ++p)
            EXPECT_EQ(TxFindPageStart(fDoc, int32_t(p) + 1, page), c.starts[p]) << c.linesPerPage << " page " << p + 1;
    }
    EXPECT_EQ(TxFindPageStart(fDoc, 0, TxRect{0, 0, 2 * h, 60}), 0);
}

TEST_F(TxDrawLinesTest, AKeystrokeDrawsOnlyWhatItChanged) {
    SetText({"aaaa\rbbbb\rcccc\r"});
    TxDraw(fDoc, nullptr, 0, -1, 0, nullptr, kTxDrawDirectNoErase, 0);
    ASSERT_EQ(Runs().size(), 3u);
    const int32_t secondTop = Runs()[1].y;

    // A character typed inside the second paragraph: that line is drawn,
    // since the characters after it move.
    fPlatform->Log().clear();
    fText.insert(7, "x");
    TxInsertText(fDoc, reinterpret_cast<const uint8_t*>("x"), 1, 7, kTxInsertFlush, 0, kTxDrawBest);
    EXPECT_EQ(Runs(), (std::vector<DrawnRun>{{20, secondTop, "bbxbb"}}));

    // One typed at the end of that line: only it is drawn, where it stands.
    fPlatform->Log().clear();
    fText.insert(10, "z");
    TxInsertText(fDoc, reinterpret_cast<const uint8_t*>("z"), 1, 10, kTxInsertFlush, 0, kTxDrawBest);
    EXPECT_EQ(Runs(), (std::vector<DrawnRun>{{20 + 5 * 6, secondTop, "z"}}));

    // Typing that wraps the paragraph onto a second line redraws that
    // paragraph's lines and the lines it pushed down, never the first.
    fPlatform->Log().clear();
    fText.insert(11, "yyyyyyy");
    TxInsertText(fDoc, reinterpret_cast<const uint8_t*>("yyyyyyy"), 7, 11, kTxInsertFlush, 0, kTxDrawBest);
    std::vector<std::string> texts;
    for (const DrawnRun& r : Runs()) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"bbxbbzyyyy", "yyy", "cccc"}));
}

TEST_F(TxDrawLinesTest, AnEmptyRepeatingPageStillGetsItsBackground) {
    SetPages({{10, 20, 110, 80}}, true);
    SetText({""});
    gBackgrounds.clear();
    SetHook(kTxHookPageBackground, TxRegisterProc(&RecordBackground));
    TxDocLock(fDoc)->attributes2 |= kTxAttr2RedrawBackgrounds;
    TxDraw(fDoc, nullptr, 0, -1, 0, nullptr, kTxDrawDirect, 0);
    // The visible area (400 high) shows the first four pages of 100.
    EXPECT_EQ(gBackgrounds, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{
                                {0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, -1, 1}}));
    EXPECT_EQ(TxGetPageCount(fDoc), 1);
}

// The page backgrounds behind a visible area that shows no page, or whose
// pages do not advance, are one call for the first page, never a walk over
// millions of pages.
TEST_F(TxDrawLinesTest, BackgroundsOfAnAreaShowingNoPageAreOneCall) {
    struct Case {
        TxRect page;
        TxRect visible;
        int32_t gap;
    };
    const Case cases[] = {
        {{10, 20, 110, 80}, {0, 0, 0, 0}, 0},        // no visible area
        {{10, 20, 10, 80}, {0, 0, 400, 300}, 0},     // pages of no height
        {{10, 20, 110, 80}, {0, 0, 400, 300}, -100}, // a gap that cancels the page
    };
    for (const Case& c : cases) {
        SetPages({c.page}, true);
        TxDocInfo info;
        TxGetDocInfo(fDoc, &info);
        info.verticalGap = c.gap;
        TxSetDocInfo(fDoc, info, false, 0);
        TxSetAreaRects(fDoc, nullptr, &c.visible);
        SetText({"aaaa bbbb cccc dddd\r"});
        SetHook(kTxHookPageBackground, TxRegisterProc(&RecordBackground));
        gBackgrounds.clear();
        TxDrawPageBackgrounds(fDoc, nullptr, nullptr, 0, kTxDrawDirect);
        EXPECT_EQ(gBackgrounds, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{0, -1, 1}}))
            << c.page.bottom << " " << c.visible.bottom << " " << c.gap;
    }
}

// An edit that changes the page count redraws the backgrounds; with no
// visible area that ends after the first page.
TEST_F(TxDrawLinesTest, AnEditWithNoVisibleAreaRedrawsOnePageBackground) {
    const TxRect none{0, 0, 0, 0};
    TxSetAreaRects(fDoc, nullptr, &none);
    SetPages({{0, 20, 12, 80}}, true);
    SetText({"aaaa bbbb cccc dddd eeee ffff\r"});
    SetHook(kTxHookPageBackground, TxRegisterProc(&RecordBackground));
    LayOutAll();
    gBackgrounds.clear();
    TxCheckPageCount(fDoc, kTxDrawDirect);
    EXPECT_EQ(gBackgrounds, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{0, -1, 1}}));
    EXPECT_GT(TxGetPageCount(fDoc), 1);
}

// Lines named by their numbers are drawn, and only they.
TEST_F(TxDrawLinesTest, ARangeOfNumberedLinesIsDrawn) {
    SetText({"one\rtwo\rthree\rfour\r"});
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrLineNumbers);
    LayOutAll();
    fPlatform->Log().clear();
    TxDrawLineRange(fDoc, 2, 3, nullptr, 0, 0, nullptr, kTxDrawDirectNoErase);
    std::vector<std::string> texts;
    for (const DrawnRun& r : Runs()) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"two", "three"}));
}

// Painting the page areas erases every page the clip shows, through the
// page-area hook, and asks nothing of the page background hook.
TEST_F(TxDrawLinesTest, PageAreasArePaintedWhereTheClipShowsThem) {
    SetPages({{10, 20, 110, 80}}, true);
    SetText({"aaaa"});
    LayOutAll();
    SetHook(kTxHookPageBackground, TxRegisterProc(&RecordBackground));
    gBackgrounds.clear();
    fPlatform->Log().clear();
    TxPaintPageAreas(fDoc, 0);
    // The visible area (400 high) shows the first four pages of 100.
    EXPECT_EQ(fPlatform->LogOf("FillRect").size(), 4u);
    ASSERT_FALSE(fPlatform->LogOf("FillRect").empty());
    EXPECT_NE(fPlatform->LogOf("FillRect")[0].find("FillRect 20,10,80,110"), std::string::npos);
    EXPECT_TRUE(gBackgrounds.empty());

    const TxRect top{0, 0, 150, 300};
    TxBlockRef clip = TxNewShape(&fEngine.globals, &top);
    fPlatform->Log().clear();
    TxPaintPageAreas(fDoc, clip);
    EXPECT_EQ(fPlatform->LogOf("FillRect").size(), 2u) << "the two pages the clip shows";
    TxDisposeShape(clip);
}

}  // namespace

namespace {

// Typing in the first of several blocks that pushes the last line onto a
// new page: the blocks after it are placed at once, the count read after the
// key has the page and its background is drawn; deleting the typing takes
// the page away again.
TEST_F(TxDrawLinesTest, AKeyThatAddsOrRemovesAPageChangesTheDrawnCount) {
    const int32_t h = [this] {
        SetText({"a"});
        LayOutAll();
        return Records(0)[0].rect.bottom - Records(0)[0].rect.top;
    }();
    SetPages({{0, 20, 4 * h, 80}}, true);
    SetText({"aaaa\r", "bbbb\r", "cccc\r", "dddd"});
    SetHook(kTxHookPageBackground, TxRegisterProc(&RecordBackground));
    LayOutAll();
    TxCheckPageCount(fDoc, kTxDrawDirect);
    ASSERT_EQ(TxGetPageCount(fDoc), 1);
    auto drawnCount = [this] {
        TxDocInfo info;
        TxGetDocInfo(fDoc, &info);
        return int32_t(info.drawnPageCount);
    };
    auto drewPage = [](int32_t page) {
        for (const auto& b : gBackgrounds)
            if (std::get<0>(b) == page) return true;
        return false;
    };

    gBackgrounds.clear();
    fText.insert(4, " aaaa aaaa");
    TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(" aaaa aaaa"), 10, 4, kTxInsertFlush, 0, kTxDrawBest);
    EXPECT_EQ(TxGetPageCount(fDoc), 2);
    EXPECT_EQ(drawnCount(), 2);
    EXPECT_TRUE(drewPage(1));
    const std::vector<TxPlacedPiece> grown = AllPieces();
    EXPECT_EQ(grown.back().container, 1);
    EXPECT_EQ(grown, FreshLayout());

    gBackgrounds.clear();
    fText.erase(4, 10);
    const TxRange typed{4, 14};
    TxDeleteText(fDoc, &typed, kTxDrawBest);
    EXPECT_EQ(TxGetPageCount(fDoc), 1);
    EXPECT_EQ(drawnCount(), 1);
    const std::vector<TxPlacedPiece> shrunk = AllPieces();
    EXPECT_EQ(shrunk.back().container, 0);
    EXPECT_EQ(shrunk, FreshLayout());
}

}  // namespace
