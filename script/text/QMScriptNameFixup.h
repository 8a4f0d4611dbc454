#pragma once

// The names of a script read from a document written in the other
// platform's character set. The text engine maps the characters of the
// text as it reads them; the names kept beside the text (elements,
// revision sets, MORE and CONT'D, paragraph runs, Typefill lists) are
// mapped by a pass that the legacy format registers at start-up. Without
// one they stay as they were read.

#include <functional>

class QMSPText;

using QMScriptNameFixup = std::function<void(QMSPText&)>;

// Replaces the pass (an empty one leaves the names as read).
void QMSetScriptNameFixup(QMScriptNameFixup fixup);
// Runs the registered pass over the script text's names, if there is one.
void QMFixUpScriptNames(QMSPText& text);
