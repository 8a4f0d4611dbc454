#include "QPTipWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "QMCodePage.h"

namespace {

// Room around the text: the thin border and a little air.
constexpr int kExtraWidth = 5;
constexpr int kExtraHeight = 4;
// The gap between the tip's lower edge and the point it belongs to.
constexpr int kGapAbovePoint = 2;

}  // namespace

QPTipWindow::QPTipWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void QPTipWindow::SetText(const std::string& text) {
    fText = QString::fromUtf8(QMCodePage::ToUTF8(text));
    update();
}

void QPTipWindow::ShowAt(QMPoint screenPoint) {
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(fText);
    const int h = metrics.height();
    const QSize size(w + kExtraWidth, h + kExtraHeight);

    int left = screenPoint.x;
    int top = screenPoint.y - h - kGapAbovePoint;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The whole window, border included, stays on the screen: a tip
        // near the right edge ends at it, one at a negative x starts at the
        // left edge, and one near the top does not rise above it.
        const QRect area = screen->geometry();
        left = std::max(area.left(), std::min(left, area.left() + area.width() - size.width()));
        top = std::max(area.top(), std::min(top, area.top() + area.height() - size.height()));
    }
    setGeometry(QRect(QPoint(left, top), size));
    show();
    raise();
    repaint();
}

void QPTipWindow::HideTip() { hide(); }

void QPTipWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colors = palette();
    painter.fillRect(rect(), colors.color(QPalette::ToolTipBase));
    painter.setPen(colors.color(QPalette::ToolTipText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter, fText);
}
