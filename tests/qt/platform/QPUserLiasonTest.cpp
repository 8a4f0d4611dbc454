/*
 * Checks how the liaison shows tips, wait cursors and status messages through Qt. The tip tests
 * call ShowTip with a point and read the resulting window back through GetTipWindow, which is null
 * until a first tip has been shown. The cursor test instead installs a liaison as the shared
 * instance, because QMWaitCursor is given none, and removes it at the end. Positions are compared
 * with the primary screen's geometry, so the tests do not depend on one screen size.
 */
#include "QPUserLiason.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "QMWaitCursor.h"
#include "QPTipWindow.h"

namespace {

QRect ScreenArea() { return QGuiApplication::primaryScreen()->geometry(); }

}  // namespace

TEST(QPUserLiason, HideTipBeforeAnyTipDoesNothing) {
    QPUserLiason liason;
    liason.HideTip();
    EXPECT_EQ(liason.GetTipWindow(), nullptr);
}

TEST(QPUserLiason, SecondTipReusesAndMovesTheWindow) {
    QPUserLiason liason;
    liason.ShowTip("JOHN", {100, 200});
    QPTipWindow* tip = liason.GetTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->x(), 100);
    // For a text height h of 14 the window is 18 high with its top at 184, so it ends at 202.
    EXPECT_EQ(tip->y() + tip->height(), 200 + 2);  // h + 4 high, top at y - h - 2
    liason.ShowTip("MARY ANN", {150, 300});
    EXPECT_EQ(liason.GetTipWindow(), tip);
    EXPECT_EQ(tip->GetText(), "MARY ANN");
    EXPECT_EQ(tip->x(), 150);
    liason.HideTip();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(tip->x(), 150);  // hiding does not move it
}

TEST(QPUserLiason, TipsNearTheScreenEdgesStayOnScreen) {
    QPUserLiason liason;
    const QRect area = ScreenArea();
    // The points lie just inside the right edge, left of the screen, too near the top for a tip
    // above them, and beyond the bottom right corner.
    for (const QMPoint point : {QMPoint(area.right() - 2, 300), QMPoint(-40, 300), QMPoint(area.left() + 10, 1),
                                QMPoint(area.right() + 500, area.bottom() + 500)}) {
        liason.ShowTip("A LONGER CHARACTER NAME (V.O.)", point);
        const QRect tip = liason.GetTipWindow()->geometry();
        EXPECT_TRUE(area.contains(tip)) << point.x << "," << point.y;
    }
    // Shifted left so that it ends at the right edge; a negative x starts at 0.
    liason.ShowTip("A LONGER CHARACTER NAME (V.O.)", {area.right() - 2, 300});
    // QRect::right() is the last column inside the rectangle, on both sides of the comparison.
    EXPECT_EQ(liason.GetTipWindow()->geometry().right(), area.right());
    liason.ShowTip("A LONGER CHARACTER NAME (V.O.)", {-40, 300});
    EXPECT_EQ(liason.GetTipWindow()->x(), area.left());
}

TEST(QPUserLiason, TipDoesNotTakeTheFocus) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    // Whatever holds the focus now is the reference, even if the window system has given it to
    // nobody.
    QWidget* focused = QApplication::focusWidget();

    QPUserLiason liason;
    liason.ShowTip("BOB", {50, 50});
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_TRUE(liason.GetTipWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(liason.GetTipWindow()->isActiveWindow());
}

TEST(QPUserLiason, NestedWaitCursorsRestoreOnlyAfterTheOuterOne) {
    QMUserLiason::SetInstance(new QPUserLiason);
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        QMWaitCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // Its scope ends at once; the wait cursor must survive that because the outer one is
            // still alive.
            QMWaitCursor inner;
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QMUserLiason::DestroyInstance();
}

TEST(QPUserLiason, StatusMessageGoesToTheMainWindowsStatusBar) {
    QPUserLiason liason;
    liason.ShowStatusMessage("nobody listens");  // no main window: nothing happens

    {
        QMainWindow bare;
        bare.show();
        liason.ShowStatusMessage("Saved");
        // Looked up with findChild because QMainWindow::statusBar() would itself create the
        // missing bar.
        EXPECT_EQ(bare.findChild<QStatusBar*>(), nullptr);  // none is created for it
    }

    QMainWindow main;
    main.statusBar();
    main.show();
    // The message comes in as single-byte text, where E9 is é, and has to reach Qt as that
    // character.
    liason.ShowStatusMessage("Caf\xE9 scene saved");
    EXPECT_EQ(main.statusBar()->currentMessage(), QString::fromUtf8("Café scene saved"));
}
