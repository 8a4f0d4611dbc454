#pragma once

// Plain text that another program gives a script (a paste, a drop) comes
// in as screenplay paragraphs: its lines are given the elements they most
// likely are, as a screenplay typed as plain text opens, blank lines only
// part them, and they arrive as whole paragraphs. The application binds
// the shaper at start-up; without one, plain text goes in as it stands.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"

class QMSPText;
class QMTxScrapText;

class QMPlainTextScriptShaper : public QMAbstractSingleton<QMPlainTextScriptShaper> {
public:
    // A scrap of the text's paragraphs, each with the element of `target`'s
    // list it most likely is; null when the text is to go in as it stands.
    // The text's paragraphs end with returns.
    virtual std::unique_ptr<QMTxScrapText> Shape(const std::string& text, QMSPText& target) = 0;
};
