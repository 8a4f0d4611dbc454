// Progress dialogs over Qt under a live event loop: a step-wise job runs
// on the main thread while the dialog shows its bar, and the "user" clicks
// Cancel from a timer that fires while the dialog lets the window system
// answer between steps.

#include "QPProgressDlg.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "QMDialogTypes.h"
#include "QMIncrementalActionRunner.h"
#include "QMIncrementalActionTaker.h"
#include "QMIndeterminateProgressScope.h"
#include "QPDialogFactory.h"
#include "QPIndetProgressDlg.h"

namespace {

template <class Dialog>
Dialog* Shown() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// Capitalises the scene headings of a script, one a step, in place; a
// cancel puts every heading back as it was.
class CapitaliseHeadings : public QMIncrementalActionTaker {
public:
    explicit CapitaliseHeadings(std::vector<std::string>& headings) : fHeadings(headings), fBefore(headings) {}
    bool DoStep(int32_t& counter) override {
        for (char& c : fHeadings[fNext]) c = char(std::toupper(static_cast<unsigned char>(c)));
        QThread::msleep(5);
        ++counter;
        return ++fNext < fHeadings.size();
    }
    int32_t GetStepCount() override { return int32_t(fHeadings.size()); }
    void OnDone() override { fHeadings = fBefore; }

private:
    std::vector<std::string>& fHeadings;
    const std::vector<std::string> fBefore;
    size_t fNext = 0;
};

class QPProgressDlgTest : public testing::Test {
protected:
    void SetUp() override {
        // These jobs take a few milliseconds: their dialogs show at once.
        QPProgressDlg::SetShowDelay(std::chrono::milliseconds(0));
        QMBuildDialogTypes();
        QMDialogFactory::SetInstance(new QPDialogFactory);
        fWindow.resize(300, 200);
        fWindow.show();
        fWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fWindow));
    }
    void TearDown() override {
        QMDialogFactory::DestroyInstance();
        QPProgressDlg::SetShowDelay(fShowDelay);
    }

    const std::chrono::milliseconds fShowDelay = QPProgressDlg::GetShowDelay();
    QWidget fWindow;
};

TEST_F(QPProgressDlgTest, CancelStopsTheJobBetweenStepsAndLeavesTheScriptAsItWas) {
    std::vector<std::string> headings;
    for (int i = 0; i < 40; ++i) headings.push_back("int. room " + std::to_string(i) + " - day");
    const std::vector<std::string> before = headings;
    CapitaliseHeadings job(headings);

    std::vector<int> seen;
    bool ownerDisabled = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QPProgressDlg* dialog = Shown<QPProgressDlg>();
        if (!dialog) return;
        seen.push_back(dialog->GetBar()->value());
        ownerDisabled = ownerDisabled || !fWindow.isEnabled();
        // The dialog is up (and answering) before the runner gives it its
        // text; once the job steps, the text is there.
        if (dialog->GetBar()->value() > 0) {
            EXPECT_EQ(dialog->GetStatusLabel()->text(), "Capitalising the headings");
        }
        if (dialog->GetBar()->value() >= 25) {
            user.stop();
            dialog->GetCancelButton()->click();
        }
    });
    user.start(1);
    {
        QMIncrementalActionRunner runner("Format", "Capitalising the headings", &job);
        ASSERT_NE(runner.GetDialog(), nullptr);
        EXPECT_EQ(Shown<QPProgressDlg>()->windowTitle(), "Format");
        EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kCancelled);
        EXPECT_FALSE(fWindow.isEnabled()) << "the window stays disabled while the dialog lives";
    }
    EXPECT_TRUE(fWindow.isEnabled());
    EXPECT_EQ(Shown<QPProgressDlg>(), nullptr);
    EXPECT_TRUE(ownerDisabled);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.back(), 25);
    EXPECT_LT(seen.back(), 100) << "cancelled before the end";
    EXPECT_EQ(headings, before);
}

TEST_F(QPProgressDlgTest, AJobLeftAloneRunsToTheEndAndFillsTheBar) {
    std::vector<std::string> headings{"ext. road - night", "int. car - night"};
    CapitaliseHeadings job(headings);
    QMIncrementalActionRunner runner("Format", "Capitalising", &job);
    EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kRanToTheEnd);
    EXPECT_EQ(Shown<QPProgressDlg>()->GetBar()->value(), 100);
    EXPECT_EQ(headings, (std::vector<std::string>{"EXT. ROAD - NIGHT", "INT. CAR - NIGHT"}));
}

// A job shorter than the show delay never maps a dialog (opening a script
// shows no flash of one); the window still waits for the job.
TEST_F(QPProgressDlgTest, AJobShorterThanTheDelayShowsNoDialog) {
    QPProgressDlg::SetShowDelay(fShowDelay);
    ASSERT_GE(fShowDelay.count(), 100);
    std::vector<std::string> headings{"ext. road - night", "int. car - night", "int. barn - day"};
    CapitaliseHeadings job(headings);
    bool everShown = false;
    bool ownerDisabled = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        everShown = everShown || Shown<QPProgressDlg>() != nullptr;
        ownerDisabled = ownerDisabled || !fWindow.isEnabled();
    });
    user.start(1);
    {
        QMIncrementalActionRunner runner("Format", "Capitalising", &job);
        EXPECT_EQ(Shown<QPProgressDlg>(), nullptr);
        EXPECT_FALSE(fWindow.isEnabled());
        EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kRanToTheEnd);
    }
    QApplication::processEvents();
    EXPECT_FALSE(everShown);
    EXPECT_TRUE(fWindow.isEnabled());
    EXPECT_EQ(headings[2], "INT. BARN - DAY");
}

// A longer job shows its dialog once the delay has passed, answers the
// window system every few tens of milliseconds rather than at each 5 ms
// step, and its Cancel still stops it.
TEST_F(QPProgressDlgTest, ALongerJobShowsAfterTheDelayAndAnswersAtIntervals) {
    constexpr int kDelayMs = 100;
    QPProgressDlg::SetShowDelay(std::chrono::milliseconds(kDelayMs));
    std::vector<std::string> headings;
    for (int i = 0; i < 200; ++i) headings.push_back("int. room " + std::to_string(i) + " - day");
    const std::vector<std::string> before = headings;
    CapitaliseHeadings job(headings);

    QElapsedTimer clock;
    int64_t firstShownMs = -1;
    int answers = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        ++answers;
        QPProgressDlg* dialog = Shown<QPProgressDlg>();
        if (!dialog) return;
        if (firstShownMs < 0) firstShownMs = clock.elapsed();
        if (dialog->GetBar()->value() >= 40) {
            user.stop();
            dialog->GetCancelButton()->click();
        }
    });
    clock.start();
    user.start(1);
    int64_t ranMs = 0;
    {
        QMIncrementalActionRunner runner("Format", "Capitalising the headings", &job);
        EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kCancelled);
        ranMs = clock.elapsed();
    }
    EXPECT_GE(firstShownMs, kDelayMs);
    // One answer at most every 60 ms, and one more for the last look.
    EXPECT_LE(answers, ranMs / 60 + 2) << "over " << ranMs << " ms";
    EXPECT_EQ(headings, before);
}

TEST_F(QPProgressDlgTest, WithoutCancelPermissionEscapeAndEnterDoNothing) {
    auto made = QMDialogFactory::Instance()->CreateProgressDialog("", false, true);
    auto* dialog = dynamic_cast<QPProgressDlg*>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetCancelButton(), nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Quillmate");
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsCancelRequested());
    // A range of no steps leaves the bar at its start.
    dialog->SetRange({5, 5});
    dialog->Increment(3);
    EXPECT_EQ(dialog->GetBar()->value(), 0);
    dialog->Stop();
    EXPECT_EQ(dialog->GetBar()->value(), 100);
}

TEST_F(QPProgressDlgTest, TheIndeterminateDialogHearsCancelOnce) {
    QMIndeterminateProgressScope scope("Comparing the scripts", "Compare");
    QPIndetProgressDlg* dialog = Shown<QPIndetProgressDlg>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Compare");
    EXPECT_EQ(dialog->GetStatusLabel()->text(), "Comparing the scripts");
    EXPECT_FALSE(fWindow.isEnabled());
    scope.SetStatusText("Scene 12");
    EXPECT_EQ(dialog->GetStatusLabel()->text(), "Scene 12");
    EXPECT_FALSE(scope.IsCancelRequested());
    dialog->GetCancelButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(fWindow.isEnabled()) << "the owner waits for the dialog to go";
    EXPECT_TRUE(scope.IsCancelRequested());
    EXPECT_FALSE(scope.IsCancelRequested());
}

}  // namespace
