#pragma once

// The script's note manager, as far as the script's data record carries
// it: the note markers, the current marker and whether notes are hidden.
// It also holds the notes themselves and the note types (definitions)
// that document files carry, in memory only.
// FIXME: numbering anchored notes, and the markers' record as the
// definitions, come with the script-note commands; until then the
// markers' record is kept as read.

#include <cstdint>
#include <string>
#include <vector>

#include "QMIStream.h"
#include "QMKeptRecord.h"
#include "QMNoteMarker.h"
#include "QMOStream.h"
#include "QMScriptNote.h"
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

    // The notes in ID order.
    int32_t GetNoteCount() const { return static_cast<int32_t>(fNotes.size()); }
    const QMScriptNote& GetNoteAt(int32_t index) const { return fNotes.at(static_cast<size_t>(index)); }
    // Null when no note has the ID.
    const QMScriptNote* FindNote(int32_t id) const;
    // Takes a copy of the note under a new ID (answered): a colour other
    // than a note colour is black, and its type joins the type list.
    int32_t AddNote(const QMScriptNote& note);
    void RemoveNote(int32_t id);
    const std::vector<std::string>& GetNoteTypes() const { return fTypes; }
    // All notes at once, for undo: the notes as an edit found them come
    // back with the paragraph runs that anchor them.
    const std::vector<QMScriptNote>& GetNotes() const { return fNotes; }
    void SetNotes(std::vector<QMScriptNote> notes) { fNotes = std::move(notes); }

    // The note types, and the index of the active one.
    std::vector<QMNoteMarker>& GetDefinitions() { return fDefinitions; }
    int32_t GetActiveDefinition() const { return fActiveDefinition; }
    void SetActiveDefinition(int32_t index) { fActiveDefinition = index; }

private:
    std::vector<QMScriptNote> fNotes;
    std::vector<std::string> fTypes;
    std::vector<QMNoteMarker> fDefinitions{QMNoteMarker()};
    int32_t fActiveDefinition = 0;
    int32_t fNextID = 1;
    QMKeptRecord fMarkers = QMKeptRecord::EmptyVector();
    int32_t fCurrentMarker = 0;
    bool fNotesHidden = false;
    bool fOmittedScenesHidden = false;
};
