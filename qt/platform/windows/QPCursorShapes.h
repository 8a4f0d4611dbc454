#pragma once

// The mouse cursor by shape number, one numbering for every window of the
// program (text windows, drag and drop, lists, links, page views):
//
//   1 arrow                 2 wait               3 text (I-beam)
//   4 program cursor 6502   5 program cursor 6503
//   7 program cursor 6504   8 four-way move
//   9 sizing, north-west to south-east   10 sizing, north-east to south-west
//   any other number: program cursor 6501, the default shape
//
// The program's own cursors are drawn once, on first use, and kept for the
// life of the process.

class QCursor;
class QWidget;

QCursor QPCursorForShape(int shape);
// Makes the shape the widget's cursor.
void SetCursorShape(QWidget& widget, int shape);
