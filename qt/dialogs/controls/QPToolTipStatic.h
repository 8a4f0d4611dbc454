#pragma once

// A label, often cut short by its column, whose tooltip is always its whole
// text, drawn in the colour its window gives it.

#include <QLabel>

#include "QMColor.h"

class QPToolTipStatic : public QLabel {
public:
    explicit QPToolTipStatic(QWidget* parent = nullptr);

    void SetTextColor(const QMColor& colour);
    const QMColor& GetTextColor() const { return fColour; }

protected:
    bool event(QEvent* event) override;

private:
    QMColor fColour;
};
