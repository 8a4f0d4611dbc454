/*
 * Builds a complete paragraph format from its values, moves it to and from a keyed stream and
 * compares two of them. Read and Write have to agree on each key and its type. Reading only
 * overwrites what the stream contains, so the object's earlier contents serve as the defaults.
 */
#include "QMParagraphSpec.h"

#include "QMIStream.h"
#include "QMOStream.h"

QMParagraphSpec QMParagraphSpec::QMParagraphSpecWithValues(const QMStyleSheetID& id, int32_t firstIndent,
                                                           int32_t leftIndent, int32_t rightIndent,
                                                           int32_t spaceBefore, int32_t spacing, int32_t leading,
                                                           bool newPage, int32_t alignment) {
    // Each field is assigned below, so none of the defaults survives, not even the right indent of
    // 612.
    QMParagraphSpec spec;
    spec.fStyleSheetID = id;
    spec.fFirstIndent = firstIndent;
    spec.fLeftIndent = leftIndent;
    spec.fRightIndent = rightIndent;
    spec.fSpaceBefore = spaceBefore;
    spec.fSpacing = spacing;
    spec.fLeading = leading;
    spec.fNewPage = newPage;
    spec.fAlignment = alignment;
    return spec;
}

namespace {

// EndKey is called only after a BeginKey that found the key. Without the key the value stays as it
// was: a new spec read from a stream lacking "SpaceAfter" keeps its right indent of 612.
void ReadIntKey(QMIStream& in, const char* key, int32_t& value) {
    if (in.BeginKey(key)) {
        in.ReadInt32(value);
        in.EndKey();
    }
}

}  // namespace

void QMParagraphSpec::Read(QMIStream& in) {
    if (in.BeginKey("StyleSheetID")) {
        in.ReadObject(fStyleSheetID);
        in.EndKey();
    }
    ReadIntKey(in, "FirstIndent", fFirstIndent);
    ReadIntKey(in, "LeftIndent", fLeftIndent);
    // Write uses this same key for the right indent; changing it on one side only would lose the
    // value on reading.
    ReadIntKey(in, "SpaceAfter", fRightIndent);
    ReadIntKey(in, "SpaceBefore", fSpaceBefore);
    ReadIntKey(in, "Spacing", fSpacing);
    if (in.BeginKey("NewPage")) {
        in.ReadBool(fNewPage);
        in.EndKey();
    }
    ReadIntKey(in, "Alignment", fAlignment);
    ReadIntKey(in, "Leading", fLeading);
}

void QMParagraphSpec::Write(QMOStream& out) const {
    // Fields are written even at their defaults, so the stream does not depend on what those
    // defaults are.
    out.BeginKey("StyleSheetID").WriteObject(fStyleSheetID).EndKey();
    out.BeginKey("FirstIndent").WriteInt32(fFirstIndent).EndKey();
    out.BeginKey("LeftIndent").WriteInt32(fLeftIndent).EndKey();
    out.BeginKey("SpaceAfter").WriteInt32(fRightIndent).EndKey();
    out.BeginKey("SpaceBefore").WriteInt32(fSpaceBefore).EndKey();
    out.BeginKey("Spacing").WriteInt32(fSpacing).EndKey();
    out.BeginKey("NewPage").WriteBool(fNewPage).EndKey();
    out.BeginKey("Alignment").WriteInt32(fAlignment).EndKey();
    out.BeginKey("Leading").WriteInt32(fLeading).EndKey();
}

bool QMParagraphSpec::Equals(const QMParagraphSpec& other) const {
    // Style ids 5 and -5 count as the same here, while the numbers must agree exactly, sign
    // included.
    return fStyleSheetID.HasSameParagraphStyle(other.fStyleSheetID) && fFirstIndent == other.fFirstIndent &&
           fLeftIndent == other.fLeftIndent && fRightIndent == other.fRightIndent &&
           fSpaceBefore == other.fSpaceBefore && fSpacing == other.fSpacing && fLeading == other.fLeading &&
           fNewPage == other.fNewPage && fAlignment == other.fAlignment;
}
