#pragma once

// The paragraphs of a plain text or RTF file, as a new document takes
// them: one paragraph per line, in the program's code page.
//
// Plain text: decoded as QMImportFile::DecodeText does (a byte-order mark
// says the encoding, valid UTF-8 is read as UTF-8, other text is taken as
// Windows-1252 bytes; characters the code page cannot hold become their
// stand-ins and are noted in the thread's QMLostLetters); bytes that are
// no text (NUL bytes outside UTF-16) throw QMException. Lines end with
// CR LF, LF or CR alone; a line end at the very end makes no empty last
// paragraph.
//
// RTF: only the text is kept (no fonts, styles or pictures), as the RTF
// import's text mode gives it (QMImportFile::RTFPlainText, under the
// progress dialog with the name): \par and \line end a paragraph, \tab is a tab,
// \'hh a byte of the code page and \uN a Unicode character; groups that
// hold no document text are left out.

#include <string>
#include <string_view>
#include <vector>

namespace QMTextImport {

std::vector<std::string> PlainTextParagraphs(std::string_view bytes);
// No paragraphs when the writer cancelled the import or the bytes are no RTF.
std::vector<std::string> RTFParagraphs(std::string_view bytes, const std::string& name = "Converted RTF Text");

}  // namespace QMTextImport
