/*
 * Holds a character format and carries it through keyed streams. Read and Write mirror each other
 * with the same keys, order and value types, so a key renamed or retyped in one must change in the
 * other.
 */
#include "QMFontSpec.h"

#include "QMIStream.h"
#include "QMOStream.h"

QMFontSpec::QMFontSpec(std::string name, int32_t size, int32_t style, const QMColor& textColor,
                       const QMColor& backgroundColor, int32_t customStyle, int32_t adornmentStyle)
    : fName(std::move(name)),
      fSize(size),
      fStyle(style),
      fTextColor(textColor),
      fBackgroundColor(backgroundColor),
      fCustomStyle(customStyle),
      fAdornmentStyle(adornmentStyle) {}

void QMFontSpec::Read(QMIStream& in) {
    // A key the stream reports absent leaves the value as it was.
    if (in.BeginKey("Name")) { in.ReadString(fName); in.EndKey(); }
    // Each key found is closed before the next is tried, so the values stay side by side instead
    // of nesting in one another.
    if (in.BeginKey("Size")) { in.ReadInt32(fSize); in.EndKey(); }
    if (in.BeginKey("Style")) { in.ReadInt32(fStyle); in.EndKey(); }
    if (in.BeginKey("TextColor")) { ReadColor(in, fTextColor); in.EndKey(); }
    if (in.BeginKey("BackgroundColor")) { ReadColor(in, fBackgroundColor); in.EndKey(); }
    if (in.BeginKey("CustomStyle")) { in.ReadInt32(fCustomStyle); in.EndKey(); }
    if (in.BeginKey("AdornmentStyle")) { in.ReadInt32(fAdornmentStyle); in.EndKey(); }
}

void QMFontSpec::Write(QMOStream& out) const {
    out.BeginKey("Name").WriteString(fName).EndKey();
    out.BeginKey("Size").WriteInt32(fSize).EndKey();
    out.BeginKey("Style").WriteInt32(fStyle).EndKey();
    // The colour's key stays open while WriteColor puts the components inside it, so EndKey comes
    // only after that call.
    out.BeginKey("TextColor");
    WriteColor(out, fTextColor);
    out.EndKey();
    out.BeginKey("BackgroundColor");
    WriteColor(out, fBackgroundColor);
    out.EndKey();
    out.BeginKey("CustomStyle").WriteInt32(fCustomStyle).EndKey();
    out.BeginKey("AdornmentStyle").WriteInt32(fAdornmentStyle).EndKey();
}
