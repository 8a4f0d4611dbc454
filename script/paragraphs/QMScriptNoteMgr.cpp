#include "QMScriptNoteMgr.h"

#include <algorithm>
#include <utility>

const QMScriptNote* QMScriptNoteMgr::FindNote(int32_t id) const {
    const auto found = std::ranges::find_if(fNotes, [id](const QMScriptNote& note) { return note.GetID() == id; });
    return found == fNotes.end() ? nullptr : &*found;
}

QMScriptNote* QMScriptNoteMgr::FindNote(int32_t id) {
    return const_cast<QMScriptNote*>(std::as_const(*this).FindNote(id));
}

void QMScriptNoteMgr::PutBackNote(const QMScriptNote& note) {
    RemoveNote(note.GetID());
    const auto at = std::ranges::find_if(fNotes, [&](const QMScriptNote& n) { return n.GetID() > note.GetID(); });
    fNotes.insert(at, note);
    fNextID = std::max(fNextID, note.GetID() + 1);
}

// A note's colour is a note colour or black already (QMScriptNote::SetColor).
int32_t QMScriptNoteMgr::AddNote(const QMScriptNote& note) {
    QMScriptNote added = note;
    added.SetID(fNextID++);
    if (!note.GetType().empty() && std::ranges::find(fTypes, note.GetType()) == fTypes.end())
        fTypes.push_back(note.GetType());
    fNotes.push_back(added);
    return added.GetID();
}

void QMScriptNoteMgr::RemoveNote(int32_t id) {
    std::erase_if(fNotes, [id](const QMScriptNote& note) { return note.GetID() == id; });
}
