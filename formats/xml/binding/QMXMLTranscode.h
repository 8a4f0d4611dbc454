#pragma once

// The program's text (Windows-1252 bytes) to and from the XML library's
// UTF-16, through the one code-page table (QMCodePage), and the filter that
// keeps only what an XML 1.0 document may hold.

#include <cstddef>
#include <string>
#include <string_view>

#include <xercesc/util/XercesDefs.hpp>

// Every byte has a UTF-16 form, so nothing is lost going in.
std::u16string QMToXMLString(std::string_view text);

// Characters that Windows-1252 cannot hold become their stand-ins (their
// nearest letters, else '?'), noted in the thread's QMLostLetters; those
// that XML 1.0 does not allow are left out, as a save would leave them
// out. Null gives empty text, as the library's absent values do.
std::string QMFromXMLString(const XMLCh* text);
std::string QMFromXMLString(const XMLCh* text, size_t length);

// A message of the XML library (a parse error, which may quote what it
// could not read): converted as above, but its stand-ins are not the
// document's letters and are noted nowhere. A file that is no XML at all
// (a script in the binary form, tried as XML first) is otherwise reported
// as holding letters the program cannot keep.
std::string QMFromXMLMessage(const XMLCh* text);

// The text without the characters that XML 1.0 does not allow (the
// control characters other than tab, line feed and carriage return):
// they could not be written, nor read back.
std::string QMFilterXMLText(std::string_view text);

// QMToXMLString(QMFilterXMLText(text)) in one pass: what a value written
// into a document becomes.
std::u16string QMToFilteredXMLString(std::string_view text);
