/*
 * Streams the base reference first, then flag, marker ID, frame and note id; Read and Write must
 * keep this one field order.
 */
#include "QMScriptNoteEmbeddedRef.h"

#include "QMIStream.h"
#include "QMOStream.h"

void QMScriptNoteEmbeddedRef::Read(QMIStream& in) {
    QMEmbeddedTextRef::Read(in);
    in.ReadInt32(fFlag);
    in.ReadInt32(fMarkerId);
    in.ReadRect(fRect);
    in.ReadInt32(fNoteId);
}

void QMScriptNoteEmbeddedRef::Write(QMOStream& out) const {
    QMEmbeddedTextRef::Write(out);
    out.WriteInt32(fFlag);
    out.WriteInt32(fMarkerId);
    out.WriteRect(fRect);
    out.WriteInt32(fNoteId);
    WriteReserved(out);
}
