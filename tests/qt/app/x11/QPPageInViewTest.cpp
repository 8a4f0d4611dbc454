// The page in its window, as a writer sees it: in the middle of a window
// wider than the page, with as much desk on its left as on its right, at
// every zoom the View menu offers up to one that fills the window; and
// Ctrl+Home from the end of a script brings back the top of the first
// page, its top margin and the desk above it, not only its first line.
// Through the program's own start-up, real keys and grabs of the pane
// (build/screenshots/page-in-view/).

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <filesystem>
#include <string>

#include "QMAutoContinueds.h"
#include "QMNavigatorWindow.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPNavigatorWindow.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

std::filesystem::path ShotFolder() {
    const std::filesystem::path folder = std::filesystem::path(QM_BUILD_DIR) / "screenshots" / "page-in-view";
    std::filesystem::create_directories(folder);
    return folder;
}

// Where the sheet stands across a row of a grab: the first and the last
// column that is not desk (the colour at the row's left end).
struct Across {
    int left = -1;
    int right = -1;
};

Across SheetAcross(const QImage& shown, int y) {
    const QRgb desk = shown.pixel(0, y);
    Across out;
    for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixel(x, y) == desk) continue;
        if (out.left < 0) out.left = x;
        out.right = x;
    }
    return out;
}

class QPPageInViewTest : public ProgramWithAlertsTest {
protected:
    QPChildFrame* Open(const char* fixture) {
        const std::filesystem::path copy = folder.Path() / std::filesystem::path(fixture).filename();
        std::filesystem::copy_file(Fixture(fixture), copy);
        QPChildFrame* window = Frame().GetDocumentWindows().Open(copy.string());
        if (window == nullptr) return nullptr;
        const bool ready = WaitFor([&] {
            QPSPDisplay* display = window->GetPanes().ScriptDisplay();
            return display && display->isVisible() && display->width() > 700 && display->hasFocus();
        });
        if (!ready) return nullptr;
        // The automatic CONT'D marks come in the idle time after the open:
        // the page is grabbed as the writer sees it once they stand.
        QMSPDocument& script = window->GetDocument().GetScriptDocument();
        WaitFor([&] {
            return !script.GetText()->IsLayoutPending() && !script.GetScript().GetAutoContinueds().HasPendingWork();
        });
        return window;
    }
    QImage Grab(QPChildFrame& window, const std::string& name) {
        QPSPDisplay& pane = *window.GetPanes().ScriptDisplay();
        QCoreApplication::processEvents();
        pane.SetCaretBlinkOn(false);
        const QImage shown = pane.grab().toImage();
        shown.save(QString::fromStdString((ShotFolder() / (name + ".png")).string()));
        return shown;
    }

    TempDir folder;
};

TEST_F(QPPageInViewTest, ThePageStandsInTheMiddleOfItsWindowAtEveryZoom) {
    QPChildFrame* window = Open("xml/diner-pages.qmx");
    ASSERT_NE(window, nullptr);
    QMTxText& text = *window->GetTextWindow().GetText();
    struct Zoom {
        int percent;
        QStringList keys;  // View > Zoom, then the item
    };
    // "1&25%" comes before "&200%" and "1&50%" before "17&5%".
    const Zoom zooms[] = {{75, {QStringLiteral("key 7")}},
                          {100, {QStringLiteral("key 1")}},
                          {125, {QStringLiteral("key 2"), QStringLiteral("key Return")}},
                          {150, {QStringLiteral("key 5"), QStringLiteral("key Return")}}};
    for (const Zoom& zoom : zooms) {
        QStringList keys{QStringLiteral("key alt+v"), QStringLiteral("key z")};
        keys << zoom.keys;
        ASSERT_TRUE(SendWhile(*window, keys, [&] { return text.GetZoom() == zoom.percent; })) << zoom.percent;
        const QImage shown = Grab(*window, "zoom-" + std::to_string(zoom.percent));
        const int pageWidth = 612 * zoom.percent / 100;
        ASSERT_GT(shown.width(), pageWidth + 40) << "the window is wider than the page at " << zoom.percent << "%";
        // A row through the first page's text.
        const Across sheet = SheetAcross(shown, shown.height() / 2);
        ASSERT_GE(sheet.left, 0) << zoom.percent << "%";
        EXPECT_NEAR(sheet.right - sheet.left + 1, pageWidth, 6) << zoom.percent << "%: the sheet";
        const int leftDesk = sheet.left, rightDesk = shown.width() - 1 - sheet.right;
        EXPECT_NEAR(leftDesk, rightDesk, 2) << zoom.percent << "%: desk " << leftDesk << " left, " << rightDesk
                                            << " right";
    }
}

// Shown for the first time, the navigator stands at the main window's
// right edge, clear of the text of the page the window centres at 100%.
TEST_F(QPPageInViewTest, TheNavigatorOpensBesideTheCentredPage) {
    constexpr int32_t kShowNavigator = 33908;
    QPChildFrame* window = Open("xml/diner-pages.qmx");
    ASSERT_NE(window, nullptr);
    auto* navigator = dynamic_cast<QPNavigatorWindow*>(QMNavigator::Instance().GetNavigatorWindow());
    ASSERT_NE(navigator, nullptr);
    ASSERT_FALSE(navigator->IsVisible());
    Frame().DoCommand(kShowNavigator);
    QWidget* palette = navigator->GetPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    QCoreApplication::processEvents();
    SaveScreenshot("page-in-view/navigator.png");
    QPSPDisplay& pane = *window->GetPanes().ScriptDisplay();
    const QImage shown = Grab(*window, "navigator-pane");
    const Across sheet = SheetAcross(shown, shown.height() / 2);
    ASSERT_GE(sheet.left, 0);
    // The text stands an inch and a half from the paper's left edge, at
    // most six and a half inches wide (a heading or an action line).
    const int textRight = pane.mapToGlobal(QPoint(sheet.left + 108 + 468, 0)).x();
    EXPECT_GE(palette->frameGeometry().left(), textRight) << "the navigator covers the page's text";
    EXPECT_LE(palette->frameGeometry().right(), Frame().frameGeometry().right()) << "past the main window";
}

TEST_F(QPPageInViewTest, CtrlHomeFromTheEndShowsTheTopOfTheFirstPage) {
    QPChildFrame* window = Open("xml/diner-pages.qmx");
    ASSERT_NE(window, nullptr);
    QMTxText& text = *window->GetTextWindow().GetText();
    const QImage before = Grab(*window, "opened");
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+End")}, [&] { return text.GetScrollPosition().y > 0; }));
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+Home")}, [&] {
        return text.GetSelectionRange().GetStart() == 0 && text.GetScrollPosition().y < 1000;
    }));
    const QImage after = Grab(*window, "after-ctrl-home");
    EXPECT_EQ(text.GetScrollPosition().y, 0) << "the view went back to the text's top";
    // As when the script opened: the desk above the sheet, the sheet's top
    // margin, then the first line.
    EXPECT_TRUE(after == before) << "see build/screenshots/page-in-view/after-ctrl-home.png";
}

}  // namespace
