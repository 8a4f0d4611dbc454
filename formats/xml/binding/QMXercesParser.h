#pragma once

// Parsing a document held in memory with the XML library's DOM parser, set
// up for files that come from outside: no validation, namespaces or
// schemas; no document type declaration at all (the program never writes
// one, and it is what external entities, file and network access and
// expanding entities would come through); and no element deeper than a
// limit, checked as the parser goes, so that no walk over the tree can
// run out of stack; nor an element of more than 1,000 attributes, which
// the tree would take quadratic time to build.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <xercesc/dom/DOMDocument.hpp>

#include "QMXMLParseError.h"
#include "QMXercesHeldParagraphs.h"

class QMMemObject;

struct QMXercesParseResult {
    // Owned by the caller (release()); null when the parse failed.
    xercesc::DOMDocument* document = nullptr;
    // The paragraphs kept out of the document, when asked for; their
    // marks are nodes of the document.
    std::unique_ptr<QMXercesHeldParagraphs> held;
    QMXMLParseError error;
};

// The bytes are not copied; they must stay alive during the call. With
// `holdParagraphs`, the paragraphs of the root's "Content" are kept out
// of the tree (QMXercesHeldParagraphs). A failed parse gives neither.
QMXercesParseResult QMXercesParse(const char* bytes, size_t length, int32_t maxDepth, bool holdParagraphs = false);

// Whether the bytes are well-formed and valid against the schema file:
// the schema is loaded from the location given and the bytes checked
// against it alone (schema hints inside them are not followed). Every
// problem goes to the program's log.
bool QMXercesValidate(const char* bytes, size_t length, const std::string& schemaLocation, int32_t maxDepth);
