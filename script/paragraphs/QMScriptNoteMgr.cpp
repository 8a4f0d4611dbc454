#include "QMScriptNoteMgr.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "QMRangeSpec.h"
#include "QMTxText.h"

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c < 0; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The offsets of the whole-word occurrences of `find`, ignoring case, in
// text order and not overlapping.
std::vector<size_t> WordOccurrences(const std::string& text, const std::string& find) {
    std::vector<size_t> found;
    if (find.empty()) return found;
    for (size_t at = 0; at + find.size() <= text.size();) {
        const bool startsWord = at == 0 || !IsWordChar(text[at - 1]);
        const size_t end = at + find.size();
        const bool endsWord = end == text.size() || !IsWordChar(text[end]);
        if (startsWord && endsWord && SameIgnoringCase(std::string_view(text).substr(at, find.size()), find)) {
            found.push_back(at);
            at = end;
        } else {
            ++at;
        }
    }
    return found;
}

std::string Replaced(const std::string& text, const std::string& find, const std::string& replace) {
    std::string result = text;
    const std::vector<size_t> found = WordOccurrences(text, find);
    for (auto at = found.rbegin(); at != found.rend(); ++at) result.replace(*at, find.size(), replace);
    return result;
}

// Replaces in place, from the last occurrence back so earlier offsets
// stay right; each replacement takes the format of the word it replaces.
bool ReplaceInBody(QMTxText& body, const std::string& find, const std::string& replace) {
    const std::string plain = body.GetText(QMRangeSpec(0, body.GetTextLength()), QMCaseStyles::kIgnore,
                                           QMObjectMarks::kKeep);
    const std::vector<size_t> found = WordOccurrences(plain, find);
    for (auto at = found.rbegin(); at != found.rend(); ++at) {
        const auto start = static_cast<int32_t>(*at);
        body.InsertText(replace, QMRangeSpec(start, start + static_cast<int32_t>(find.size())), QMKeepFormat::kYes,
                        QMRedraw::kNo);
    }
    return !found.empty();
}

}  // namespace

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
    fChanged = true;
    return added.GetID();
}

bool QMScriptNoteMgr::RemoveNote(int32_t id) {
    if (id == -1 || std::erase_if(fNotes, [id](const QMScriptNote& note) { return note.GetID() == id; }) == 0)
        return false;
    fChanged = true;
    return true;
}

bool QMScriptNoteMgr::RenameNote(int32_t id, const std::string& name) {
    QMScriptNote* note = FindNote(id);
    if (!note) return false;
    note->SetName(name);
    return true;
}

bool QMScriptNoteMgr::SetNoteColor(int32_t id, const QMColor& color) {
    QMScriptNote* note = FindNote(id);
    if (!note || !IsNoteColor(color)) return false;
    note->SetColor(color);
    return true;
}

int32_t QMScriptNoteMgr::ReplaceInNotes(const std::string& find, const std::string& replace) {
    int32_t changed = 0;
    for (QMScriptNote& note : fNotes) {
        const std::string name = Replaced(note.GetName(), find, replace);
        const std::string type = Replaced(note.GetType(), find, replace);
        const bool bodyChanged = ReplaceInBody(note.GetText(), find, replace);
        if (name == note.GetName() && type == note.GetType() && !bodyChanged) continue;
        ++changed;
        if (bodyChanged) note.Touch();
        if (name != note.GetName()) note.SetName(name);
        if (type != note.GetType()) {
            const std::string old = note.GetType();
            note.SetType(type);
            if (std::ranges::none_of(fNotes, [&old](const QMScriptNote& n) { return n.GetType() == old; }))
                std::erase(fTypes, old);
            if (!type.empty() && std::ranges::find(fTypes, type) == fTypes.end()) fTypes.push_back(type);
        }
    }
    return changed;
}

void QMScriptNoteMgr::Renumber(QMSPParagraphDataMgr& runs, const std::function<std::string(int32_t)>& pageText,
                               const std::function<std::string(int32_t)>& sceneText) {
    if (runs.GetRunCount() == 0) return;
    for (QMScriptNote& note : fNotes) {
        note.SetNumber(-1);
        note.SetPageText("");
        note.SetSceneText("");
    }
    int32_t number = 1;
    for (int32_t i = 0; i < runs.GetRunCount(); ++i) {
        const QMSPParagraphRun* run = runs.GetRun(i);
        std::vector<int32_t> ids = run->GetNoteIds();
        std::ranges::sort(ids);
        for (int32_t id : ids) {
            QMScriptNote* note = FindNote(id);
            if (!note || note->IsNumbered()) continue;
            note->SetNumber(number++);
            note->SetAnchor(run->GetStart());
            note->SetPageText(pageText(run->GetStart()));
            note->SetSceneText(sceneText(run->GetStart()));
        }
    }
    fChanged = false;
}
