/*
 * Reads and writes the same single boolean, so a record survives a round trip.
 */
#include "QMDocumentSecurity.h"

#include "QMIStream.h"
#include "QMOStream.h"

void QMDocumentSecurity::Read(QMIStream& in) { in.ReadBool(fReadOnly); }

void QMDocumentSecurity::Write(QMOStream& out) const { out.WriteBool(fReadOnly); }
