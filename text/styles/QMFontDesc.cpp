/*
 * Keeps the validity markers of a character format in step with the values that its base class
 * QMFontSpec stores. Setters mark an attribute and then store it through the base, and the static
 * factories build on them from a descriptor with nothing marked. Styles differ from the rest:
 * their marker is a bit mask, which some factories widen or replace after calling SetStyle. Read
 * and Write put the markers after the base's keys, and Equals compares markers before values.
 */
#include "QMFontDesc.h"

#include "QMApp.h"
#include "QMFontStyle.h"
#include "QMIStream.h"
#include "QMOStream.h"

// Tolerates a missing application object, so a descriptor can be built before one exists.
std::string GetDefaultFontName() {
    const QMApp* app = QMApp::GetApp();
    return app ? app->GetDefaultFontName() : std::string();
}

// The values go straight to the base constructor and not through the setters here, so every marker
// keeps its initial false or 0.
QMFontDesc::QMFontDesc()
    : QMFontSpec(GetDefaultFontName(), 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0) {}

QMFontDesc QMFontDesc::QMFontDescFromSpec(const QMFontSpec& spec) {
    QMFontDesc desc;
    // Assigns the base part alone; the markers belong to this class and are set by the next call.
    static_cast<QMFontSpec&>(desc) = spec;
    desc.SetAllValid(true);
    return desc;
}

QMFontDesc QMFontDesc::QMFontDescWithName(const std::string& name) {
    QMFontDesc desc;
    desc.SetName(name);
    return desc;
}

QMFontDesc QMFontDesc::QMFontDescWithSize(int32_t size) {
    QMFontDesc desc;
    desc.SetSize(size);
    return desc;
}

QMFontDesc QMFontDesc::QMFontDescWithStyles(int32_t bits) {
    QMFontDesc desc;
    desc.SetStyle(bits);
    // Must follow SetStyle, which has just limited the mask to the set bits. With bits 0x1 the
    // mask becomes 0x0FFFFFFF, so the descriptor asks for bold on and the other styles off.
    desc.fValidStyles = QMFontStyle::kAllStyles;
    return desc;
}

QMFontDesc QMFontDesc::QMFontDescAddingStyles(int32_t bits) {
    QMFontDesc desc;
    desc.SetStyle(bits);
    return desc;
}

QMFontDesc QMFontDesc::QMFontDescClearingStyles(int32_t bits) {
    QMFontDesc desc;
    desc.SetStyle(0);
    // SetStyle(0) leaves an empty mask, so the bits to clear are marked afterwards. For 0x2 the
    // result is style 0 with mask 0x2: italic off, the rest untouched.
    desc.fValidStyles = bits;
    return desc;
}

QMFontDesc QMFontDesc::QMFontDescWithTextColor(const QMColor& color) {
    QMFontDesc desc;
    desc.SetTextColor(color);
    return desc;
}

QMFontDesc QMFontDesc::QMFontDescWithBackgroundColor(const QMColor& color) {
    QMFontDesc desc;
    desc.SetBackgroundColor(color);
    return desc;
}

QMFontDesc QMFontDesc::QMFontDescWithCustomStyle(int32_t value) {
    QMFontDesc desc;
    desc.SetCustomStyle(value);
    return desc;
}

QMFontDesc QMFontDesc::QMFontDescWithAdornmentStyle(int32_t value) {
    QMFontDesc desc;
    desc.SetAdornmentStyle(value);
    return desc;
}

namespace {

// A missing key leaves the marker as it was, and EndKey is called only for a key that was opened.
void ReadBoolKey(QMIStream& in, const char* key, bool& value) {
    if (in.BeginKey(key)) {
        in.ReadBool(value);
        in.EndKey();
    }
}

}  // namespace

// Markers without a key keep their earlier state, so reading into a descriptor already in use can
// leave old markers standing.
void QMFontDesc::Read(QMIStream& in) {
    QMFontSpec::Read(in);
    ReadBoolKey(in, "FontValid", fFontValid);
    ReadBoolKey(in, "SizeValid", fSizeValid);
    if (in.BeginKey("ValidStyles")) {
        in.ReadInt32(fValidStyles);
        in.EndKey();
    }
    ReadBoolKey(in, "TextColorValid", fTextColorValid);
    ReadBoolKey(in, "BackgroundColorValid", fBackgroundColorValid);
    ReadBoolKey(in, "CustomStyleValid", fCustomStyleValid);
    ReadBoolKey(in, "AdornmentStyleValid", fAdornmentStyleValid);
}

// Markers are written whether true or false, so that reading them back also clears those that were
// set.
void QMFontDesc::Write(QMOStream& out) const {
    QMFontSpec::Write(out);
    out.BeginKey("FontValid").WriteBool(fFontValid).EndKey();
    out.BeginKey("SizeValid").WriteBool(fSizeValid).EndKey();
    out.BeginKey("ValidStyles").WriteInt32(fValidStyles).EndKey();
    out.BeginKey("TextColorValid").WriteBool(fTextColorValid).EndKey();
    out.BeginKey("BackgroundColorValid").WriteBool(fBackgroundColorValid).EndKey();
    out.BeginKey("CustomStyleValid").WriteBool(fCustomStyleValid).EndKey();
    out.BeginKey("AdornmentStyleValid").WriteBool(fAdornmentStyleValid).EndKey();
}

void QMFontDesc::SetName(const std::string& name) {
    fFontValid = true;
    // The qualified call reaches the base version; an unqualified one would call this override
    // again without end. The other setters do the same.
    QMFontSpec::SetName(name);
}

void QMFontDesc::SetSize(int32_t size) {
    fSizeValid = true;
    QMFontSpec::SetSize(size);
}

void QMFontDesc::SetStyle(int32_t style) {
    // Replaces the mask instead of adding to it: SetStyle(0x1) followed by SetStyle(0x2) leaves
    // only 0x2 valid. SetStyle(0) leaves no style valid, so it requests no change rather than
    // plain text.
    fValidStyles = style;
    QMFontSpec::SetStyle(style);
}

void QMFontDesc::SetTextColor(const QMColor& color) {
    fTextColorValid = true;
    QMFontSpec::SetTextColor(color);
}

void QMFontDesc::SetBackgroundColor(const QMColor& color) {
    fBackgroundColorValid = true;
    QMFontSpec::SetBackgroundColor(color);
}

void QMFontDesc::SetCustomStyle(int32_t style) {
    fCustomStyleValid = true;
    QMFontSpec::SetCustomStyle(style);
}

void QMFontDesc::SetAdornmentStyle(int32_t style) {
    fAdornmentStyleValid = true;
    QMFontSpec::SetAdornmentStyle(style);
}

void QMFontDesc::SetAllValid(bool valid) {
    fFontValid = fSizeValid = fTextColorValid = valid;
    fBackgroundColorValid = fCustomStyleValid = fAdornmentStyleValid = valid;
    fValidStyles = valid ? QMFontStyle::kAllStyles : 0;
}

// Looks at markers only; a descriptor whose sole call was SetStyle(0) still counts as having
// nothing valid.
bool QMFontDesc::IsAnyValid() const {
    return fFontValid || fSizeValid || fValidStyles != 0 || fTextColorValid || fBackgroundColorValid ||
           fCustomStyleValid || fAdornmentStyleValid;
}

bool QMFontDesc::Equals(const QMFontDesc& other) const {
    // Once the markers are known to agree, the tests below need to look only at this side's. Two
    // descriptors with nothing valid are equal whatever values they hold.
    if (fFontValid != other.fFontValid || fSizeValid != other.fSizeValid ||
        fTextColorValid != other.fTextColorValid || fBackgroundColorValid != other.fBackgroundColorValid ||
        fCustomStyleValid != other.fCustomStyleValid || fAdornmentStyleValid != other.fAdornmentStyleValid ||
        fValidStyles != other.fValidStyles)
        return false;
    if (fFontValid && GetName() != other.GetName()) return false;
    if (fSizeValid && GetSize() != other.GetSize()) return false;
    // A difference outside the mask counts too: with mask 0x1, styles 0x1 and 0x3 are unequal.
    if (fValidStyles != 0 && GetStyle() != other.GetStyle()) return false;
    if (fTextColorValid && !GetTextColor().Equals(other.GetTextColor())) return false;
    if (fBackgroundColorValid && !GetBackgroundColor().Equals(other.GetBackgroundColor())) return false;
    if (fCustomStyleValid && GetCustomStyle() != other.GetCustomStyle()) return false;
    return !fAdornmentStyleValid || GetAdornmentStyle() == other.GetAdornmentStyle();
}
