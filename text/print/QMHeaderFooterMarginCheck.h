#pragma once

// Whether a text's header and footer fit on the part of the paper that a
// printer can print: a header margin above the printer's top strip, or a
// footer margin below its bottom strip, would clip them. The writer is
// asked once; "Fix" raises each margin that is too small to its strip
// (and lays the text out again), "Ignore" leaves both as they are.
// Printing a script runs the check with the job's settings first; the
// margins page of the page layout dialog runs it after it applied new
// margins, with the default printer's settings.

class QMMultiPageText;
class QMPrintSpec;

void CheckHeaderFooterMargins(QMMultiPageText& text, const QMPrintSpec& spec);

// The question, warning the writer: 0 for "Fix", 1 for "Ignore" (and for a
// question closed otherwise, or with no dialogs to ask in).
int AskToFixHeaderFooterMargins();

// Its text.
inline constexpr const char* kQMHeaderFooterMarginsText =
    "The Header or Footer margins are set outside the printable area of the page. This will clip your "
    "header/footer text and may affect pagination. Choose the Fix button to increase the appropriate margins.";
