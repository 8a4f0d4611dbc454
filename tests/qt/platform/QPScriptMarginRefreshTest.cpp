// A script in a window under the program's own start-up (which starts the
// text engine and the event loop driver) and a live event
// loop: an edit that moves its pages has the window repaint the pages'
// header areas a quarter second later, and a second edit meanwhile does not
// put that off.

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QMCoreStartupBindings.h"
#include "QMExitHandlers.h"
#include "QMPaintSurface.h"
#include "QMStartup.h"
#include "QPBackedWindow.h"
#include "QPEventLoopTestSupport.h"
#include "QPGraphicsPlatform.h"
#include "QPPlatformBindings.h"
#include "QPRealScript.h"
#include "TxGraphicsPlatform.h"

namespace {

// A window that notes, with the time since the clock started, each
// rectangle it is asked to redraw and each region Qt repaints.
class RefreshWindow : public QPBackedWindow {
public:
    explicit RefreshWindow(const QElapsedTimer& clock) : fClock(clock) {}

    struct Invalidated {
        qint64 at;
        QMRect rect;
    };
    std::vector<Invalidated> invalidated;
    QRegion painted;

    void Invalidate(const QMRect& rect) {
        invalidated.push_back({fClock.elapsed(), rect});
        update(QRect(rect.x, rect.y, rect.width, rect.height));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        painted += event->region();
        QPBackedWindow::paintEvent(event);
    }

private:
    const QElapsedTimer& fClock;
};

class RefreshSurface : public QMPaintSurfaceImp {
public:
    RefreshSurface(RefreshWindow& window, uint32_t id) : fWindow(window), fId(id) {}
    QMRect GetBounds() const override { return QMRect(0, 0, fWindow.width(), fWindow.height()); }
    uint32_t GetWindow() const override { return fId; }
    QMPoint GetOrigin() const override { return fOrigin; }
    void SetOrigin(const QMPoint& origin) override { fOrigin = origin; }
    double GetZoom() const override { return 1.0; }
    QMPoint GetScreenPosition() const override { return {}; }
    void InvalidateRect(const QMRect& rect) override { fWindow.Invalidate(rect); }

private:
    RefreshWindow& fWindow;
    uint32_t fId;
    QMPoint fOrigin;
};

class QPScriptMarginRefreshTest : public testing::Test {
protected:
    QPScriptMarginRefreshTest() {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&fPlatform);
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        fStartup = std::make_unique<QMStartup>(bindings);
        fWindow.resize(612, 1000);
        fWindow.show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&fWindow);
    }
    ~QPScriptMarginRefreshTest() override {
        fScript.reset();
        QMExitHandlers::RunAll();
        fStartup.reset();
        fPlatform.UnregisterWindow(fWindowId);
        TxSetGraphicsPlatform(nullptr);
    }

    // A few pages of Action in the window, laid out and at rest.
    RealScript& OpenScript() {
        fScript.emplace("Letter");
        fScript->script->GetMoreContinued().SetSceneTopOfNext(true);
        fScript->Tx().ShowPages();
        std::vector<std::pair<std::string, const char*>> actions;
        for (int i = 0; i < 80; ++i) actions.push_back({"He waits " + std::to_string(i) + ".", "Action"});
        fScript->Put(actions);
        fScript->Tx().SetActive(QMSwitch::kOn);
        fWindowId = fPlatform.RegisterWindow(&fWindow);
        fScript->Tx().SetPaintSurface(QMPaintSurface(std::make_shared<RefreshSurface>(fWindow, fWindowId)),
                                      QMForce::kYes);
        // Whatever the set-up scheduled has run.
        qptest::RunLoopUntil([&] { return !fScript->script->GetText().GetHeaderFooterRefresh().IsPending(); }, 2000);
        return *fScript;
    }

    // When the window was first asked to redraw the rectangle; none when
    // it was not.
    std::optional<qint64> FirstInvalidated(const QMRect& rect) const {
        for (const RefreshWindow::Invalidated& entry : fWindow.invalidated)
            if (entry.rect == rect) return entry.at;
        return std::nullopt;
    }

    QPGraphicsPlatform fPlatform{72};
    std::unique_ptr<QMStartup> fStartup;
    QElapsedTimer fClock;
    RefreshWindow fWindow{fClock};
    uint32_t fWindowId = 0;
    std::optional<RealScript> fScript;
};

TEST_F(QPScriptMarginRefreshTest, AnEditThatMovesPagesRepaintsTheHeadersAQuarterSecondLater) {
    RealScript& s = OpenScript();
    const int32_t pagesBefore = s.Tx().GetPageCount(QMLayout::kUpdate);
    ASSERT_GE(pagesBefore, 2);
    const QMRect visible(0, 0, 612, 1000);
    const QMRect header = s.Tx().GetWindowPageAreas(0).header;
    ASSERT_TRUE(header.HasArea());
    ASSERT_TRUE(visible.Intersects(header));
    const QMRect secondHeader = s.Tx().GetWindowPageAreas(1).header;

    fWindow.invalidated.clear();
    fWindow.painted = QRegion();
    fClock.start();
    std::string added;
    for (int i = 0; i < 20; ++i) added += "She runs.\r";
    s.Tx().InsertText(added, QMRangeSpec(0, 0), QMKeepFormat::kYes, QMRedraw::kNo);
    // A second edit while the refresh is pending.
    qptest::RunLoopUntil([&] { return fClock.elapsed() >= 150; }, 1000);
    const qint64 secondEdit = fClock.elapsed();
    s.Tx().InsertText("He sits.\r", QMRangeSpec(0, 0), QMKeepFormat::kYes, QMRedraw::kNo);
    ASSERT_GT(s.Tx().GetPageCount(QMLayout::kUpdate), pagesBefore);

    ASSERT_TRUE(qptest::RunLoopUntil([&] { return FirstInvalidated(header).has_value(); }, 3000))
        << "the header area was never redrawn";
    const qint64 at = *FirstInvalidated(header);
    EXPECT_GE(at, 245) << "not before a quarter second";
    EXPECT_LT(at, secondEdit + 245) << "the second edit put the refresh off";
    // The second page's header, on view too, goes with it; and Qt repaints
    // the header where the window shows it.
    EXPECT_TRUE(FirstInvalidated(secondHeader).has_value());
    qptest::RunLoopUntil([&] { return fWindow.painted.contains(QRect(header.x, header.y, header.width, header.height)); },
                         1000);
    EXPECT_TRUE(fWindow.painted.contains(QRect(header.x, header.y, header.width, header.height)));
}

}  // namespace
