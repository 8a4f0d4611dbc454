// The program's document hooks, called by the engine while it draws a
// text object's document and while it pastes into a multi-page text.

#include "QMTxHooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FakeEngineFile.h"
#include "QMDirectoryFactory.h"
#include "QMStringResourceMgr.h"
#include "QMTestSupport.h"
#include "QPQuillmateDirectoryFactory.h"
#include "ShippedStrings.h"
#include "QMMultiPageText.h"
#include "QMProgressDisplay.h"
#include "QMProgressHook.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxHooks.h"
#include "TxPageCount.h"
#include "TxTestGraphics.h"

namespace {

void Insert(QMTxWrapper& text, const std::string& chars) {
    TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()), 0,
                 kTxInsertBulk, 0, 0);
}

// The entries of the drawing log that begin with the call's name.
std::vector<std::string> Calls(TxTestPlatform& platform, const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& entry : platform.Log()) {
        const std::string call = entry.substr(entry.find("] ") + 2);
        if (call.rfind(name, 0) == 0) out.push_back(call);
    }
    return out;
}

class QMTxHooksTest : public testing::Test {
protected:
    QMTxHooksTest() {
        // A page 60 units wide from x 20 and y 10, seen through a window
        // 300 wide and 400 high.
        const TxRect page{10, 20, 1000, 80};
        const TxRect visible{0, 0, 400, 300};
        TxSetAreaRects(text.GetEngineDocument(), &page, &visible);
    }

    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    QMTxText text{nullptr, nullptr};
};

// The symbols of invisible characters come out in the text's override
// colour; the text itself keeps its own.
TEST_F(QMTxHooksTest, InvisibleSymbolsAreDrawnInTheOverrideColour) {
    Insert(text, "a b\r");
    const TxDocRef document = text.GetEngineDocument();
    TxSetAttributes(document, TxGetAttributes(document) | kTxAttrShowInvisibles);
    text.SetOverrideTextColor(QMColor::QMColorFromColorRef(0x0000FF));  // red
    platform->Log().clear();
    TxDraw(document, nullptr, 0, -1, 0, nullptr, kTxDrawDirectNoErase, 0);
    const std::vector<std::string> symbols = [&] {
        std::vector<std::string> out;
        for (const std::string& call : Calls(*platform, "TextOut"))
            if (call.find("'\xb6'") != std::string::npos || call.find("'.'") != std::string::npos) out.push_back(call);
        return out;
    }();
    ASSERT_EQ(symbols.size(), 2u);  // the paragraph mark and the blank's mark
    for (const std::string& call : symbols) EXPECT_NE(call.find("#ff0000"), std::string::npos) << call;
    for (const std::string& call : Calls(*platform, "ExtTextOut"))
        EXPECT_EQ(call.find("#ff0000"), std::string::npos) << call;
}

// What the page leaves uncovered of the window is painted in the
// document's background colour, and nothing of the page is.
TEST_F(QMTxHooksTest, TheWindowAroundThePageTakesTheBackgroundColour) {
    Insert(text, "text");
    text.SetBackgroundColor(QMColor::QMColorFromColorRef(0x563412));
    const TxDocRef document = text.GetEngineDocument();
    platform->Log().clear();
    TxDrawPageBackgrounds(document, nullptr, nullptr, 0, kTxDrawDirectNoErase);
    int64_t area = 0;
    for (const std::string& call : Calls(*platform, "FillRect")) {
        int left = 0, top = 0, right = 0, bottom = 0;
        char color[8] = {};
        ASSERT_EQ(std::sscanf(call.c_str(), "FillRect %d,%d,%d,%d #%6s", &left, &top, &right, &bottom, color), 5);
        EXPECT_STREQ(color, "123456");
        // Beside the page or above it, inside the window.
        EXPECT_TRUE(right <= 20 || left >= 80 || bottom <= 10) << call;
        EXPECT_TRUE(left >= 0 && top >= 0 && right <= 300 && bottom <= 400) << call;
        area += int64_t(right - left) * (bottom - top);
    }
    EXPECT_EQ(area, 300 * 400 - 60 * 390);

    // Imaging a page into another device leaves the window alone.
    platform->Log().clear();
    {
        TxSetAttributes(document, TxGetAttributes(document) | kTxAttrImagingPage);
        TxDrawPageBackgrounds(document, nullptr, nullptr, 0, kTxDrawDirectNoErase);
        TxSetAttributes(document, TxGetAttributes(document) & ~kTxAttrImagingPage);
    }
    EXPECT_TRUE(Calls(*platform, "FillRect").empty());
}

// A progress display that records what it was shown.
class RecordingDisplay : public QMProgressDisplay {
public:
    explicit RecordingDisplay(std::vector<std::string>& log) : fLog(log) {}
    void Start(const std::string& title, int32_t range) override {
        fLog.push_back("start " + title + " " + std::to_string(range));
    }
    void Show(int32_t position) override { fLog.push_back("show " + std::to_string(position)); }
    void Stop() override { fLog.push_back("stop"); }

private:
    std::vector<std::string>& fLog;
};

class RecordingDisplayFactory : public QMProgressDisplayFactory {
public:
    explicit RecordingDisplayFactory(std::vector<std::string>& log) : fLog(log) {}
    std::unique_ptr<QMProgressDisplay> CreateProgressDisplay() override {
        return std::make_unique<RecordingDisplay>(fLog);
    }

private:
    std::vector<std::string>& fLog;
};

TEST(QMProgressHookTest, PastingALongScrapShowsProgressUntilItsTotal) {
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    // The program keeps its one display for good, so the log outlives the test.
    static std::vector<std::string> log;
    QMProgressDisplayFactory::SetInstance(new RecordingDisplayFactory(log));
    const ShippedStrings strings;
    QMMultiPageText target(nullptr, nullptr);
    QMTxText source(nullptr, nullptr);
    Insert(source, std::string(24001, 'x'));
    target.PasteText(source, QMProgramRangeSpecs::Document());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "start Pasting 24001");
    EXPECT_EQ(log.back(), "stop");

    // Another job's report while nothing is open, and a layout report,
    // show nothing.
    log.clear();
    QMProgressHook(target.GetEngineDocument(), kTxWaitLayout, 0, 10);
    QMProgressHook(target.GetEngineDocument(), kTxWaitLayout, 5, 10);
    EXPECT_TRUE(log.empty());
    // While a copy's display is open, a report with another total is
    // ignored and the copy's own total closes it.
    QMProgressHook(target.GetEngineDocument(), kTxWaitCopy, 0, 100);
    QMProgressHook(target.GetEngineDocument(), kTxWaitPaste, 50, 200);
    QMProgressHook(target.GetEngineDocument(), kTxWaitCopy, 100, 100);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "start Copying 100");
    EXPECT_EQ(log.back(), "stop");
    for (const std::string& entry : log) EXPECT_EQ(entry.find("50"), std::string::npos) << entry;
    QMProgressDisplayFactory::DestroyInstance();
}

}  // namespace
