#pragma once

// Writes a DOM document of the XML library straight into UTF-8 bytes,
// exactly as the library's pretty-printing serialiser writes it (see
// QMXercesXML::Serialize): the XML declaration, one element a line
// indented by two blanks a level, text in its element's line, attributes
// in the order the element keeps them, the same escapes and character
// references. It goes over the tree once, without the serialiser's
// formatter and transcoder calls for every small piece.
//
// It writes only what the program's documents hold: elements without
// namespaces and text, in an XML 1.0 document. Anything else (comments,
// character data sections, processing instructions, entity references,
// characters XML may not hold, nesting past the cursor's depth) makes it
// answer false, and the caller serialises with the library, which writes
// or refuses such a document as it always did.

#include <string>

#include <xercesc/dom/DOMDocument.hpp>

// Appends the document's bytes to `out`; false (with `out` holding any
// part written) when the document holds something it does not write.
bool QMWriteXercesDocument(const xercesc::DOMDocument& document, std::string& out);
