#pragma once

// Suspends a text's drawing for its lifetime and resumes it at its end,
// redrawing as asked.

#include "QMTextInterface.h"

class QMTextUpdateHold {
public:
    QMTextUpdateHold(QMTextInterface& text, QMRedraw redraw) : fText(text), fRedraw(redraw) { fText.SuspendDrawing(); }
    ~QMTextUpdateHold() { fText.ResumeDrawing(fRedraw); }
    QMTextUpdateHold(const QMTextUpdateHold&) = delete;
    QMTextUpdateHold& operator=(const QMTextUpdateHold&) = delete;

private:
    QMTextInterface& fText;
    QMRedraw fRedraw;
};
