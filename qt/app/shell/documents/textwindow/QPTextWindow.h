#pragma once

// The window a plain text document is edited in, inside the main window's
// document area: the text window over the text document (QPTextDocument)
// with Save, Save As, Close and the save question of every document window.

#include <memory>

#include "QPTextView.h"
#include "QPTextDocument.h"

class QPTextWindow : public QPTextView<QPTextDocument> {
public:
    explicit QPTextWindow(std::unique_ptr<QPTextDocument> document, QWidget* parent = nullptr);
};
