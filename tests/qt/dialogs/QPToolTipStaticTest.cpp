// A label's tooltip is its whole text, as it is when the tip is asked for.

#include "QPToolTipStatic.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

TEST(QPToolTipStaticTest, TheTooltipIsTheWholeTextAndTheColourIsTheWindows) {
    QPToolTipStatic label;
    label.resize(40, 20);
    label.show();
    label.setText(QStringLiteral("INT. A VERY LONG LOCATION NAME - NIGHT"));
    QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&label, &ask);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("INT. A VERY LONG LOCATION NAME - NIGHT"));
    QToolTip::hideText();

    label.SetTextColor(QMColor::QMColorFromComponents(65535, 0, 0));
    EXPECT_EQ(label.GetTextColor(), QMColor::QMColorFromComponents(65535, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

}  // namespace
