/*
 * Reads and writes a character's record; both directions must keep the same field order.
 */
#include "QMCharacter.h"

#include "QMIStream.h"
#include "QMOStream.h"

void QMCharacter::Read(QMIStream& in) {
    QMNameObject::Read(in);
    in.ReadString(fActor);
}

void QMCharacter::Write(QMOStream& out) const {
    QMNameObject::Write(out);
    out.WriteString(fActor);
}
