/*
 * Pairs each attribute of a paragraph format, held by the base class QMParagraphSpec, with a
 * marker that says whether the value counts. The setters raise a marker and store the value
 * through the base, and the static factories call those setters on a fresh descriptor. The Matches
 * methods demand validity on both sides, whereas Equals also accepts an attribute that is invalid
 * on both. A new attribute therefore needs its marker added to SetAllValid, Read, Write and Equals
 * as well as to its setter.
 */
#include "QMParagraphDesc.h"

#include "QMIStream.h"
#include "QMOStream.h"

#include <iterator>

QMParagraphDesc QMParagraphDesc::QMParagraphDescFromSpec(const QMParagraphSpec& spec) {
    QMParagraphDesc desc;
    // Copies the base part only, which leaves the markers of the fresh descriptor alone;
    // SetAllValid then declares all the copied values valid.
    static_cast<QMParagraphSpec&>(desc) = spec;
    desc.SetAllValid(true);
    return desc;
}

// Generates one factory per attribute. The name is pasted into both the factory and the setter it
// calls, so FirstIndent yields QMParagraphDescWithFirstIndent calling SetFirstIndent, and a name
// without a matching setter does not compile.
#define QM_DESC_WITH(Name, Type)                                      \
    QMParagraphDesc QMParagraphDesc::QMParagraphDescWith##Name(Type value) { \
        QMParagraphDesc desc;                                         \
        desc.Set##Name(value);                                        \
        return desc;                                                  \
    }

// The type given here has to agree with the factory's declaration in the class. The macro is
// undefined after the last use to keep it out of the rest of the code.
QM_DESC_WITH(StyleSheetID, const QMStyleSheetID&)
QM_DESC_WITH(FirstIndent, int32_t)
QM_DESC_WITH(LeftIndent, int32_t)
QM_DESC_WITH(RightIndent, int32_t)
QM_DESC_WITH(SpaceBefore, int32_t)
QM_DESC_WITH(Spacing, int32_t)
QM_DESC_WITH(Leading, int32_t)
QM_DESC_WITH(NewPage, bool)
QM_DESC_WITH(Alignment, int32_t)
#undef QM_DESC_WITH

QMParagraphDesc QMParagraphDesc::QMParagraphDescWithIndents(int32_t first, int32_t left, int32_t right) {
    // Marks the three indents and nothing else, so a first indent of 0 is still a valid value here
    // and not an absent one.
    QMParagraphDesc desc;
    desc.SetFirstIndent(first);
    desc.SetLeftIndent(left);
    desc.SetRightIndent(right);
    return desc;
}

// The base setter is named explicitly because the unqualified name would call this method again.
// The setters that follow are built alike.
void QMParagraphDesc::SetStyleSheetID(const QMStyleSheetID& id) {
    fStyleSheetIDValid = true;
    QMParagraphSpec::SetStyleSheetID(id);
}
void QMParagraphDesc::SetFirstIndent(int32_t value) {
    fFirstIndentValid = true;
    QMParagraphSpec::SetFirstIndent(value);
}
void QMParagraphDesc::SetLeftIndent(int32_t value) {
    fLeftIndentValid = true;
    QMParagraphSpec::SetLeftIndent(value);
}
void QMParagraphDesc::SetRightIndent(int32_t value) {
    fRightIndentValid = true;
    QMParagraphSpec::SetRightIndent(value);
}
void QMParagraphDesc::SetSpaceBefore(int32_t value) {
    fSpaceBeforeValid = true;
    QMParagraphSpec::SetSpaceBefore(value);
}
void QMParagraphDesc::SetSpacing(int32_t value) {
    fSpacingValid = true;
    QMParagraphSpec::SetSpacing(value);
}
void QMParagraphDesc::SetLeading(int32_t value) {
    fLeadingValid = true;
    QMParagraphSpec::SetLeading(value);
}
// The marker for this attribute goes by another name than its accessors: fPageBreakValid belongs
// to SetNewPage and GetNewPage, and is stored under "PageBreakValid".
void QMParagraphDesc::SetNewPage(bool value) {
    fPageBreakValid = true;
    QMParagraphSpec::SetNewPage(value);
}
void QMParagraphDesc::SetAlignment(int32_t value) {
    fAlignmentValid = true;
    QMParagraphSpec::SetAlignment(value);
}

// Changes markers only. After SetAllValid(false) the values are still there, and a single setter
// call makes just its own attribute count again.
void QMParagraphDesc::SetAllValid(bool valid) {
    fStyleSheetIDValid = fLeftIndentValid = fRightIndentValid = fFirstIndentValid = valid;
    fSpaceBeforeValid = fSpacingValid = fLeadingValid = fPageBreakValid = fAlignmentValid = valid;
}

void QMParagraphDesc::Read(QMIStream& in) {
    QMParagraphSpec::Read(in);
    // The two arrays run in parallel: the marker at an index is filled from the key at that index.
    // Inserting or moving an entry in one without the other would load a flag into the wrong
    // marker. Their order is the one in which Write puts the keys out.
    bool* const markers[] = {&fStyleSheetIDValid, &fLeftIndentValid, &fRightIndentValid,
                             &fFirstIndentValid,  &fSpaceBeforeValid, &fSpacingValid,
                             &fPageBreakValid,    &fAlignmentValid,   &fLeadingValid};
    const char* const keys[] = {"StyleSheetIDValid", "LeftIndentValid", "RightIndentValid",
                                "FirstIndentValid",  "SpaceBeforeValid", "SpacingValid",
                                "PageBreakValid",    "AlignmentValid",   "LeadingValid"};
    for (size_t i = 0; i < std::size(keys); ++i) {
        // An absent key is skipped and its marker keeps the value it had before the call, which is
        // false for a freshly made descriptor.
        if (in.BeginKey(keys[i])) {
            in.ReadBool(*markers[i]);
            in.EndKey();
        }
    }
}

// Writes false markers too, so that a reader can tell an attribute that is not valid from the base
// value stored for it.
void QMParagraphDesc::Write(QMOStream& out) const {
    QMParagraphSpec::Write(out);
    out.BeginKey("StyleSheetIDValid").WriteBool(fStyleSheetIDValid).EndKey();
    out.BeginKey("LeftIndentValid").WriteBool(fLeftIndentValid).EndKey();
    out.BeginKey("RightIndentValid").WriteBool(fRightIndentValid).EndKey();
    out.BeginKey("FirstIndentValid").WriteBool(fFirstIndentValid).EndKey();
    out.BeginKey("SpaceBeforeValid").WriteBool(fSpaceBeforeValid).EndKey();
    out.BeginKey("SpacingValid").WriteBool(fSpacingValid).EndKey();
    out.BeginKey("PageBreakValid").WriteBool(fPageBreakValid).EndKey();
    out.BeginKey("AlignmentValid").WriteBool(fAlignmentValid).EndKey();
    out.BeginKey("LeadingValid").WriteBool(fLeadingValid).EndKey();
}

// Style sheet identifiers are compared by HasSameParagraphStyle rather than for full equality, and
// Equals inherits that looser test by calling this method.
bool QMParagraphDesc::MatchesStyleSheetID(const QMParagraphDesc& other) const {
    return fStyleSheetIDValid && other.fStyleSheetIDValid &&
           GetStyleSheetID().HasSameParagraphStyle(other.GetStyleSheetID());
}
// Both sides must be valid. Two descriptors that both leave the first indent open do not match
// here, even with the same stored number, because neither says anything about it. The numeric and
// flag comparisons below follow the same rule.
bool QMParagraphDesc::MatchesFirstIndent(const QMParagraphDesc& other) const {
    return fFirstIndentValid && other.fFirstIndentValid && GetFirstIndent() == other.GetFirstIndent();
}
bool QMParagraphDesc::MatchesLeftIndent(const QMParagraphDesc& other) const {
    return fLeftIndentValid && other.fLeftIndentValid && GetLeftIndent() == other.GetLeftIndent();
}
bool QMParagraphDesc::MatchesRightIndent(const QMParagraphDesc& other) const {
    return fRightIndentValid && other.fRightIndentValid && GetRightIndent() == other.GetRightIndent();
}
bool QMParagraphDesc::MatchesSpaceBefore(const QMParagraphDesc& other) const {
    return fSpaceBeforeValid && other.fSpaceBeforeValid && GetSpaceBefore() == other.GetSpaceBefore();
}
bool QMParagraphDesc::MatchesSpacing(const QMParagraphDesc& other) const {
    return fSpacingValid && other.fSpacingValid && GetSpacing() == other.GetSpacing();
}
bool QMParagraphDesc::MatchesLeading(const QMParagraphDesc& other) const {
    return fLeadingValid && other.fLeadingValid && GetLeading() == other.GetLeading();
}
bool QMParagraphDesc::MatchesNewPage(const QMParagraphDesc& other) const {
    return fPageBreakValid && other.fPageBreakValid && GetNewPage() == other.GetNewPage();
}
bool QMParagraphDesc::MatchesAlignment(const QMParagraphDesc& other) const {
    return fAlignmentValid && other.fAlignmentValid && GetAlignment() == other.GetAlignment();
}

// Values behind invalid markers are ignored: if only the left indent is valid on both sides and is
// 36 in each, the descriptors are equal even when their stored alignments differ.
bool QMParagraphDesc::Equals(const QMParagraphDesc& other) const {
    const bool markersEqual =
        fStyleSheetIDValid == other.fStyleSheetIDValid && fLeftIndentValid == other.fLeftIndentValid &&
        fRightIndentValid == other.fRightIndentValid && fFirstIndentValid == other.fFirstIndentValid &&
        fSpaceBeforeValid == other.fSpaceBeforeValid && fSpacingValid == other.fSpacingValid &&
        fLeadingValid == other.fLeadingValid && fPageBreakValid == other.fPageBreakValid &&
        fAlignmentValid == other.fAlignmentValid;
    // This check is needed because the expression below tests only this side's markers; without
    // it, an attribute valid in the other descriptor alone would go unnoticed.
    if (!markersEqual) return false;
    // With equal markers, each attribute is either invalid on both sides or
    // must match.
    return (!fStyleSheetIDValid || MatchesStyleSheetID(other)) && (!fFirstIndentValid || MatchesFirstIndent(other)) &&
           (!fLeftIndentValid || MatchesLeftIndent(other)) && (!fRightIndentValid || MatchesRightIndent(other)) &&
           (!fSpaceBeforeValid || MatchesSpaceBefore(other)) && (!fSpacingValid || MatchesSpacing(other)) &&
           (!fLeadingValid || MatchesLeading(other)) && (!fPageBreakValid || MatchesNewPage(other)) &&
           (!fAlignmentValid || MatchesAlignment(other));
}
