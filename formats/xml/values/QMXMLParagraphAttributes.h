#pragma once

// Paragraph attributes in a document file, on a "ParagraphSpec" element or
// straight on a "Paragraph", written and read in this order:
//
//   "Alignment"      Left Center Right Full ForceLeft ForceRight (0 to 5)
//   "Spacing"        "1" "1.5" "2" "3" (16.16 fixed point, 0 single)
//   "SpaceBefore"    decimal, 0 or more
//   "Leading"        "Very Tight" "Tight" "Regular" "Loose" (-2 to 1)
//   "LeftIndent", "RightIndent", "FirstIndent"
//                    inches with two decimals; read as a length whose
//                    default unit is the inch, rounded to whole points
//   "StartsNewPage"  "Yes" / "No"
//
// Words are compared exactly. A value that is absent or cannot be read
// leaves the field as it was; a value without a word is not written.

#include <cstdint>
#include <string>

#include "QMParagraphDesc.h"

class QMXMLCursor;

class QMXMLParagraphAttributes {
public:
    explicit QMXMLParagraphAttributes(QMXMLCursor& cursor) : fCursor(cursor) {}
    virtual ~QMXMLParagraphAttributes() = default;

    // Through the paragraph settings' setters: given a descriptor, the fields
    // read become valid.
    void Read(QMParagraphSpec& spec) const;
    void Write(const QMParagraphDesc& desc) const;

private:
    QMXMLCursor& fCursor;
};

// Whether the descriptor has any attribute to apply.
bool IsAnyParagraphAttributeValid(const QMParagraphDesc& desc);

// Points as the file writes lengths: inches with two decimals (90 is
// "1.25").
std::string FormatPointsAsInches(int32_t points);
// A length whose default unit is the inch, in whole points (halves
// upward); false when the text is no valid length.
bool ParseLengthAsPoints(const std::string& text, int32_t& points);
