#pragma once

// The script's note manager, as far as the script's data record carries
// it: the note markers, the current marker and whether notes are hidden.
// It also holds the notes themselves and the note types (definitions)
// that document files carry, in memory only.
// Anchored notes are numbered in text order (QMScript::RenumberNotes, at
// idle time after a change). FIXME: the markers' record as the
// definitions come with the script-note window; until then the markers'
// record is kept as read.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QMIStream.h"
#include "QMKeptRecord.h"
#include "QMNoteMarker.h"
#include "QMOStream.h"
#include "QMSPParagraphDataMgr.h"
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
    // Null when no note has the ID (-1 included).
    const QMScriptNote* FindNote(int32_t id) const;
    QMScriptNote* FindNote(int32_t id);
    // Takes a copy of the note under a new ID (answered): a colour other
    // than a note colour is black, and its type joins the type list.
    int32_t AddNote(const QMScriptNote& note);
    // What note commands change; each answers false, changing nothing,
    // for an unknown ID, and SetNoteColor also for a colour outside the
    // palette.
    bool RemoveNote(int32_t id);
    bool RenameNote(int32_t id, const std::string& name);
    bool SetNoteColor(int32_t id, const QMColor& color);
    // Puts a removed note back under its own ID, in ID order (undo of a
    // removal); an ID already taken replaces that note.
    void PutBackNote(const QMScriptNote& note);
    const std::vector<std::string>& GetNoteTypes() const { return fTypes; }
    // All notes at once, for undo: the notes as an edit found them come
    // back with the paragraph runs that anchor them.
    const std::vector<QMScriptNote>& GetNotes() const { return fNotes; }
    void SetNotes(std::vector<QMScriptNote> notes) {
        fNotes = std::move(notes);
        fChanged = true;
    }

    // Replaces every whole-word occurrence of `find` (ignoring case) by
    // `replace` in the notes' names, types and bodies. Only notes holding
    // the word change (and take a new modified time); a body keeps the
    // styles of the text around each replaced word. Answers how many
    // notes changed.
    int32_t ReplaceInNotes(const std::string& find, const std::string& replace);

    // Numbering. A change of the text or of the anchors marks the numbers
    // stale; the script renumbers at idle time.
    void MarkChanged() { fChanged = true; }
    bool NeedsRenumbering() const { return fChanged; }
    // The anchored notes get 1, 2, 3 ... in text order (within one
    // paragraph in ID order), with the page and scene texts of their
    // paragraph's start; every other note is unnumbered. Nothing without
    // paragraph runs.
    void Renumber(QMSPParagraphDataMgr& runs, const std::function<std::string(int32_t)>& pageText,
                  const std::function<std::string(int32_t)>& sceneText);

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
    bool fChanged = true;

};
