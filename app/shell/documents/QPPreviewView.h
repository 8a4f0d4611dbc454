#pragma once

// Opens the program's print preview of pages drawn by `print`.

#include <functional>

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

// The preview dialog (window-modal, deleted on close, named "PrintPreview"),
// its pages drawn once, showing `firstPage` (counted from 1) with its page
// box naming it; it owns its printer.
QPrintPreviewDialog* QPOpenPrintPreview(QWidget* parent, std::function<void(QPrinter&)> print, int firstPage = 1);
