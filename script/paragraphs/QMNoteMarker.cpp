/*
 * Streams note markers, builds their list caption and supplies the starting set. Read and Write
 * must name the fields in the same order, since the record carries no tags.
 */
#include "QMNoteMarker.h"

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"

QMNoteMarker::QMNoteMarker(const std::string& name, char marker, int32_t id)
    : QMNameObject(name), marker(marker), fID(id) {}

void QMNoteMarker::Read(QMIStream& in) {
    QMNameObject::Read(in);
    int32_t character = static_cast<uint8_t>(marker);
    in.ReadInt32(character);
    marker = static_cast<char>(character);
    in.ReadInt32(fID);
    ReadColor(in, fColor);
}

void QMNoteMarker::Write(QMOStream& out) const {
    QMNameObject::Write(out);
    // Going through the unsigned byte keeps characters above 127 positive: byte 0xE9 is written as
    // 233, not -23, and Read's cast turns it back into the same byte.
    out.WriteInt32(static_cast<uint8_t>(marker));
    out.WriteInt32(fID);
    WriteColor(out, fColor);
}

std::string QMNoteMarker::GetDisplayName() const {
    std::string shown = "[";
    if (marker != 0) shown += marker;
    return shown + "] - " + GetName();
}

std::vector<QMNoteMarker> QMDefaultNoteMarkers() {
    const auto name = [](int32_t index) {
        return QMStringResourceID{QMStringKeys::kQuillmateTable, index}.GetResourceString();
    };
    return {QMNoteMarker(name(84), '!', 1), QMNoteMarker(name(259), '?', 2), QMNoteMarker(name(260), '*', 3)};
}

void QMNoteMarkerVisitor::Visit(QMStreamObject* object) {
    auto* marker = dynamic_cast<QMNoteMarker*>(object);
    // Objects that are not note markers are passed over silently.
    if (!marker || !fNameVisitor) return;
    fNameVisitor->Visit(marker);
}
