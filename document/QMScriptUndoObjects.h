#pragma once

// The undo records of a script's edits that are not text edits: scene
// titles, summaries, colours and casts, and script notes (text-less
// properties, insertion, deletion). Each record keeps its own script and
// acts on that script's note manager and scene list only, whatever pane is
// active when it is undone.
//
// The editing code opens the action on the script's record undoable
// (QMScriptRecordUndoable) and hands the details through AddKeyStroke with
// the action id as the kind: scene records take a scene index in `first`
// (one call per scene), note records the note id in `first` and, for an
// insertion or deletion, the anchor position in `second`. Undo lets a new
// record of the same class take the current state first, restores, posts,
// and answers that record for Redo.

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QMCastEntryList.h"
#include "QMColor.h"
#include "QMScriptNote.h"
#include "QMUndoObject.h"
#include "QMUndoable.h"

class QMScript;
class QMScriptNoteMgr;

// Undo action ids of the script's own records.
namespace QMScriptUndoIDs {
inline constexpr int32_t kSceneTitle = 1013;
inline constexpr int32_t kSceneSummary = 1014;
inline constexpr int32_t kSceneColor = 1015;
inline constexpr int32_t kSceneCastList = 1016;
inline constexpr int32_t kNoteName = 1019;
inline constexpr int32_t kNoteColor = 1020;
inline constexpr int32_t kNoteType = 1021;
inline constexpr int32_t kNoteDelete = 1022;
inline constexpr int32_t kNoteInsert = 1023;
inline constexpr int32_t kArcBeat = 1024;
}  // namespace QMScriptUndoIDs

class QMScriptUndo : public QMUndoObject {
public:
    QMScriptUndo(int32_t actionID, QMScript& script) : fActionID(actionID), fScript(script) {}
    int32_t GetActionID() const { return fActionID; }
    QMScript& GetScript() const { return fScript; }

protected:
    QMScriptNoteMgr& GetNoteMgr() const;
    void Post(std::string_view name) const;

private:
    int32_t fActionID;
    QMScript& fScript;
};

// A record of scene properties: the indices of the scenes it covers.
class QMScenePropertyUndoObject : public QMScriptUndo {
public:
    using QMScriptUndo::QMScriptUndo;
    void AddKeyStroke(int32_t kind, const QMUndoStepValues& values) override;
    // Nothing to take back when no scene was recorded.
    bool IsEmpty() const override { return fScenes.empty(); }
    std::unique_ptr<QMUndoObject> Undo() override;

protected:
    // The property of the scene at the index, read into this record.
    virtual void Take(int32_t sceneIndex) = 0;
    // Puts the recorded value of the i-th recorded scene back.
    virtual void Restore(size_t i, int32_t sceneIndex) = 0;
    virtual std::unique_ptr<QMScenePropertyUndoObject> MakeInverse() const = 0;
    const std::vector<int32_t>& Scenes() const { return fScenes; }

private:
    std::vector<int32_t> fScenes;
};

// Title, summary: one text per recorded scene.
class QMSceneTextUndoObject : public QMScenePropertyUndoObject {
public:
    QMSceneTextUndoObject(int32_t actionID, QMScript& script);
    std::string GetName() const override;

protected:
    void Take(int32_t sceneIndex) override;
    void Restore(size_t i, int32_t sceneIndex) override;
    std::unique_ptr<QMScenePropertyUndoObject> MakeInverse() const override;

private:
    std::vector<std::string> fTexts;
};

class QMSceneColorUndoObject : public QMScenePropertyUndoObject {
public:
    QMSceneColorUndoObject(QMScript& script) : QMScenePropertyUndoObject(QMScriptUndoIDs::kSceneColor, script) {}
    std::string GetName() const override;

protected:
    void Take(int32_t sceneIndex) override;
    void Restore(size_t i, int32_t sceneIndex) override;
    std::unique_ptr<QMScenePropertyUndoObject> MakeInverse() const override;

private:
    std::vector<int32_t> fColors;
};

class QMSceneCastListUndoObject : public QMScenePropertyUndoObject {
public:
    QMSceneCastListUndoObject(QMScript& script)
        : QMScenePropertyUndoObject(QMScriptUndoIDs::kSceneCastList, script) {}
    std::string GetName() const override;

protected:
    QMSceneCastListUndoObject(int32_t actionID, QMScript& script) : QMScenePropertyUndoObject(actionID, script) {}
    void Take(int32_t sceneIndex) override;
    void Restore(size_t i, int32_t sceneIndex) override;
    std::unique_ptr<QMScenePropertyUndoObject> MakeInverse() const override;

private:
    std::vector<QMCastEntryList> fCasts;
};

// The arc beats of a scene. They live in the scene's cast entries (a beat
// for a character not yet listed adds its entry), so the record keeps the
// scene's stored cast list and puts it back whole.
class QMArcBeatUndoObject : public QMSceneCastListUndoObject {
public:
    explicit QMArcBeatUndoObject(QMScript& script) : QMSceneCastListUndoObject(QMScriptUndoIDs::kArcBeat, script) {}
    std::string GetName() const override;

protected:
    std::unique_ptr<QMScenePropertyUndoObject> MakeInverse() const override;
};

// Name, colour or type of one note, with its modification time stamp.
class QMScriptNotePropertiesUndoObject : public QMScriptUndo {
public:
    using QMScriptUndo::QMScriptUndo;
    void AddKeyStroke(int32_t kind, const QMUndoStepValues& values) override;
    bool IsEmpty() const override { return !fNote; }
    std::unique_ptr<QMUndoObject> Undo() override;
    std::string GetName() const override;

private:
    std::optional<QMScriptNote> fNote;  // the note as it was
};

// A note that goes, or comes back whole: a deleted note returns on undo
// under its id and anchor and goes again on redo. `removes` says which way
// this record goes.
class QMScriptNoteUndoObject : public QMScriptUndo {
public:
    QMScriptNoteUndoObject(int32_t actionID, QMScript& script, bool removes)
        : QMScriptUndo(actionID, script), fRemoves(removes) {}
    void AddKeyStroke(int32_t kind, const QMUndoStepValues& values) override;
    bool IsEmpty() const override { return fID < 0; }
    std::unique_ptr<QMUndoObject> Undo() override;
    std::string GetName() const override;

protected:
    // A record of the same kind that goes the other way.
    virtual std::unique_ptr<QMScriptNoteUndoObject> MakeInverse() const;
    bool Removes() const { return fRemoves; }

private:
    bool fRemoves;
    int32_t fID = -1;
    std::optional<QMScriptNote> fNote;  // the removed note, for putting back
};

// A new note: undoing removes it, redoing puts it back under its id and
// anchor.
class QMScriptNoteInsertUndoObject : public QMScriptNoteUndoObject {
public:
    using QMScriptNoteUndoObject::QMScriptNoteUndoObject;
    std::string GetName() const override;

protected:
    std::unique_ptr<QMScriptNoteUndoObject> MakeInverse() const override;
};

// Lists the note on the run of the paragraph that starts at the anchor
// (made when needed), as a file's anchored notes are; nothing for an
// unanchored note. Detaching takes it off that run again.
void QMAttachScriptNote(QMScript& script, int32_t id, int32_t anchor);
void QMDetachScriptNote(QMScript& script, int32_t id, int32_t anchor);

// The script's factory of these records by action id (null for the ids of
// text edits).
std::unique_ptr<QMUndoObject> QMCreateScriptUndoObject(int32_t actionID, QMScript& script);

// What a script's property edits open their undo actions on: the undo
// manager of the script text, and the records above.
class QMScriptRecordUndoable : public QMUndoable {
public:
    explicit QMScriptRecordUndoable(QMScript& script) : fScript(script) {}
    QMUndoMgr* GetUndoMgr() const override;
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t actionID) override;

private:
    QMScript& fScript;
};
