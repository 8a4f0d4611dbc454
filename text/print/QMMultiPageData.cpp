/*
 * Reads and writes the page data as one record without keys, so both methods must name the same
 * fields in the same order.
 */
#include "QMMultiPageData.h"

#include "QMIStream.h"
#include "QMOStream.h"

void QMMultiPageData::Read(QMIStream& in) {
    in.ReadBool(pageView).ReadObject(headerMgr);
    in.ReadInt32(topMargin).ReadInt32(bottomMargin).ReadInt32(headerOffset).ReadInt32(footerOffset);
}

void QMMultiPageData::Write(QMOStream& out) const {
    out.WriteBool(pageView).WriteObject(headerMgr);
    out.WriteInt32(topMargin).WriteInt32(bottomMargin).WriteInt32(headerOffset).WriteInt32(footerOffset);
}
