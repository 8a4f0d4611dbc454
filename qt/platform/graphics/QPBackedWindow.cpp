#include "QPBackedWindow.h"

#include <QPainter>
#include <QResizeEvent>

QPBackedWindow::QPBackedWindow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    fImage = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    fImage.fill(Qt::white);
}

void QPBackedWindow::paintEvent(QPaintEvent* event) {
    const QImage& image = BackingImage();
    QPainter painter(this);
    painter.drawImage(event->rect(), image, event->rect());
    if (IsCaretDrawn()) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(fCaret, Qt::white);
    }
}

void QPBackedWindow::SetCaret(const QRect& rect) {
    if (rect == fCaret) return;
    const bool drawn = IsCaretDrawn();
    const QRect was = fCaret;
    fCaret = rect;
    CaretChanged(drawn, was);
}

void QPBackedWindow::ShowCaret(bool shown) {
    if (shown == fCaretShown) return;
    const bool drawn = IsCaretDrawn();
    fCaretShown = shown;
    CaretChanged(drawn, fCaret);
}

void QPBackedWindow::SetCaretBlinkOn(bool on) {
    if (on == fCaretBlinkOn) return;
    const bool drawn = IsCaretDrawn();
    fCaretBlinkOn = on;
    CaretChanged(drawn, fCaret);
}

// Only a caret on the screen, before or after, is painted again: the
// engine hides the caret, makes it anew and places it for every key, and
// a hidden caret's places show nothing.
void QPBackedWindow::CaretChanged(bool wasDrawn, const QRect& was) {
    if (wasDrawn) update(was);
    if (IsCaretDrawn()) update(fCaret);
}

QImage& QPBackedWindow::BackingImage() {
    Fit(size());
    return fImage;
}

// The image takes the new size when it is next drawn into or shown
// (BackingImage), so the sizes a window passes through as its frame lays
// itself out before it shows cost nothing.
void QPBackedWindow::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

void QPBackedWindow::Fit(QSize size) {
    size = size.expandedTo(QSize(1, 1));
    if (fImage.size() == size) return;
    // The engine redraws what it is asked to; what was drawn stays where it was.
    QImage grown(size, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::white);
    QPainter painter(&grown);
    painter.drawImage(0, 0, fImage);
    painter.end();
    fImage = grown;
}
