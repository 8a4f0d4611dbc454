/*
 * Forwards the document's uninterpreted elements to the user data reader and writer, which do the
 * work.
 */
#include "QMXMLUserDataSection.h"

#include "QMDocument.h"
#include "QMXMLUserDataNode.h"

void QMXMLUserDataSection::Read(QMXMLCursor& cursor) { QMXMLUserDataNodeReader::ReadDocumentData(cursor, fDocument); }

void QMXMLUserDataSection::Write(QMXMLCursor& cursor) {
    QMXMLUserDataNodeWriter().Write(cursor, *fDocument.GetUserData());
}
