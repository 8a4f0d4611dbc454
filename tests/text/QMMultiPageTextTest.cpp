/*
 * Checks the page side of a multi-page text: which paper it picks, the room it reserves for header
 * and footer, how page numbers become labels and back, how lines are spread over pages, where the
 * page sits in a window and how the page data is saved. Most tests change the data returned by
 * GetPageData and then query the text, which works out reserves and labels from the current
 * values. Lines already laid out are different: after a change of margins the page area has to be
 * set again. Small helper classes supply a printer's paper and fixed header heights, so that the
 * expected numbers can be worked out by hand.
 */
#include "QMMultiPageText.h"
#include "QMTextPosition.h"

#include <gtest/gtest.h>

#include <string>

#include "FakeEngineFile.h"
#include "QMPrintAreaInfo.h"
#include "QMPrintFactory.h"
#include "QMTxEngine.h"
#include "TextTestSupport.h"
#include "TxEdit.h"
#include "TxTestGraphics.h"
#include "WindowSurfaceSupport.h"

namespace {

// The default printer's paper, as the print factory would report it.
class ScopedPrinterPaper {
public:
    // Installs a factory in the shared slot of QMPrintFactory; the destructor removes it, so the
    // paper applies only while this object lives. Declare it before the text that should see the
    // paper.
    ScopedPrinterPaper(int32_t width, int32_t height) {
        QMPrintFactory::SetInstance(new FakePrintFactory(QMRect(0, 0, width, height)));
    }
    ~ScopedPrinterPaper() { QMPrintFactory::DestroyInstance(); }

private:
    class FakePrintFactory : public QMNullPrintFactory {
    public:
        explicit FakePrintFactory(QMRect paper)
            : fCache(std::make_shared<QMPrinterPageCache>([paper] {
                  // The paper is captured by value because the cache keeps this function after the
                  // constructor's argument is gone. Both rectangles of the facts are the same, so
                  // the printer has no unprintable edge.
                  return std::optional<QMPrinterFacts>(QMPrinterFacts{paper, paper});
              })) {}
        // Print areas made here share the one cache, and with it the same paper.
        std::shared_ptr<QMPrintAreaImp> CreatePrintArea() override {
            return std::make_shared<QMCachedPrintArea>(fCache);
        }

    private:
        std::shared_ptr<QMPrinterPageCache> fCache;
    };
};

// Reports the same heights whatever page it is asked about, which leaves fonts and line breaks out
// of the arithmetic in the reserve tests.
class FixedHeaderTexts : public QMHeaderTexts {
public:
    FixedHeaderTexts(int32_t header, int32_t footer) : fHeader(header), fFooter(footer) {}
    int32_t GetHeaderHeight(const QMRect&) const override { return fHeader; }
    int32_t GetFooterHeight(const QMRect&) const override { return fFooter; }

private:
    int32_t fHeader;
    int32_t fFooter;
};

class QMMultiPageTextTest : public testing::Test {
protected:
    // The order matters: the platform and the file format are set up before the engine and outlive
    // it, since members are destroyed in reverse.
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
};

struct PaperCase {
    int32_t width;
    int32_t height;
    const char* expected;
};

TEST_F(QMMultiPageTextTest, ThePrintersPaperPicksTheNearestKnownSize) {
    // A size matches when width and height are each within 7 points: 588 x 849 is 7 off A4's 595 x
    // 842 both ways and still counts. 587 is 8 off, and as 587 x 842 is near no other size either,
    // the result falls back to US Letter.
    const PaperCase cases[] = {
        {595, 842, "A4"},        {600, 842, "A4"},        {588, 849, "A4"},  // 7 points off each way
        {587, 842, "US Letter"}, {600, 800, "US Letter"}, {612, 792, "US Letter"},
        {619, 785, "US Letter"}, {842, 595, "US Letter"},  // landscape is not A4 portrait
    };
    for (const PaperCase& c : cases) {
        // Lives for one turn of the loop, so a case's paper is gone before the next one is
        // installed.
        ScopedPrinterPaper paper(c.width, c.height);
        EXPECT_EQ(QMMultiPageText::GetPrinterPageSize().name, c.expected) << c.width << " x " << c.height;
    }
    ScopedPrinterPaper a4(595, 842);
    // Built without a page size, the text takes the printer's paper.
    QMMultiPageText text(nullptr, nullptr);
    EXPECT_EQ(text.GetPageSize().name, "A4");
    EXPECT_EQ(text.GetPageRect(), QMRect(0, 0, 595, 842));
}

struct InchCase {
    double width;
    double height;
    const char* expected;
};

TEST_F(QMMultiPageTextTest, APageSizeInInchesMatchesInPoints) {
    // The printer holds US Letter while the text starts as A4, so falling back to the printer can
    // be told from keeping the current size.
    ScopedPrinterPaper printer(612, 792);
    QMMultiPageText text(nullptr, nullptr, QMPageSize{"A4", 8.26, 11.69});
    // Sizes are compared in whole points: 8.27 inches are 595.44 points and 8.26 are 594.72, both
    // 595, so either width means A4. 8 x 10 inches is 576 x 720, which matches no name but is
    // still accepted, whereas 1 inch of width or 60 of height is refused.
    const InchCase cases[] = {
        {8.5, 11.0, "US Letter"}, {8.27, 11.69, "A4"}, {8.26, 11.69, "A4"}, {8.5, 14.0, "US Legal"},
        {5.83, 8.27, "A5"},
        {8.0, 10.0, "Custom"},    // no named paper: kept as it is
        {1.0, 10.0, "US Letter"},  // no paper a page is laid out on: the printer's
        {8.0, 60.0, "US Letter"},
    };
    for (const InchCase& c : cases) {
        text.SetPageSize(c.width, c.height);
        EXPECT_EQ(text.GetPageSize().name, c.expected) << c.width << " x " << c.height;
    }
    text.SetPageSize(8.27, 11.69);
    // A match stores the named paper's own inches, so 8.27 reads back as 8.26.
    EXPECT_FLOAT_EQ(text.GetPageWidth(), 8.26f);
    EXPECT_EQ(text.GetPageRect(), QMRect(0, 0, 595, 842));

    text.SetPageSizeByName("US Letter");
    EXPECT_EQ(text.GetPageRect(), QMRect(0, 0, 612, 792));
    text.SetPageSizeByName("A4");
    EXPECT_EQ(text.GetPageSize().name, "A4");
    // The text is A4 at this point, so US Letter shows that an unknown name replaces the current
    // size instead of leaving it alone.
    text.SetPageSizeByName("a4");  // names match byte for byte
    EXPECT_EQ(text.GetPageSize().name, "US Letter");
}

// One row serves header and footer alike: both get the same height, margin and offset, so top and
// bottom reserve must agree.
struct ReserveCase {
    QMShown shown;
    int32_t height;
    int32_t margin;
    int32_t offset;
    int32_t expected;
};

TEST_F(QMMultiPageTextTest, TheReservesMakeRoomForTheHeaderAndFooter) {
    // A reserve is the larger of the margin and the height plus the offset. The third row would
    // give 86 if the hidden header counted. In the last row a shown header of height 0 still keeps
    // its offset, max(10, 0 + 36) = 36.
    const ReserveCase cases[] = {
        {QMShown::kShown, 20, 72, 36, 72},   // max(72, 20 + 36)
        {QMShown::kShown, 50, 72, 36, 86},   // max(72, 50 + 36)
        {QMShown::kHidden, 50, 72, 36, 72},  // a hidden header takes no room
        {QMShown::kShown, 0, 10, 36, 36},
    };
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    QMMultiPageData& data = text.GetPageData();
    for (const ReserveCase& c : cases) {
        data.headerMgr.SetTexts(std::make_shared<FixedHeaderTexts>(c.height, c.height));
        data.headerMgr.SetHeaderShown(c.shown, QMOnFirstPage::kYes);
        data.headerMgr.SetFooterShown(c.shown, QMOnFirstPage::kYes);
        data.topMargin = data.bottomMargin = c.margin;
        data.headerOffset = data.footerOffset = c.offset;
        EXPECT_EQ(text.GetTopReserve(), c.expected) << c.height;
        EXPECT_EQ(text.GetBottomReserve(), c.expected) << c.height;
    }
    // The heights and offsets now differ, so a mix-up of header and footer would show. Both are
    // still shown from the last case above.
    data.headerMgr.SetTexts(std::make_shared<FixedHeaderTexts>(20, 30));
    data.headerOffset = 36;
    data.footerOffset = 40;
    // The rectangle is a second page starting at y 792. The header begins its offset below the
    // top, 792 + 36 = 828; the footer ends its offset above the bottom, so it starts at 1584 - 40
    // - 30 = 1514.
    EXPECT_EQ(text.GetHeaderRect(QMRect(0, 792, 612, 792)), QMRect(0, 828, 612, 20));
    EXPECT_EQ(text.GetFooterRect(QMRect(0, 792, 612, 792)), QMRect(0, 792 + 792 - 40 - 30, 612, 30));
}

TEST_F(QMMultiPageTextTest, TheFirstPageShowsItsHeaderOnlyWhenAsked) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    QMHeaderMgr& headers = text.GetPageData().headerMgr;
    headers.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kNo);
    EXPECT_FALSE(text.ShowsHeaderOn(0));
    EXPECT_TRUE(text.ShowsHeaderOn(1));
    headers.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kYes);
    EXPECT_TRUE(text.ShowsHeaderOn(0));
    // Being hidden wins over the first-page choice.
    headers.SetHeaderShown(QMShown::kHidden, QMOnFirstPage::kYes);
    EXPECT_FALSE(text.ShowsHeaderOn(1));
}

// The index is both the result expected from parsing the label and, when it is a page, the input
// for producing the label again.
struct LabelCase {
    int32_t offset;
    const char* label;
    int32_t index;
};

TEST_F(QMMultiPageTextTest, PageLabelsFollowThePageNumberOffset) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    QMHeaderMgr& headers = text.GetPageData().headerMgr;
    // Callers that hold any text reach the page labels through the base.
    QMTxText& asText = text;
    // A label is index + offset + 1, so parsing gives label - offset - 1: "1" with offset -3 is
    // index 3, and "5" with offset 5 is -1, no page. The offset -3 is used for the bad labels
    // because text taken as 0 would come out as index 2, a believable page. The last label does
    // not fit in 32 bits.
    const LabelCase cases[] = {
        {0, "1", 0},   {0, "3", 2},   {5, "6", 0},   {-3, "1", 3},
        {0, "0", kQMPageNotFound},    // before the first page
        {5, "5", kQMPageNotFound},
        // Not numbers: never a page, whatever the offset.
        {-3, "junk", kQMPageNotFound}, {-3, "", kQMPageNotFound}, {-3, "3x", kQMPageNotFound},
        {0, "99999999999", kQMPageNotFound},
    };
    for (const LabelCase& c : cases) {
        headers.SetPageNumberOffset(c.offset);
        EXPECT_EQ(asText.ParsePageLabel(c.label), c.index) << c.label << " with offset " << c.offset;
        if (c.index != kQMPageNotFound) {
            EXPECT_EQ(asText.GetPageLabel(c.index), c.label);
        }
    }
    headers.SetPageNumberOffset(0);
    // The first function receives the number after offset and + 1, so index 1 arrives as 2 and
    // becomes "p2". The second undoes it; its nullopt turns into kQMPageNotFound.
    text.SetPageLabelProcs([](int32_t n) { return "p" + std::to_string(n); },
                           [](const std::string& label) -> std::optional<int32_t> {
                               // The size test also refuses a lone "p", which has no digits after
                               // it.
                               if (label.size() < 2 || label[0] != 'p') return std::nullopt;
                               return QMParseDecimalPageLabel(label.substr(1));
                           });
    EXPECT_EQ(asText.GetPageLabel(1), "p2");
    EXPECT_EQ(asText.ParsePageLabel("p2"), 1);
    EXPECT_EQ(asText.ParsePageLabel("2"), kQMPageNotFound);
}

// Lines of 12-point Courier fill pages whose usable height is the paper
// less the top and bottom reserves the page-inset hook reports.
TEST_F(QMMultiPageTextTest, LayoutKeepsTheReservesFreeOnEveryPage) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    std::string lines;
    for (int i = 0; i < 120; ++i) lines += "line\r";
    TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(lines.data()), int32_t(lines.size()), 0,
                 kTxInsertBulk, 0, 0);
    // Laid out as far as asked, as the page of a place is asked for in use.
    const auto pageOfLine = [&](int line) { return text.GetPageIndexAt(QMTextPosition(line * 5), QMLayout::kUpdate); };
    // The lines on the first page, or all of them when none follows.
    const auto linesOnFirstPage = [&] {
        // The bound of 120 ends the count even when the first page holds the whole text.
        int count = 0;
        while (count < 120 && pageOfLine(count) == 0) ++count;
        return count;
    };
    ASSERT_EQ(pageOfLine(0), 0);
    const int perPage = linesOnFirstPage();
    ASSERT_LT(perPage, 60);
    EXPECT_EQ(pageOfLine(2 * perPage), 2);
    text.GetPageData().headerMgr.SetPageNumberOffset(10);
    QMTxText& asText = text;
    // Index 2 with offset 10 gives 2 + 10 + 1 = 13.
    EXPECT_EQ(asText.GetPageLabelAt(QMTextPosition(2 * perPage * 5), QMLayout::kUpdate), "13");
    text.GetPageData().headerMgr.SetPageNumberOffset(0);

    // Twice the reserves leave room for fewer lines a page.
    text.GetPageData().topMargin = 200;
    text.GetPageData().bottomMargin = 200;
    // The margins were written straight into the data, so the page area is set again, to the same
    // rectangle, to have the lines laid out with them.
    text.SetPageArea(text.GetPageRect());
    const int fewer = linesOnFirstPage();
    EXPECT_LT(fewer, perPage);
    // 792 - 144 points of room against 792 - 400: lines of equal height.
    EXPECT_NEAR(double(fewer) / perPage, 392.0 / 648.0, 0.05);
}

// Two separate states: whether pages are laid out, and whether the user chose to see them.
// HidePages clears both and LayOutPages sets only the first.
TEST_F(QMMultiPageTextTest, PageViewAndPageDisplay) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    EXPECT_TRUE(text.IsPageDisplayOn());
    EXPECT_TRUE(text.IsPageView());
    text.HidePages();
    EXPECT_FALSE(text.IsPageDisplayOn());
    EXPECT_FALSE(text.IsPageView());
    text.LayOutPages();  // shown for printing; the choice stays
    EXPECT_TRUE(text.IsPageDisplayOn());
    EXPECT_FALSE(text.IsPageView());
    text.ShowPages();
    EXPECT_TRUE(text.IsPageView());
}

// A window wider than the paper shows the page in its middle, and a new
// paper keeps to the middle; a window narrower than the page puts it at 0.
TEST_F(QMMultiPageTextTest, AWiderWindowShowsThePageInItsMiddle) {
    platform->AddWindow(7);
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    text.SetPaintSurface(texttest::WindowOfSize(1000, 600).first, QMForce::kNo);
    text.GetDisplayData().marginFlag = true;
    text.SetPageArea(QMRect(14, 7, 612, 792));
    // The x of 14 passed in gives way to centring, (1000 - 612) / 2 = 194, while the y of 7 is
    // kept.
    EXPECT_EQ(text.GetPageRect(), QMRect(194, 7, 612, 792));
    EXPECT_EQ(text.GetViewRect(), text.GetPageRect());
    text.SetPageSizeByName("A4");
    // Changing the paper centres the page without another SetPageArea: (1000 - 595) / 2 is 202.5,
    // cut to 202.
    EXPECT_EQ(text.GetPageRect(), QMRect(202, 7, 595, 842));
    EXPECT_EQ(text.GetViewRect(), text.GetPageRect());
    text.SetPaintSurface(texttest::WindowOfSize(500, 600).first, QMForce::kNo);
    // Centring would give a negative x here, since 500 is less than 595, so the page stays at 0
    // and its left edge remains in view.
    text.SetPageArea(text.GetPageRect());
    EXPECT_EQ(text.GetPageRect(), QMRect(0, 7, 595, 842));
}

TEST_F(QMMultiPageTextTest, PageDataBytesAreFixed) {
    QMMultiPageData data;
    data.pageView = false;
    data.headerMgr.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kNo);
    data.headerMgr.SetPageNumberOffset(-2);
    data.topMargin = 90;
    // The header record: both texts (their own records), then the flags.
    const std::string texts = texttest::Written([&](QMOStream& out) {
        out.WriteObject(data.headerMgr.GetHeaderText()).WriteObject(data.headerMgr.GetFooterText());
    });
    // The length covers the header record alone: the texts, 8 bytes of flags and 4 of page-number
    // offset. The margins and header offsets come after it and are not counted.
    const auto length = static_cast<uint32_t>(texts.size() + 12);
    // Numbers are stored high byte first: 0x5A is the top margin of 90, 0x48 is 72 and 0x24 is 36.
    // The flags run header shown, footer shown, header on first page, footer on first page; the
    // footer's two are those of new data. Explicit lengths keep the zero bytes in the strings.
    const std::string expected = std::string("\x00\x00", 2)                 // page view
                                 + std::string{char(length >> 24), char(length >> 16), char(length >> 8),
                                               char(length)}  // header record length
                                 + texts
                                 + std::string("\x00\x01\x00\x00\x00\x00\x00\x01", 8)  // shown, first-page flags
                                 + std::string("\xFF\xFF\xFF\xFE", 4)       // page-number offset
                                 + std::string("\x00\x00\x00\x5A\x00\x00\x00\x48", 8)  // top, bottom
                                 + std::string("\x00\x00\x00\x24\x00\x00\x00\x24", 8);  // header, footer offsets
    EXPECT_EQ(texttest::BytesOf(data), expected);
    QMMultiPageData read;
    // Reads the bytes built by hand, so reading is held to the fixed layout and not merely to
    // whatever writing produces.
    texttest::ReadFrom(expected, read);
    EXPECT_FALSE(read.pageView);
    EXPECT_EQ(read.topMargin, 90);
    EXPECT_TRUE(read.headerMgr.IsHeaderShown());
    EXPECT_FALSE(read.headerMgr.IsHeaderOnFirstPage());
    EXPECT_EQ(read.headerMgr.GetPageNumberOffset(), -2);
}

}  // namespace
