#pragma once

// The script's note manager, as far as the script's data record carries
// it: the note markers, the current marker and whether notes are hidden.
// It also holds the notes themselves and the note types (definitions)
// that document files carry, in memory only.
// Anchored notes are numbered in text order (QMScript::RenumberNotes, at
// idle time after a change, and after "Undo Occurred", "Script Changed",
// "Active Document Was Marked Dirty" or "Active Document Changed" from any
// sender). The first renumbering after the active document changes tells
// the windows that every note may differ ("All Script Note Data Updated");
// later ones stay quiet.
//
// Record: the note markers (the note types' definitions) as a counted
// vector of marker records, the index of the current one (int32), the
// notes-hidden flag.

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QMIStream.h"
#include "QMNoteMarker.h"
#include "QMOStream.h"
#include "QMObserver.h"
#include "QMSPParagraphDataMgr.h"
#include "QMScriptNote.h"
#include "QMStreamObject.h"

class QMSPText;

class QMScriptNoteMgr : public QMStreamObject, public QMObserver {
public:
    // Listens for the notifications that make the numbers stale (when the
    // program has a notification centre). A copy listens on its own.
    QMScriptNoteMgr();
    QMScriptNoteMgr(const QMScriptNoteMgr& other);
    QMScriptNoteMgr& operator=(const QMScriptNoteMgr& other) = default;
    ~QMScriptNoteMgr() override;

    void Notify(const QMNotification& notification) override;

    // The markers replace the definitions (an empty list, as earlier
    // versions stored, leaves them); an index outside them is repaired
    // when it is next asked for (GetCurrentMarkerIndex).
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    bool AreNotesHidden() const { return fNotesHidden; }
    void SetNotesHidden(bool hidden) { fNotesHidden = hidden; }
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
    // A note pasted with script text: a copy of the source under a new ID
    // (answered), its body with its styles, a colour other than a note
    // colour left black, created and modified at `created`, anchored to the
    // paragraph that starts at `paragraphStart` (a run is made there when
    // the paragraph has none). Numbered at the next renumbering.
    int32_t PasteNote(const QMScriptNote& source, const boost::posix_time::ptime& created,
                      QMSPParagraphDataMgr& runs, int32_t paragraphStart);
    // Turns the note anchors that older documents kept inside the text
    // (embeds of kind 1) into notes anchored to their paragraphs, in text
    // order: each anchor's text becomes the note's body and the name of
    // the marker with its marker ID the note's type; the anchor's two
    // characters go. The selection comes back where it was, moved back by
    // the characters removed before it. Answers how many were converted.
    int32_t ConvertLegacyAnchors(QMSPText& script);
    // The start of the first paragraph (in text order) whose run lists the
    // note, or -1.
    int32_t FindParagraphOfNote(QMSPParagraphDataMgr& runs, int32_t id) const;
    // Takes the note off every paragraph that lists it and, for a
    // paragraph start of 0 or more, lists it on that paragraph's run (made
    // when needed). False, changing nothing, for an unknown ID.
    bool PlaceNote(QMSPParagraphDataMgr& runs, int32_t id, int32_t paragraphStart);
    // Puts a removed note back under its own ID, in ID order (undo of a
    // removal); an ID already taken replaces that note.
    void PutBackNote(const QMScriptNote& note);
    const std::vector<std::string>& GetNoteTypes() const { return fTypes; }
    // Appends the type unless it is empty or listed already; answers
    // whether it was added.
    bool AddNoteType(const std::string& type);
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
    // The first renumbering since the active document changed (or since
    // this manager was made) posts "All Script Note Data Updated" from
    // `sender`.
    void Renumber(QMSPParagraphDataMgr& runs, const std::function<std::string(int32_t)>& pageText,
                  const std::function<std::string(int32_t)>& sceneText, const void* sender = nullptr);

    // The note types, and the index of the active one.
    std::vector<QMNoteMarker>& GetDefinitions() { return fDefinitions; }
    int32_t GetActiveDefinition() const { return fActiveDefinition; }
    // An index outside the definitions is refused.
    void SetActiveDefinition(int32_t index);
    // The active definition's index, repaired first: an index outside the
    // definitions becomes 0, and without definitions the default one
    // ("!", ID 1, named from the program's string list) is made.
    int32_t GetCurrentMarkerIndex();
    // The definition with the ID, or null.
    const QMNoteMarker* FindMarkerById(int32_t id) const;

private:
    std::vector<QMScriptNote> fNotes;
    std::vector<std::string> fTypes;
    std::vector<QMNoteMarker> fDefinitions;
    int32_t fActiveDefinition = 0;
    int32_t fNextID = 1;
    bool fNotesHidden = false;
    bool fOmittedScenesHidden = false;
    bool fChanged = true;
    bool fAnnounced = false;

};
