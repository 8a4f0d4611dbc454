#pragma once

// Character attributes in a document file, on a "FontSpec" element of
// their own or straight on a "Text" run, in this order:
//
//   "Font"            font name
//   "Size"            points, decimal
//   "Style"           style names joined by "+" (QMXMLValues.h)
//   "Color"           text colour, "#RRRRGGGGBBBB"
//   "Background"      background colour, same form
//   "RevisionID"      the revision set that marked the characters
//   "AdornmentStyle"  the drawing mark (-1 a misspelt word)
//
// Reading fills a descriptor with what the element gives, so that absent
// or unreadable attributes leave the descriptor's values and markers as
// they were; writing writes the descriptor's valid attributes.

#include "QMFontDesc.h"

class QMXMLCursor;

class QMXMLFontSpecAttributes {
public:
    explicit QMXMLFontSpecAttributes(QMXMLCursor& cursor) : fCursor(cursor) {}

    void Read(QMFontDesc& desc) const;
    void Write(const QMFontDesc& desc) const;

private:
    QMXMLCursor& fCursor;
};

// The current element's first "FontSpec" child, when there is one.
void ReadFontSpecElement(QMXMLCursor& cursor, QMFontDesc& desc);
// Appends a "FontSpec" child; the cursor ends where it was.
void WriteFontSpecElement(QMXMLCursor& cursor, const QMFontDesc& desc);

// Copies the descriptor's valid attributes into the font settings; the
// style becomes the descriptor's bits under its mask of valid bits.
void ApplyFontDesc(QMFontSpec& spec, const QMFontDesc& desc);
