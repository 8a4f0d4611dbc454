#pragma once

// The reader of a "Text" run: its characters are appended after what was
// read and take the run's character attributes. Attributes the element
// lacks leave the characters as their paragraph's format has them (in a
// script, its element's font, which is why a run in that font is written
// without attributes); a run without characters appends nothing.

#include <string>

#include "QMFontDesc.h"
#include "QMXMLNodeReader.h"

class QMXMLTextNodeReader : public QMXMLNodeReader {
public:
    using QMXMLNodeReader::QMXMLNodeReader;

    void ReadAttributes() override;
    void ReadBody() override;
    void Finish() override;

private:
    QMFontDesc fDesc;
    std::string fChars;
};
