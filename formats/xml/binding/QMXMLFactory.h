#pragma once

// Makes the program's XML cursors and filters text for them. Held
// program-wide; the XML library's factory (QMXercesXMLFactory) is bound at
// start-up.

#include <memory>
#include <string>
#include <string_view>

#include "QMAbstractSingleton.h"

class QMXMLCursor;

class QMXMLFactory : public QMAbstractSingleton<QMXMLFactory> {
public:
    // A new, empty cursor (no document), owned by the caller.
    virtual std::unique_ptr<QMXMLCursor> CreateXML() = 0;
    // The text without the characters that an XML document cannot hold.
    virtual std::string SanitizeText(std::string_view text) = 0;
    // Starts, beside the rest of the program's start, what the first
    // cursor would otherwise wait for. Nothing by default.
    virtual void Prepare() {}
};
