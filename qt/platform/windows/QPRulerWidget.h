#pragma once

// The ruler as a Qt widget: it paints the ruler through the program's
// graphics and hands presses, drags and releases to the ruler, with x made
// relative to the paper's left edge (the origin). A ruler without a client,
// or whose client is locked, takes no mouse input.

#include <QWidget>

#include "QMRuler.h"

class QMMouseListener;

class QPRulerWidget : public QWidget, public QMRuler {
public:
    explicit QPRulerWidget(QWidget* parent = nullptr);

    // Where the paper's left edge lies in the widget.
    void SetOrigin(const QMPoint& origin);

    bool IsVisible() override { return isVisible(); }
    QMPoint GetOrigin() override { return fOrigin; }
    QMRect GetBounds() override;
    void InvalidateRect(const QMRect& rect) override;
    void UpdateNow() override;
    int32_t RulerToClientX(int32_t x) override { return x; }

    QSize sizeHint() const override { return QSize(640, 25); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool TakesInput();
    void Press(QMouseEvent* event, int32_t clickCount);

    QMPoint fOrigin;
    QMMouseListener* fTracker = nullptr;
};
