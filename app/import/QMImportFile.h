#pragma once

// Opening a foreign file as a new document: the file's bytes made into
// the program's code page, and the calling sequence every importer runs
// in (drawing of the new document's text suspended, the import run under
// its progress dialog, drawing resumed with a redraw).
//
// An import either fills the new document or throws: the caller shows the
// message and drops the document, so a failed import leaves no half-filled
// window and changes no document that was open before.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QMImportObject;
class QMSPDocument;
class QMTextInterface;
class QMTxText;

namespace QMImportFile {

// Why a file's bytes are no text; empty when they are. Text holds no NUL
// byte (binary files do), unless it is UTF-16 with its byte-order mark.
std::string WhyNotText(std::string_view bytes);

// Plain text in the program's code page: a UTF-8 or UTF-16 byte-order mark
// says the encoding; text that is valid UTF-8 is read as UTF-8; anything
// else is taken as Windows-1252 bytes. Letters the code page cannot hold
// are noted in the thread's QMLostLetters. Throws QMException with the
// reason for bytes that are no text.
std::string DecodeText(std::string_view bytes);

// Runs the importer into the text with its drawing suspended. Answers
// false when the writer cancelled it.
bool Run(QMTextInterface& text, QMImportObject& importer);

// Plain text over this size is refused before anything is read into a
// document: four megabytes is some 2,000 pages, larger than any script,
// and the import's time grows faster than the text.
inline constexpr size_t kMaxPlainTextBytes = 4u << 20;
// Throws QMException with kTooLarge for text over that size.
void CheckPlainTextSize(std::string_view text);

// The imports of the program, each into a new, empty document; `name` is
// the file's name for the progress text. False when cancelled. The plain
// text imports check the size first.
bool ImportPlainTextScript(QMSPDocument& document, std::string_view text, const std::string& name);
bool ImportPlainTextDocument(QMTextInterface& target, std::string_view text, const std::string& name);
bool ImportFileConverter(QMSPDocument& document, std::string_view bytes, const std::string& name);
// An RTF file into the empty rich text with its fonts, styles, alignment
// and indents. False when cancelled or when the bytes are no RTF.
bool ImportRichText(QMTxText& text, std::string_view bytes, const std::string& name);
// An RTF file into the empty script: each paragraph with the element its
// style names (the program's own RTF names every element), else the one
// its layout shows (QMImportRTFAsScript). False when cancelled or when the
// bytes are no RTF.
bool ImportRTFScript(QMSPDocument& document, std::string_view bytes, const std::string& name);
// The RTF import's text mode: the text only, paragraphs ending with CR,
// text set in capitals in upper case. Nothing when cancelled or when the
// bytes are no RTF.
std::optional<std::string> RTFPlainText(std::string_view bytes, const std::string& name);

}  // namespace QMImportFile

namespace QMImportFileTexts {
inline constexpr const char* kBinary = "it holds no text (it is a program's data, not a text file)";
inline constexpr const char* kTooLarge = "it is over 4 MB of text, larger than any script: it is not imported";
}  // namespace QMImportFileTexts
