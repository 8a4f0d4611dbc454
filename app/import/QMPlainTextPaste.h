#pragma once

// Screenplay text from another program pasted or dropped into a script:
// the plain-text import guesses every line's element (headings, action,
// cues, parentheticals, speeches, transitions) into a scratch script that
// has the target's elements and knows its characters, and the result comes
// back as a script scrap, which the target pastes as it pastes its own.

#include <memory>
#include <string>

#include "QMPlainTextScriptShaper.h"

class QMPlainTextPasteShaper : public QMPlainTextScriptShaper {
public:
    // Null for text larger than a plain-text import takes.
    std::unique_ptr<QMTxScrapText> Shape(const std::string& text, QMSPText& target) override;
};

// Makes the shaper the program's (it lives as long as the program).
void QMRegisterPlainTextPaste();
