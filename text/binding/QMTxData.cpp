/*
 * Stores a text's display settings as a bare sequence of values without keys, so Read and Write
 * must name the same fields in the same order; a field added to one shifts everything after it.
 */
#include "QMTxData.h"

#include "QMIStream.h"
#include "QMOStream.h"

QMTxData::QMTxData() : textColor(QMColor::WindowTextColor()), overrideTextColor(QMColor::ButtonShadowColor()) {}

void QMTxData::Read(QMIStream& in) {
    ReadColor(in, textColor);
    ReadColor(in, overrideTextColor);
    in.ReadBool(windowFlag);
    in.ReadBool(marginFlag);
    in.ReadInt32(lineHeightAdjustment);
    in.ReadObject(spellingData);
    in.ReadBool(fitToWindow);
}

void QMTxData::Write(QMOStream& out) const {
    WriteColor(out, textColor);
    WriteColor(out, overrideTextColor);
    out.WriteBool(windowFlag);
    out.WriteBool(marginFlag);
    out.WriteInt32(lineHeightAdjustment);
    out.WriteObject(spellingData);
    out.WriteBool(fitToWindow);
}
