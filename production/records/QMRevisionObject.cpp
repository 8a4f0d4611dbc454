/*
 * Reads and writes one revision set and guards two of its values. A page colour is taken only from
 * the fixed list, and a new mark makes the measures cached for the old one stale until both have
 * been set again.
 */
#include "QMRevisionObject.h"

#include <algorithm>

#include "QMIStream.h"
#include "QMOStream.h"

void QMRevisionObject::Read(QMIStream& in) {
    QMNameObject::Read(in);
    ReadColor(in, fColor);
    in.ReadInt32(fID);
    in.ReadUInt32(fStyle);
    std::string mark = fMark;
    in.ReadString(mark);
    // Going through SetMark, not straight into the member, makes the cached measures stale along
    // with the mark they belong to.
    SetMark(mark);
}

void QMRevisionObject::Write(QMOStream& out) const {
    QMNameObject::Write(out);
    WriteColor(out, fColor);
    out.WriteInt32(fID);
    out.WriteUInt32(fStyle);
    out.WriteString(fMark);
}

void QMRevisionObject::SetMark(const std::string& mark) {
    fMark = mark;
    InvalidateMarkCache();
}

void QMRevisionObject::SetPageColor(const QMColor& color) {
    if (IsValidPageColor(color)) fPageColor = color;
}

bool QMRevisionObject::IsValidPageColor(const QMColor& color) {
    return std::ranges::find(kQMRevisionPageColors, color) != kQMRevisionPageColors.end();
}

void QMRevisionObject::SetMarkExtent(int32_t width, int32_t height) {
    fMarkExtent = {width, height};
    fExtentStale = false;
}

void QMRevisionObject::SetMarkMetrics(int32_t ascent, int32_t descent, int32_t leading) {
    fMarkMetrics = {ascent, descent, leading};
    fMetricsStale = false;
}

void QMRevisionObject::InvalidateMarkCache() {
    // Only the flags change; the old numbers can still be read, so callers check IsMarkCacheStale
    // first.
    fExtentStale = true;
    fMetricsStale = true;
}

QMRevisionObject QMRevisionObject::DefaultSet() {
    QMRevisionObject set;
    set.SetName("Red");
    set.SetColor(QMColor(65535, 0, 0));
    set.SetID(1);
    return set;
}
