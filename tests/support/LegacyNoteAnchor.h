#pragma once

// A note anchor laid out field by field as older documents stored it
// inside the text (kind 1): kind and value, the note's text, the flag,
// the marker ID, the window frame, the note id and 44 zero bytes.

#include <array>
#include <cstdint>
#include <string>

#include "QMEmbeddedRef.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"

class LegacyNoteAnchor : public QMEmbeddedRef {
public:
    LegacyNoteAnchor(const std::string& text, int32_t markerID)
        : QMEmbeddedRef(QMEmbeddedRefKind::kScriptNote, 0, 0), fMarkerID(markerID) {
        fText.InsertTextRaw(text, QMRangeSpec::QMRangeSpecAtOffset(0));
    }
    void Write(QMOStream& out) const override {
        QMEmbeddedRef::Write(out);
        out.WriteObject(fText);
        out.WriteInt32(0);
        out.WriteInt32(fMarkerID);
        out.WriteRect(QMRect(10, 20, 300, 200));
        out.WriteInt32(7);
        const std::array<char, kQMEmbedReservedBytes> zeros{};
        out.WriteBytes(zeros.data(), static_cast<int32_t>(zeros.size()));
    }

private:
    mutable QMTxText fText{nullptr, nullptr};
    int32_t fMarkerID;
};
