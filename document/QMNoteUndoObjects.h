#pragma once

// The undo records of a script note's body and anchor, and the edits that
// make them: each edit is one named undo step on the note's own script,
// whatever pane is active when it is undone.
//
// A body record keeps the whole body with its styles, so undo gives back
// the text exactly as it was (not only its characters). An anchor record
// keeps where the note was anchored (a paragraph start, or -1 for a free
// note) and puts it back there: a note moved from one paragraph to
// another returns to the first, a freed note is anchored again and an
// anchored one freed. Both put the note's modification time back too.

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "QMScriptUndoObjects.h"

class QMTxText;

namespace QMNoteUndoIDs {
inline constexpr int32_t kNoteBody = 1018;
inline constexpr int32_t kNoteAnchor = 1026;
}  // namespace QMNoteUndoIDs

class QMScriptNoteBodyUndoObject : public QMScriptUndo {
public:
    explicit QMScriptNoteBodyUndoObject(QMScript& script);
    ~QMScriptNoteBodyUndoObject() override;
    // For kNoteBody with the note id in `first`: the body and the time.
    void AddKeyStroke(int32_t kind, const QMUndoStepValues& values) override;
    bool IsEmpty() const override { return fID < 0; }
    std::unique_ptr<QMUndoObject> Undo() override;
    std::string GetName() const override;

private:
    int32_t fID = -1;
    std::unique_ptr<QMTxText> fBody;
    boost::posix_time::ptime fModified;
};

class QMScriptNoteAnchorUndoObject : public QMScriptUndo {
public:
    explicit QMScriptNoteAnchorUndoObject(QMScript& script)
        : QMScriptUndo(QMNoteUndoIDs::kNoteAnchor, script) {}
    // For kNoteAnchor with the note id in `first`: the paragraph that
    // lists the note now (-1 when none) and the time.
    void AddKeyStroke(int32_t kind, const QMUndoStepValues& values) override;
    bool IsEmpty() const override { return fID < 0; }
    std::unique_ptr<QMUndoObject> Undo() override;
    std::string GetName() const override;

private:
    int32_t fID = -1;
    int32_t fParagraph = -1;
    boost::posix_time::ptime fModified;
};

// The records above by action id; null for any other id.
std::unique_ptr<QMUndoObject> QMCreateNoteUndoObject(int32_t actionID, QMScript& script);

// The note's body becomes a copy of `body` (styles included) as one undo
// step; false, changing nothing, for an unknown id.
bool QMEditScriptNoteBody(QMScript& script, int32_t id, const QMTxText& body);
// The note's name, colour or type, each as one undo step (the records of
// QMScriptUndoObjects); false, changing nothing, for an unknown id, for
// the value the note has already, or for a colour outside the palette.
bool QMRenameScriptNote(QMScript& script, int32_t id, const std::string& name);
bool QMSetScriptNoteColor(QMScript& script, int32_t id, const QMColor& color);
bool QMSetScriptNoteType(QMScript& script, int32_t id, const std::string& type);
// The note is anchored to the paragraph that holds `offset`, or freed for
// -1, as one undo step; false, changing nothing, for an unknown id or
// when the note is already where it would go.
bool QMMoveScriptNote(QMScript& script, int32_t id, int32_t offset);
