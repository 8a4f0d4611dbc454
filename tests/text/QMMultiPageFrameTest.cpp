// The frame a multi-page text draws around each of its pages (desk, border
// and ring, or the gap of pages not shown as sheets) and the header and
// footer on each of them, as the recording device sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxPageCount.h"
#include "TxEdit.h"
#include "TxTestGraphics.h"

namespace {

struct Drawn {
    std::string text;
    int32_t x;
    int32_t y;
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) { return out << "'" << d.text << "' " << d.x << "," << d.y; }

class QMMultiPageFrameTest : public testing::Test {
protected:
    QMMultiPageFrameTest() {
        std::string lines;
        for (int i = 0; i < 100; ++i) lines += "w" + std::to_string(1000 + i) + "\r";
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(lines.data()),
                     int32_t(lines.size()), 0, kTxInsertBulk, 0, 0);
    }
    // Lays out the pages again after the header data changed.
    void Relayout() {
        text.SetPageArea(text.GetPageRect());
        ASSERT_EQ(text.GetPageIndexAt(QMTextPosition(text.GetTextLength() - 1), QMLayout::kUpdate), 2);
    }
    // Text drawn over pages first .. last (0-based), the body's lines left out.
    std::vector<Drawn> DrawPages(int32_t first, int32_t last) {
        platform->Log().clear();
        TxDrawDocumentInRect(text.GetEngineDocument(), TxRect{first * 792, 0, (last + 1) * 792, 612},
                             kTxDrawDirectNoErase);
        std::vector<Drawn> drawn;
        const std::regex entry(R"(\] (?:Ext)?TextOut (-?\d+),(-?\d+) '([^']*)')");
        for (const std::string& line : platform->Log()) {
            std::smatch m;
            if (std::regex_search(line, m, entry) && m[3].str().rfind("w", 0) != 0)
                drawn.push_back({m[3].str(), std::stoi(m[1].str()), std::stoi(m[2].str())});
        }
        return drawn;
    }

    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMMultiPageText text{nullptr, nullptr, QMDefaultPageSize()};
};

TEST_F(QMMultiPageFrameTest, EveryPageDrawsItsHeaderWithItsNumberAndItsFooter) {
    QMHeaderMgr& headers = text.GetPageData().headerMgr;
    headers.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kYes);
    headers.SetFooterShown(QMShown::kShown, QMOnFirstPage::kYes);
    headers.SetPageNumberOffset(4);
    headers.GetFooterText().InsertTextRaw("FOOT", QMRangeSpec::QMRangeSpecAtOffset(0));
    Relayout();
    const QMRect header = text.GetHeaderRect(text.GetPageRect());
    const QMRect footer = text.GetFooterRect(text.GetPageRect());
    ASSERT_EQ(header.y, 36);
    ASSERT_GT(header.height, 0);
    ASSERT_EQ(footer.y + footer.height, 792 - 36);

    const std::vector<Drawn> drawn = DrawPages(0, 2);
    ASSERT_EQ(drawn.size(), 6u) << testing::PrintToString(drawn);
    for (int32_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const Drawn& number = drawn[size_t(2 * page)];
        const Drawn& foot = drawn[size_t(2 * page + 1)];
        EXPECT_EQ(number.text, std::to_string(page + 5) + ".");
        // Right-aligned at 522 points, in 12-point characters of 7.2 points.
        EXPECT_NEAR(number.x, 522 - 2 * 7.2, 1);
        EXPECT_GE(number.y, page * 792 + header.y - 1);
        EXPECT_LT(number.y, page * 792 + header.y + header.height);
        EXPECT_EQ(foot.text, "FOOT ");
        EXPECT_GE(foot.y, page * 792 + footer.y - 1);
        EXPECT_LT(foot.y, page * 792 + footer.y + footer.height);
    }
    // Drawing one page draws its own header and footer only.
    const std::vector<Drawn> second = DrawPages(1, 1);
    EXPECT_EQ(second, (std::vector<Drawn>{drawn[2], drawn[3]}));
    // The text's own header keeps its field.
    EXPECT_EQ(headers.GetHeaderText().GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore,
                                              QMObjectMarks::kKeep),
              "[].");
}

// The header drawn page after page: each page shows its own number where
// the numbers grow a digit, and an edit of the header between two
// drawings shows at once.
TEST_F(QMMultiPageFrameTest, HeaderFieldsShowEachPagesNumbersAndTheHeadersEdits) {
    QMHeaderMgr& headers = text.GetPageData().headerMgr;
    headers.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kYes);
    headers.SetPageNumberOffset(7);
    Relayout();
    const auto shown = [](const std::vector<Drawn>& drawn) {
        std::vector<std::string> texts;
        for (const Drawn& d : drawn) texts.push_back(d.text);
        return texts;
    };
    const std::vector<Drawn> first = DrawPages(0, 2);
    EXPECT_EQ(shown(first), (std::vector<std::string>{"8.", "9.", "10."}));
    // Right-aligned: the longer number starts further left.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NEAR(first[1].x - first[2].x, 7.2, 1);
    EXPECT_EQ(DrawPages(2, 2), (std::vector<Drawn>{first[2]}));
    EXPECT_EQ(DrawPages(0, 0), (std::vector<Drawn>{first[0]}));

    QMTxText& header = headers.GetHeaderText();
    header.InsertTextRaw("p", QMRangeSpec::QMRangeSpecAtOffset(0));
    EXPECT_EQ(shown(DrawPages(0, 2)), (std::vector<std::string>{"p8.", "p9.", "p10."}));
    EXPECT_EQ(header.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep), "p[].");
}

// The texts drawn that match the pattern, in drawing order.
std::vector<Drawn> Drawing(const std::vector<std::string>& log, const std::string& pattern) {
    std::vector<Drawn> drawn;
    const std::regex entry(R"(\] (?:Ext)?TextOut (-?\d+),(-?\d+) '()" + pattern + ")'");
    for (const std::string& line : log) {
        std::smatch m;
        if (std::regex_search(line, m, entry)) drawn.push_back({m[3].str(), std::stoi(m[1].str()), std::stoi(m[2].str())});
    }
    return drawn;
}

// A zoomed text draws its headers zoomed with it: at half size every page
// has its header, at half the distance from the page's first line.
TEST_F(QMMultiPageFrameTest, AtHalfSizeEveryHeaderKeepsItsPlaceOnItsPage) {
    text.GetPageData().headerMgr.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kYes);
    Relayout();
    const std::string numbers = R"(\d+\.)";
    std::string firstLines = "w1000";
    for (int32_t line = 1, page = 0; line < 100; ++line)
        if (text.GetPageIndexAt(QMTextPosition(line * 6), QMLayout::kUpdate) != page) {
            firstLines += "|w" + std::to_string(1000 + line);
            ++page;
        }
    DrawPages(0, 2);
    const std::vector<Drawn> fullNumbers = Drawing(platform->Log(), numbers);
    const std::vector<Drawn> fullLines = Drawing(platform->Log(), firstLines);
    text.SetZoom(50);
    platform->Log().clear();
    TxDrawDocumentInRect(text.GetEngineDocument(), TxRect{0, 0, 3 * 396, 306}, kTxDrawDirectNoErase);
    const std::vector<Drawn> halfNumbers = Drawing(platform->Log(), numbers);
    const std::vector<Drawn> halfLines = Drawing(platform->Log(), firstLines);
    ASSERT_EQ(fullNumbers.size(), 3u);
    ASSERT_EQ(fullLines.size(), 3u);
    ASSERT_EQ(halfNumbers.size(), 3u) << testing::PrintToString(halfNumbers);
    ASSERT_EQ(halfLines.size(), 3u);
    for (size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(halfNumbers[page].text, fullNumbers[page].text);
        EXPECT_NEAR(halfNumbers[page].x, fullNumbers[page].x / 2.0, 1);
        EXPECT_NEAR(halfLines[page].y - halfNumbers[page].y, (fullLines[page].y - fullNumbers[page].y) / 2.0, 1);
    }
}

// A zoomed text's body lines are drawn in a font scaled with their places:
// the font's height and the lines' distance both follow the zoom.
TEST_F(QMMultiPageFrameTest, BodyTextIsDrawnInAFontScaledWithTheZoom) {
    Relayout();
    struct BodyLine {
        int32_t x, y, fontHeight;
    };
    auto bodyLines = [&](int32_t percent) {
        text.SetZoom(percent);
        platform->Log().clear();
        TxDrawDocumentInRect(text.GetEngineDocument(), TxRect{0, 0, 792 * percent / 100, 612 * percent / 100},
                             kTxDrawDirectNoErase);
        std::vector<BodyLine> lines;
        const std::regex entry(R"(\] (?:Ext)?TextOut (-?\d+),(-?\d+) 'w100[01]'.* font (-?\d+))");
        for (const std::string& line : platform->Log()) {
            std::smatch m;
            if (std::regex_search(line, m, entry))
                lines.push_back({std::stoi(m[1].str()), std::stoi(m[2].str()), std::stoi(m[3].str())});
        }
        return lines;
    };
    const std::vector<BodyLine> full = bodyLines(100);
    ASSERT_EQ(full.size(), 2u);
    ASSERT_EQ(full[0].fontHeight, -12);
    for (int32_t percent : {50, 200}) {
        SCOPED_TRACE(percent);
        const std::vector<BodyLine> zoomed = bodyLines(percent);
        ASSERT_EQ(zoomed.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(zoomed[i].fontHeight, full[i].fontHeight * percent / 100);
            EXPECT_NEAR(zoomed[i].x, full[i].x * percent / 100.0, 1);
            EXPECT_NEAR(zoomed[i].y, full[i].y * percent / 100.0, 2);
        }
    }
}

TEST_F(QMMultiPageFrameTest, HeaderAndFooterStayOffPagesTheyAreNotShownOn) {
    // A new text: the header from the second page on, no footer.
    Relayout();
    std::vector<Drawn> drawn = DrawPages(0, 2);
    ASSERT_EQ(drawn.size(), 2u) << testing::PrintToString(drawn);
    EXPECT_EQ(drawn[0].text, "2.");
    EXPECT_EQ(drawn[1].text, "3.");

    platform->Log().clear();
    text.HidePages();
    EXPECT_TRUE(std::any_of(platform->Log().begin(), platform->Log().end(),
                            [](const std::string& line) { return line.find("'w1000'") != std::string::npos; }))
        << "turning the pages off draws the text again";
    EXPECT_TRUE(DrawPages(0, 2).empty()) << "without pages there are no headers";
}

// A page printed into another device gets its header there, with the
// page's lines, not on the screen.
TEST_F(QMMultiPageFrameTest, APrintedPageHasItsHeaderOnThePrintersContext) {
    text.GetPageData().headerMgr.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kYes);
    Relayout();
    TxTestContext printer(*platform, "printer");
    TxDevice device;
    TxInitDeviceRecord(TxGetGlobals(text.GetEngineDocument()), 0, &printer, &device);
    platform->Log().clear();
    TxDrawPage(text.GetEngineDocument(), &device, 0, TxRect{0, 0, 792, 612}, kTxDrawBest);
    TxDisposeDeviceRecord(TxGetGlobals(text.GetEngineDocument()), &device);
    std::vector<std::string> printed;
    for (const std::string& line : platform->Log())
        if (line.find("TextOut") != std::string::npos) printed.push_back(line.substr(0, line.find('\'', 0) + 4));
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front().rfind("[printer] ", 0), 0u) << printed.front();
    EXPECT_EQ(std::count_if(printed.begin(), printed.end(),
                            [](const std::string& line) {
                                return line.rfind("[printer] ", 0) == 0 && line.find("'1.") != std::string::npos;
                            }),
              1);
    for (const std::string& line : printed) EXPECT_EQ(line.rfind("[printer] ", 0), 0u) << line;
    for (const std::string& fill : platform->LogOf("FillRect"))
        EXPECT_EQ(fill.find("#a0a0a0"), std::string::npos) << "a printed page has no desk: " << fill;
}


// The recording device's fills in order, read as pixels: the colour a
// pixel was filled with last; and the place of each body line's text with
// when it was drawn, so that a fill over text already drawn shows.
class Replayed {
public:
    explicit Replayed(const std::vector<std::string>& log) {
        const std::regex fill(R"(\] FillRect (-?\d+),(-?\d+),(-?\d+),(-?\d+) #([0-9a-f]{6}))");
        const std::regex text(R"(\] (?:Ext)?TextOut (-?\d+),(-?\d+) 'w)");
        for (int32_t step = 0; step < int32_t(log.size()); ++step) {
            const std::string& entry = log[size_t(step)];
            const bool fills = entry.find("] FillRect ") != std::string::npos;
            if (!fills && entry.find("TextOut ") == std::string::npos) continue;
            std::smatch m;
            if (fills && std::regex_search(entry, m, fill))
                fFills.push_back({std::stoi(m[1].str()), std::stoi(m[2].str()), std::stoi(m[3].str()),
                                  std::stoi(m[4].str()), uint32_t(std::stoul(m[5].str(), nullptr, 16)), step});
            else if (!fills && std::regex_search(entry, m, text))
                lines.push_back({std::stoi(m[1].str()), std::stoi(m[2].str()), step});
        }
    }
    // 0xRRGGBB, or kUnpainted.
    uint32_t At(int32_t x, int32_t y) const {
        for (auto fill = fFills.rbegin(); fill != fFills.rend(); ++fill)
            if (fill->Holds(x, y)) return fill->color;
        return kUnpainted;
    }
    // Whether a fill after the text's drawing covers its first character.
    bool PaintedOver(int32_t x, int32_t y, int32_t step) const {
        for (const Fill& fill : fFills)
            if (fill.step > step && fill.left <= x + 2 && x + 2 < fill.right && fill.top < y + 4 && y - 4 < fill.bottom)
                return true;
        return false;
    }
    // Whether some fill in one of the colours meets the rectangle.
    bool FillsIn(int32_t left, int32_t top, int32_t right, int32_t bottom, std::initializer_list<uint32_t> colors) const {
        for (const Fill& fill : fFills)
            if (std::find(colors.begin(), colors.end(), fill.color) != colors.end() && fill.left < right &&
                left < fill.right && fill.top < bottom && top < fill.bottom)
                return true;
        return false;
    }

    struct Line {
        int32_t x, y, step;
    };
    std::vector<Line> lines;
    static constexpr uint32_t kUnpainted = 0xFFFFFFFF;

private:
    struct Fill {
        int32_t left, top, right, bottom;
        uint32_t color;
        int32_t step;
        bool Holds(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
    };
    std::vector<Fill> fFills;
};

constexpr uint32_t kDesk = 0xa0a0a0;
constexpr uint32_t kBorder = 0x696969;
constexpr uint32_t kWhitePixel = 0xffffff;
constexpr uint32_t kBlackPixel = 0x000000;
constexpr uint32_t kYellow = 0xffff00;

// The second page's revision colour tells it from the others.
class FramedPagesText : public QMMultiPageText {
public:
    using QMMultiPageText::QMMultiPageText;
    QMColor GetPageColor(int32_t pageIndex) const override {
        return pageIndex == 1 ? QMColor::QMColorFromColorRef(0x00FFFF) : QMMultiPageText::GetPageColor(pageIndex);
    }
};

// Three pages laid out as a document shows them: 14 points apart, the
// first at (14, 7), in a window 640 wide that shows them all.
class QMPageDeskTest : public testing::Test {
protected:
    static constexpr int32_t kWidth = 640, kHeight = 2500;
    QMPageDeskTest() {
        std::string lines;
        for (int i = 0; i < 100; ++i) lines += "w" + std::to_string(1000 + i) + "\r";
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(lines.data()),
                     int32_t(lines.size()), 0, kTxInsertBulk, 0, 0);
        text.SetPageGap(14);
        text.SetPageArea(QMRect(14, 7, 612, 792));
    }
    Replayed Draw() {
        platform->Log().clear();
        TxDrawDocumentInRect(text.GetEngineDocument(), TxRect{0, 0, kHeight, kWidth}, kTxDrawDirectNoErase);
        return Replayed(platform->Log());
    }

    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    FramedPagesText text{nullptr, nullptr, QMDefaultPageSize()};
};

TEST_F(QMPageDeskTest, PagesLieFramedOnTheDeskAndTheirTextStays) {
    ASSERT_EQ(TxGetPageCount(text.GetEngineDocument()), 3);
    const Replayed drawn = Draw();
    // Pages at y 7, 813 and 1619, each 792 high, x from 14 to 626.
    struct Pixel {
        int32_t x, y;
        uint32_t color;
    };
    const Pixel expected[] = {
        {5, 3, kDesk},       {300, 0, kDesk},     {630, 400, kDesk},     {300, 806, kDesk},
        {300, 2450, kDesk},  {639, 2499, kDesk},  {13, 400, kBorder},    {626, 400, kBorder},
        {300, 6, kBorder},   {300, 799, kBorder}, {300, 812, kBorder},   {13, 2000, kBorder},
        {12, 400, kDesk},    {300, 5, kDesk},     {12, 1200, kYellow}, {300, 811, kYellow},
        {627, 1604, kYellow}, {300, 1617, kDesk}, {11, 1200, kDesk},
    };
    for (const Pixel& p : expected) EXPECT_EQ(drawn.At(p.x, p.y), p.color) << p.x << "," << p.y;
    // Nothing of the frame lies on a page.
    for (int32_t page = 0; page < 3; ++page)
        EXPECT_FALSE(drawn.FillsIn(14, 7 + page * 806, 626, 799 + page * 806, {kDesk, kBorder, kYellow})) << page;
    ASSERT_GT(drawn.lines.size(), 90u);
    for (const Replayed::Line& line : drawn.lines)
        EXPECT_FALSE(drawn.PaintedOver(line.x, line.y, line.step)) << "text at " << line.x << "," << line.y;
}

TEST_F(QMPageDeskTest, AtHalfSizeTheFrameStaysOnePixelAroundTheSmallerPage) {
    text.SetZoom(50);
    const Replayed drawn = Draw();
    // The first page from x 7 to 313; the border hugs it, the ring (in the
    // desk's colour for a white page) and the desk lie outside.
    EXPECT_EQ(drawn.At(6, 200), kBorder);
    EXPECT_EQ(drawn.At(313, 200), kBorder);
    EXPECT_EQ(drawn.At(5, 200), kDesk);
    EXPECT_NE(drawn.At(7, 200), kBorder);
    EXPECT_EQ(drawn.At(150, 403), kDesk) << "the gap is 7 pixels";
    EXPECT_EQ(drawn.At(150, 1300), kDesk) << "below the last page";
}

// Pages laid out but not shown as sheets: the gap is background with a
// line in the text colour across its middle, and there is no desk.
TEST_F(QMPageDeskTest, PagesNotShownAsSheetsAreSeparatedByALine) {
    text.LayOutPages();
    ASSERT_TRUE(text.IsPageDisplayOn());
    const Replayed drawn = Draw();
    EXPECT_EQ(drawn.At(5, 400), kWhitePixel);
    EXPECT_EQ(drawn.At(300, 805), kWhitePixel);
    EXPECT_EQ(drawn.At(300, 806), kBlackPixel);
    EXPECT_EQ(drawn.At(0, 806), kBlackPixel);
    EXPECT_EQ(drawn.At(639, 1612), kBlackPixel);
    EXPECT_EQ(drawn.At(300, 807), kWhitePixel);
    EXPECT_EQ(drawn.At(300, 2450), kWhitePixel);
    EXPECT_FALSE(drawn.FillsIn(0, 0, kWidth, kHeight, {kDesk, kBorder}));
    for (const Replayed::Line& line : drawn.lines)
        EXPECT_FALSE(drawn.PaintedOver(line.x, line.y, line.step)) << "text at " << line.x << "," << line.y;
}

}  // namespace
