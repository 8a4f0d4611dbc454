/*
 * Moves character attributes between the XML element under the cursor and a font descriptor, and
 * from a descriptor into font settings. The element functions first put the shared cursor on a
 * "FontSpec" child, then hand it to the attribute class, which works on whatever element is
 * current. Validity markers carry the result onward: reading sets only what was usable, and both
 * writing and applying skip what is not marked valid.
 */
#include "QMXMLFontSpecAttributes.h"

#include <algorithm>

#include "QMFontStyle.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLValues.h"

namespace {

constexpr char kFont[] = "Font";
constexpr char kSize[] = "Size";
constexpr char kStyle[] = "Style";
constexpr char kColor[] = "Color";
constexpr char kBackground[] = "Background";
constexpr char kRevisionID[] = "RevisionID";
constexpr char kAdornmentStyle[] = "AdornmentStyle";
constexpr char kFontSpec[] = "FontSpec";

}  // namespace

void QMXMLFontSpecAttributes::Read(QMFontDesc& desc) const {
    const std::string font = fCursor.GetAttribute(kFont);
    if (!font.empty()) desc.SetName(font);
    const int32_t size = fCursor.GetIntAttribute(kSize);
    // Zero and negative sizes are ignored, and a size above the largest is lowered to it, not
    // rejected.
    if (size > 0) desc.SetSize(std::min(size, kQMLargestFontSize));
    if (fCursor.HasAttribute(kStyle)) {
        const std::string names = fCursor.GetAttribute(kStyle);
        // Unknown names add no bits: "Bold+Foo" gives 0x1 and is applied, while "Foo" alone gives
        // 0 and leaves the style untouched.
        const int32_t styles = ParseStyles(names);
        // Empty text is plain text; names that are all unknown change nothing.
        if (names.empty() || styles > 0) {
            desc.SetStyle(names.empty() ? 0 : styles);
            // The text states the complete style, so bits it does not name are marked valid as
            // well and count as switched off.
            desc.SetValidStyles(QMFontStyle::kAllStyles);
        }
    }
    const std::string color = fCursor.GetAttribute(kColor);
    if (IsColorText(color)) desc.SetTextColor(ParseColor(color));
    const std::string background = fCursor.GetAttribute(kBackground);
    if (IsColorText(background)) desc.SetBackgroundColor(ParseColor(background));
    const int32_t revision = fCursor.GetIntAttribute(kRevisionID);
    if (revision >= 0) desc.SetCustomStyle(revision);
    // Presence is tested on the text because -1 is a real adornment value and cannot double as a
    // sign of absence.
    if (!fCursor.GetAttribute(kAdornmentStyle).empty()) desc.SetAdornmentStyle(fCursor.GetIntAttribute(kAdornmentStyle));
}

void QMXMLFontSpecAttributes::Write(const QMFontDesc& desc) const {
    if (desc.IsFontValid()) fCursor.SetAttribute(kFont, desc.GetName());
    if (desc.IsSizeValid()) fCursor.SetIntAttribute(kSize, desc.GetSize());
    if (desc.GetValidStyles() != 0) fCursor.SetAttribute(kStyle, FormatStyles(desc.GetStyle()));
    if (desc.IsTextColorValid()) fCursor.SetAttribute(kColor, FormatColor(desc.GetTextColor()));
    if (desc.IsBackgroundColorValid()) fCursor.SetAttribute(kBackground, FormatColor(desc.GetBackgroundColor()));
    if (desc.IsCustomStyleValid()) fCursor.SetIntAttribute(kRevisionID, desc.GetCustomStyle());
    if (desc.IsAdornmentStyleValid()) fCursor.SetIntAttribute(kAdornmentStyle, desc.GetAdornmentStyle());
}

void ReadFontSpecElement(QMXMLCursor& cursor, QMFontDesc& desc) {
    const QMXMLReadNode node(cursor, kFontSpec);
    // The node must be alive here, since the attributes are read through the cursor it has
    // positioned.
    if (node.Exists()) QMXMLFontSpecAttributes(cursor).Read(desc);
}

void WriteFontSpecElement(QMXMLCursor& cursor, const QMFontDesc& desc) {
    const QMXMLNewNode node(cursor, kFontSpec);
    QMXMLFontSpecAttributes(cursor).Write(desc);
}

void ApplyFontDesc(QMFontSpec& spec, const QMFontDesc& desc) {
    if (desc.IsFontValid()) spec.SetName(desc.GetName());
    if (desc.IsSizeValid()) spec.SetSize(desc.GetSize());
    // The whole style is replaced: style 0x3 under mask 0x1 sets 0x1, and bits outside the mask
    // end up cleared, not kept.
    if (desc.GetValidStyles() != 0) spec.SetStyle(desc.GetStyle() & desc.GetValidStyles());
    if (desc.IsTextColorValid()) spec.SetTextColor(desc.GetTextColor());
    if (desc.IsBackgroundColorValid()) spec.SetBackgroundColor(desc.GetBackgroundColor());
    if (desc.IsCustomStyleValid()) spec.SetCustomStyle(desc.GetCustomStyle());
    if (desc.IsAdornmentStyleValid()) spec.SetAdornmentStyle(desc.GetAdornmentStyle());
}
