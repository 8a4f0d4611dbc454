/*
 * Builds a style reference from its three values and moves it to and from a stream under keys that
 * Read and Write must keep alike.
 */
#include "QMStyleSheetID.h"

#include "QMIStream.h"
#include "QMOStream.h"

QMStyleSheetID QMStyleSheetID::QMStyleSheetIDWithValues(int32_t styleID, int32_t paragraphStyleID, bool consistent) {
    QMStyleSheetID id;
    id.fStyleID = styleID;
    id.fParagraphStyleID = paragraphStyleID;
    id.fConsistent = consistent;
    return id;
}

void QMStyleSheetID::Read(QMIStream& in) {
    // A missing key leaves its field alone, so a new object read without "Consistent" stays
    // consistent.
    if (in.BeginKey("StyleID")) { in.ReadInt32(fStyleID); in.EndKey(); }
    if (in.BeginKey("ParagraphStyleID")) { in.ReadInt32(fParagraphStyleID); in.EndKey(); }
    if (in.BeginKey("Consistent")) { in.ReadBool(fConsistent); in.EndKey(); }
}

void QMStyleSheetID::Write(QMOStream& out) const {
    out.BeginKey("StyleID").WriteInt32(fStyleID).EndKey();
    out.BeginKey("ParagraphStyleID").WriteInt32(fParagraphStyleID).EndKey();
    out.BeginKey("Consistent").WriteBool(fConsistent).EndKey();
}
