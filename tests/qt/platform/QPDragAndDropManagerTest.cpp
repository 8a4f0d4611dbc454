/*
 * Drives a drag-and-drop manager with shown widgets that write the calls they receive into one
 * shared log, so a test can compare both the calls and their order. The fixture puts up one source
 * and two drop windows. A test begins a drag with the source, moves it with TrackDrag or goes
 * straight to Drop, then checks the log. Tests about a single step clear the log just before it.
 */
#include "QPDragAndDropManager.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "QPDragDest.h"
#include "QPDragSource.h"

namespace {

using Log = std::vector<std::string>;

std::string At(const QPoint& point) { return "(" + std::to_string(point.x()) + "," + std::to_string(point.y()) + ")"; }

// A top-level window at a fixed place on the screen, shown.
void Place(QWidget& window, const QRect& onScreen) {
    window.setGeometry(onScreen);
    window.show();
    // A fatal assertion returns from Place alone, so SetUp goes on to the next window, but
    // GoogleTest then skips the test body.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

class RecordingSource : public QWidget, public QPDragSource {
public:
    explicit RecordingSource(Log& log) : fLog(log) {}
    void ShowDragFeedback(const QPoint& point, QPDragDest*) override { fLog.push_back("source show " + At(point)); }
    void HideDragFeedback(const QPoint& point, QPDragDest*) override { fLog.push_back("source hide " + At(point)); }
    bool EndDrag(const QPoint& point, QPDragDest*) override {
        fLog.push_back("source end " + At(point));
        return true;
    }

private:
    Log& fLog;
};

class RecordingDest : public QWidget, public QPDragDest {
public:
    RecordingDest(Log& log, std::string name, bool accepts = true) : fLog(log), fName(std::move(name)), fAccepts(accepts) {}
    void ShowDropFeedback(const QPoint& point, QPDragSource*) override { Record("show " + At(point)); }
    // The flag tells a change of target from a move inside the same window, and the suffix makes
    // the two hides differ in the log.
    void HideDropFeedback(const QPoint& point, QPDragSource*, bool leaving) override {
        Record("hide " + At(point) + (leaving ? " leaving" : ""));
    }
    bool CanAcceptDrop(const QPoint& point, QPDragSource*) override {
        // Recorded before the answer, so a refusal leaves a trace in the log as well.
        Record("can accept " + At(point));
        return fAccepts;
    }
    // A null source is logged in other words, so a test expecting "accept" fails if the manager
    // hands over no source.
    void AcceptDrop(QPDragSource* source) override { Record(source ? "accept" : "accept nothing"); }

private:
    void Record(const std::string& what) { fLog.push_back(fName + " " + what); }
    Log& fLog;
    std::string fName;
    bool fAccepts;
};

// A source window and two drop windows side by side on the screen.
class QPDragAndDropManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Place(source, QRect(0, 0, 100, 100));
        Place(windowA, QRect(200, 0, 100, 100));
        Place(windowB, QRect(400, 0, 100, 100));
    }

    // Declared before the widgets, which keep a reference to it: members are destroyed in reverse
    // order, so the log outlives them.
    Log log;
    RecordingSource source{log};
    RecordingDest windowA{log, "A"};
    RecordingDest windowB{log, "B"};
    QPDragAndDropManager manager;
};

TEST_F(QPDragAndDropManagerTest, TheTargetIsTheDropWindowUnderThePoint) {
    EXPECT_EQ(manager.TargetAtPoint(QPoint(250, 50)), static_cast<QPDragDest*>(&windowA));
    EXPECT_EQ(manager.TargetAtPoint(QPoint(450, 50)), static_cast<QPDragDest*>(&windowB));
    // The source window takes no drops, and below the windows there is none.
    EXPECT_EQ(manager.TargetAtPoint(QPoint(50, 50)), QPUndroppableDest::Instance());
    EXPECT_EQ(manager.TargetAtPoint(QPoint(250, 400)), QPUndroppableDest::Instance());
}

TEST_F(QPDragAndDropManagerTest, EachMoveHidesTheLastFeedbackBeforeShowingTheNext) {
    manager.BeginDrag(&source);
    for (const QPoint point : {QPoint(210, 10), QPoint(220, 20), QPoint(410, 30)})
        manager.TrackDrag(manager.TargetAtPoint(point), point);
    EXPECT_TRUE(manager.Drop(manager.TargetAtPoint(QPoint(410, 30)), QPoint(410, 30)));
    // Each hide carries the point of the show it undoes, not the new one: the move to (220,20)
    // hides at (210,10). The source shows first on the first move, but after the window on later
    // ones.
    EXPECT_EQ(log, (Log{
                       // The first move only shows.
                       "source show (210,10)", "A show (210,10)",
                       // A later move over the same window: it hides its own feedback.
                       "source hide (210,10)", "A hide (210,10)", "A show (220,20)", "source show (220,20)",
                       // Moving on to B: A hides its feedback as it is left.
                       "source hide (220,20)", "A hide (220,20) leaving", "B show (410,30)", "source show (410,30)",
                       // The drop hides, hands over and ends the drag.
                       "B hide (410,30)", "source hide (410,30)", "B can accept (410,30)", "B accept",
                       "source end (410,30)"}));
}

TEST_F(QPDragAndDropManagerTest, AModifierChangeTracksTheCurrentTargetAgainUntilTheDrop) {
    // No drag has begun, so this only checks that the call copes without one; whatever it logs is
    // cleared below.
    manager.UpdateCurrentTarget();
    manager.BeginDrag(&source);
    manager.TrackDrag(&windowA, QPoint(230, 40));
    log.clear();
    manager.UpdateCurrentTarget();
    EXPECT_EQ(log, (Log{"source hide (230,40)", "A hide (230,40)", "A show (230,40)", "source show (230,40)"}));
    manager.Drop(&windowA, QPoint(230, 40));
    log.clear();
    manager.UpdateCurrentTarget();
    manager.TrackDrag(&windowA, QPoint(240, 40));
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << "the drag is over: " << log.front();
}

TEST_F(QPDragAndDropManagerTest, ADropWithNoMoveOnlyHandsOverAndEnds) {
    manager.BeginDrag(&source);
    EXPECT_TRUE(manager.Drop(&windowB, QPoint(450, 50)));
    EXPECT_EQ(log, (Log{"B can accept (450,50)", "B accept", "source end (450,50)"}));
}

TEST_F(QPDragAndDropManagerTest, ADropOutsideTheWindowsOnlyEndsTheDrag) {
    const QPoint outside(250, 400);
    manager.BeginDrag(&source);
    manager.TrackDrag(&windowA, QPoint(250, 90));
    // A is left here, so its leaving hide falls before the clear and the drop has only the
    // source's feedback to hide.
    manager.TrackDrag(manager.TargetAtPoint(outside), outside);
    log.clear();
    manager.Drop(manager.TargetAtPoint(outside), outside);
    EXPECT_EQ(log, (Log{"source hide (250,400)", "source end (250,400)"}));
}

TEST_F(QPDragAndDropManagerTest, AWindowThatRefusesTheDropIsNotHandedTheSource) {
    // Never placed or shown: it is passed straight to Drop, so no lookup by screen point is
    // involved.
    RecordingDest refusing(log, "R", false);
    manager.BeginDrag(&source);
    manager.Drop(&refusing, QPoint(5, 5));
    EXPECT_EQ(log, (Log{"R can accept (5,5)", "source end (5,5)"}));
}

}  // namespace
