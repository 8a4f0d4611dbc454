#pragma once

// RTF opened as a script. The RTF import reads the file's paragraphs; the
// plain text import then gives each paragraph its element: the element its
// style names where the script has one of that name (the program's own RTF
// names every element so, custom ones too), else the element its layout
// shows, as in a printout: its indent and alignment made columns, its
// capitals, the paragraphs around it. Paragraphs never join. A title page
// before the file's first page break goes on the script's title page.
// A file the program wrote brings the script's custom elements with it:
// a style its paragraphs use that this script has no element for becomes
// an element, with the style's indents, space before and capitals.

#include <string>

class QMElement;
class QMElementList;
class QMIStream;
class QMSPDocument;

// Into the empty script; each import runs under its progress dialog. False
// when the writer cancelled one, or when the input is no RTF (after the
// RTF import's alert).
bool QMImportRTFAsScript(QMSPDocument& document, QMIStream& input, const std::string& name);

// The script's element that an RTF style of that name stands for: the
// element of that name (the same letters first, then in any case), or for
// the short names of screenplay styles ("DIALOG", "PAREN", "TRANS",
// "SCENE", "SLUG") the first element of their type; null for any other
// style ("Normal", "Heading 1" ...).
const QMElement* QMElementForRTFStyle(const QMElementList& elements, const std::string& styleName);
