// Controls anchored in a window follow its size and come back to their
// rectangles when it returns to the size they were registered at.

#include "QPControlAutosizeMgr.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Places three buttons in a 200 by 100 host, registers them by control id with different anchor
// flags, then resizes the host and compares rectangles. The geometry set in the constructor is the
// baseline for every later move or stretch. Each resize is followed by a run of the event loop, so
// the layout has acted before a test reads it.
class QPControlAutosizeTest : public testing::Test {
protected:
    QPControlAutosizeTest() {
        host.resize(200, 100);
        Place(stretch, 5, QRect(10, 10, 50, 20));
        Place(corner, 6, QRect(150, 70, 40, 20));
        Place(fixed, 7, QRect(10, 70, 30, 20));
        // Qt holds back a hidden widget's resize event until it is shown, so that event is
        // delivered before the controls are registered.
        host.show();
        QApplication::processEvents();
        host.AddAutosizeControl(5, kQPAnchorStretchRight | kQPAnchorMoveDown);
        host.AddAutosizeControl(6, kQPAnchorMoveRight | kQPAnchorMoveDown);
        host.AddAutosizeControl(7, kQPAnchorStretchDown);
    }
    void Place(QPushButton& control, int32_t id, const QRect& at) {
        control.setParent(&host);
        control.setGeometry(at);
        QPSetControlID(control, id);
    }
    void Resize(int width, int height) {
        host.resize(width, height);
        QApplication::processEvents();
    }

    // Declared before the buttons so that it is destroyed after them; otherwise it would delete
    // these members as its children.
    QPCWndWithAutosize host;
    QPushButton stretch, corner, fixed;
};

TEST_F(QPControlAutosizeTest, ControlsFollowTheirAnchorsAndComeBack) {
    Resize(300, 160);
    // The host grew by 100 and 60: width 50 + 100, top 10 + 60.
    EXPECT_EQ(stretch.geometry(), QRect(10, 70, 150, 20));
    EXPECT_EQ(corner.geometry(), QRect(250, 130, 40, 20));
    EXPECT_EQ(fixed.geometry(), QRect(10, 70, 30, 80));
    Resize(180, 90);
    Resize(200, 100);
    EXPECT_EQ(stretch.geometry(), QRect(10, 10, 50, 20));
    EXPECT_EQ(corner.geometry(), QRect(150, 70, 40, 20));
    EXPECT_EQ(fixed.geometry(), QRect(10, 70, 30, 20));
}

TEST_F(QPControlAutosizeTest, AResetLayoutForgetsTheControls) {
    host.MoveAndResetLayout(0, 0, 260, 120);
    QApplication::processEvents();
    const QRect before = corner.geometry();
    // A button still registered would move by 140 and 180 here.
    Resize(400, 300);
    EXPECT_EQ(corner.geometry(), before);
}

TEST(QPControlAutosizeMgr, OnlyChildrenOfTheHostAreRegistered) {
    QWidget host;
    QPControlAutosizeMgr layout(host);
    EXPECT_FALSE(layout.AddControl(42, kQPAnchorMoveDown).has_value());
}

}  // namespace
