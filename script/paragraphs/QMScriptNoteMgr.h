#pragma once

// The script's note manager, as far as the script's data record carries
// it: the note markers, the current marker and whether notes are hidden.
// FIXME: the notes, their anchoring and numbering, and the markers' own
// class come with the script notes; until then the markers' record is
// kept as read.

#include <cstdint>

#include "QMIStream.h"
#include "QMKeptRecord.h"
#include "QMOStream.h"
#include "QMStreamObject.h"

class QMScriptNoteMgr : public QMStreamObject {
public:
    // The markers as a counted vector record, the current marker, the
    // notes-hidden flag.
    void Read(QMIStream& in) override {
        in.ReadObject(fMarkers);
        in.ReadInt32(fCurrentMarker);
        in.ReadBool(fNotesHidden);
    }
    void Write(QMOStream& out) const override {
        out.WriteObject(fMarkers);
        out.WriteInt32(fCurrentMarker);
        out.WriteBool(fNotesHidden);
    }

    bool AreNotesHidden() const { return fNotesHidden; }
    void SetNotesHidden(bool hidden) { fNotesHidden = hidden; }
    int32_t GetCurrentMarker() const { return fCurrentMarker; }
    // Omitted-scene markers are neither drawn nor measured while hidden
    // (around printing); not stored.
    bool AreOmittedScenesHidden() const { return fOmittedScenesHidden; }
    void SetOmittedScenesHidden(bool hidden) { fOmittedScenesHidden = hidden; }

private:
    QMKeptRecord fMarkers = QMKeptRecord::EmptyVector();
    int32_t fCurrentMarker = 0;
    bool fNotesHidden = false;
    bool fOmittedScenesHidden = false;
};
