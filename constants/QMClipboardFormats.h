#pragma once

// The clipboard formats in which the program puts scenes, styled script
// text and plain text on the clipboard. Each is a code holding the format's
// number and no text: the plain-text format has the fixed number 1, which
// the clipboard turns into Unicode text for other programs; the two private
// formats get their numbers from the table of registered names
// (QMRegisteredNames, 0xC000 and up) when QMRegisterClipboardFormats runs
// at start-up, and read 0 until then.

#include "QMFourCharCode.h"

// The names under which the private formats are registered.
inline constexpr const char* kQMScenesClipboardFormatName = "QM5 Scenes";
inline constexpr const char* kQMScriptTextClipboardFormatName = "Quillmate 6.0";
inline constexpr uint32_t kQMPlainTextClipboardFormatNumber = 1;

namespace QMClipboardFormats {

// One scene copy scrap in the binary stream encoding.
const QMFourCharCode& Scenes();
// A copied text object with its styles.
const QMFourCharCode& ScriptText();
// Plain text in the program's code page.
const QMFourCharCode& PlainText();

}  // namespace QMClipboardFormats

// Start-up step: registers the two private formats. A name the table of
// registered names refuses (the table is full) leaves its format at 0.
void QMRegisterClipboardFormats();
