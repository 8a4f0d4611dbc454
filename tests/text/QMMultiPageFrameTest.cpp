// The header and footer a multi-page text draws on each of its pages, as
// the recording device sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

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
}

}  // namespace
