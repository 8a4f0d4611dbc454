// A long stream transfer shows its progress in the main window's status
// bar: the bar appears, advances while the bytes go, and disappears at the
// end. The display comes from the program's own start-up, through the
// dialog factory's progress updater.

#include "QPStatusBarProgress.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QMCoreStartupBindings.h"
#include "QMDialogFactory.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMStartup.h"
#include "QMStreamProgress.h"
#include "QMStringResourceMgr.h"
#include "QPDialogFactory.h"
#include "QPPlatformBindings.h"

namespace {

class StreamProgress : public testing::Test {
protected:
    void SetUp() override {
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        fStartup = std::make_unique<QMStartup>(bindings);
        // Off screen the start-up binds the dialogs that show nothing; the
        // window system's dialog factory stands in for the tests.
        fNullDialogs = QMDialogFactory::Instance();
        QMDialogFactory::SetInstance(&fDialogs);
        fWindow.statusBar();
        fWindow.resize(600, 300);
        fWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fWindow));
    }
    void TearDown() override {
        QMDialogFactory::SetInstance(fNullDialogs);
        fStartup.reset();
    }

    // The progress bar shown in the status bar, or null.
    QProgressBar* ShownBar() {
        for (QProgressBar* bar : fWindow.statusBar()->findChildren<QProgressBar*>()) {
            if (bar->isVisible()) return bar;
        }
        return nullptr;
    }

    // What the bar shows: -1 when no bar is shown, else its position.
    int Shown() {
        QProgressBar* bar = ShownBar();
        return bar ? bar->value() : -1;
    }

    std::unique_ptr<QMStartup> fStartup;
    QPDialogFactory fDialogs;
    QMDialogFactory* fNullDialogs = nullptr;
    QMainWindow fWindow;
};

constexpr int32_t kTotal = 100000;
constexpr int32_t kChunk = 1000;
// 100000 bytes are shown in 6250 steps: halved until 10000 or fewer.
constexpr int32_t kDivisor = 16;

TEST_F(StreamProgress, AWriteShowsAdvancesAndHidesTheBar) {
    QMMemObject block(0, 4096);
    QMOStream out(block);
    EXPECT_EQ(Shown(), -1);
    out.BeginProgress(kTotal);
    ASSERT_NE(ShownBar(), nullptr);
    EXPECT_EQ(ShownBar()->maximum(), kTotal / kDivisor);
    // Laid out and on screen at once: the transfer keeps the event loop
    // from doing it later.
    EXPECT_GT(ShownBar()->width(), 20);
    EXPECT_FALSE(ShownBar()->visibleRegion().isEmpty());
    const std::string title = QMStringResourceMgr::GetString(QMStreamProgress::kWritingTitle);
    EXPECT_TRUE(ShownBar()->text().startsWith(QString::fromStdString(title)));

    const std::vector<char> chunk(kChunk, 'x');
    std::vector<int> positions;
    for (int32_t written = 0; written < kTotal; written += kChunk) {
        out.WriteBytes(chunk.data(), kChunk);
        positions.push_back(Shown());
    }
    // Each write reports where it starts; the bar follows in steps of just
    // over one per cent and never goes back.
    EXPECT_EQ(positions.front(), 0);
    EXPECT_GE(positions.back(), (kTotal - 3 * kChunk) / kDivisor);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_GT(positions[positions.size() / 2], 0);

    out.EndProgress();
    EXPECT_EQ(Shown(), -1);
}

TEST_F(StreamProgress, AReadShowsAdvancesAndHidesTheBar) {
    QMMemObject block(0, 4096);
    {
        QMOStream out(block);
        const std::vector<char> bytes(kTotal, 'y');
        out.WriteBytes(bytes.data(), kTotal);
    }
    QMIStream in(block);
    in.BeginProgress();
    ASSERT_NE(ShownBar(), nullptr);
    EXPECT_EQ(ShownBar()->maximum(), kTotal / kDivisor);
    const std::string title = QMStringResourceMgr::GetString(QMStreamProgress::kReadingTitle);
    EXPECT_TRUE(ShownBar()->text().startsWith(QString::fromStdString(title)));

    std::vector<char> chunk(kChunk);
    int halfway = -1;
    for (int32_t read = 0; read < kTotal; read += kChunk) {
        in.ReadBytes(chunk.data(), kChunk);
        if (read == kTotal / 2) halfway = Shown();
    }
    EXPECT_GE(halfway, (kTotal / 2 - 2 * kChunk) / kDivisor);
    EXPECT_LE(halfway, kTotal / 2 / kDivisor);

    in.EndProgress();
    EXPECT_EQ(Shown(), -1);
}

TEST_F(StreamProgress, LargeTotalsAreScaledDownByPowersOfTwo) {
    const struct {
        int32_t total;
        int32_t divisor;
        int32_t maximum;
    } cases[] = {{25000, 4, 6250}, {10000, 1, 10000}, {10001, 2, 5000}, {0, 1, 1}, {-5, 1, 1}};
    for (const auto& c : cases) {
        QPStatusBarProgress progress;
        progress.Start("Saving", c.total);
        EXPECT_EQ(progress.GetDivisor(), c.divisor) << c.total;
        ASSERT_NE(ShownBar(), nullptr);
        EXPECT_EQ(ShownBar()->maximum(), c.maximum) << c.total;
        progress.Show(c.total);
        EXPECT_EQ(Shown(), std::max(0, c.total / c.divisor)) << c.total;
        progress.Stop();
    }
}

TEST_F(StreamProgress, ADialogFactoryThatShowsNothingShowsNoBar) {
    QMDialogFactory::SetInstance(fNullDialogs);
    QMMemObject block(0, 4096);
    QMOStream out(block);
    out.BeginProgress(kTotal);
    EXPECT_EQ(ShownBar(), nullptr);
    out.EndProgress();
    QMDialogFactory::SetInstance(&fDialogs);
}

TEST_F(StreamProgress, WithoutAMainWindowNothingIsShownAndNothingFails) {
    fWindow.hide();
    QMMemObject block(0, 4096);
    QMOStream out(block);
    out.BeginProgress(kTotal);
    const std::vector<char> chunk(kChunk, 'z');
    out.WriteBytes(chunk.data(), kChunk);
    out.EndProgress();
    EXPECT_TRUE(fWindow.statusBar()->findChildren<QProgressBar*>().isEmpty());
}

}  // namespace
