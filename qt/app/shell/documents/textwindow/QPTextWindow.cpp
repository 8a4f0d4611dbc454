/*
 * Hands the shared view its document and a function that finds the text to show.
 */
#include "QPTextWindow.h"

#include "QMPlainTextDocument.h"

QPTextWindow::QPTextWindow(std::unique_ptr<QPTextDocument> document, QWidget* parent)
    : QPTextView(
          std::move(document), [](const QPTextDocument& text) { return text.GetTextDocument().GetText(); }, parent) {}
