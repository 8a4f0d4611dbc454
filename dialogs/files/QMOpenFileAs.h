#pragma once

// Files that open either as a script or as a text document (plain text,
// and RTF) ask which first. The application's opening of documents calls
// DecideOpenAs before it picks a document kind; the question itself is the
// common-dialog factory's AskOpenFileAs (Script is the default answer,
// Escape or the close box cancel).

#include <string>

enum class QMOpenAsChoice { kScript, kText, kCancel };

namespace QMOpenFileAs {

// ".txt" and ".rtf" files, compared without regard to case.
bool AsksScriptOrText(const std::string& path);
// Whether the file begins with "{\rtf" (any case): an ".rtf" file that
// does not is refused before anything is asked.
bool HasRTFSignature(const std::string& path);
// Asks through the common-dialog factory; kCancel when there is none.
QMOpenAsChoice Ask();

}  // namespace QMOpenFileAs
