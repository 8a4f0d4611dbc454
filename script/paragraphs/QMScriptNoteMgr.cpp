/*
 * Keeps the script's notes, their type names and the marker definitions, and ties notes to
 * paragraphs through the note IDs listed in the paragraph runs. AddNote hands out the ID, so
 * pasting adds the note first and lists it on a run afterwards. Adding, removing or placing a
 * note, like the observed notifications, sets a stale flag; Renumber walks the runs, writes
 * numbers and page and scene texts into the notes, and clears it. Only the definitions, the active
 * index and the hidden flag are streamed.
 */
#include "QMScriptNoteMgr.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMStreamObjectVector.h"
#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"
#include "QMTxText.h"

namespace {

// What makes the numbers stale; the last one also calls for a new
// announcement.
constexpr std::string_view kStaleningNames[] = {QMNotificationNames::kUndoOccurred, QMNotificationNames::kScriptChanged,
                                                QMNotificationNames::kActiveDocumentMarkedDirty,
                                                QMNotificationNames::kActiveDocumentChanged};
constexpr int32_t kDefaultMarkerName = 84;

void Listen(QMObserver* observer) {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        for (std::string_view name : kStaleningNames) center->AddObserver(observer, name, nullptr);
}

// An apostrophe belongs to the word, so "Ann" is not found in "Ann's". Bytes that are negative as
// char count as well, so a non-ASCII letter does not end a word.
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
    // The sum is compared, not a difference of the sizes, which would wrap around for a text
    // shorter than `find`. Searching "Ann, Joann, ANN" for "ann" gives 0 and 12: the match at 7
    // follows an "o" and is passed over.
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
    // Working from the back keeps the earlier offsets valid when `replace` is longer or shorter
    // than `find`.
    for (auto at = found.rbegin(); at != found.rend(); ++at) result.replace(*at, find.size(), replace);
    return result;
}

// Replaces in place, from the last occurrence back so earlier offsets
// stay right; each replacement takes the format of the word it replaces.
bool ReplaceInBody(QMTxText& body, const std::string& find, const std::string& replace) {
    // The offsets found in this string are used as body offsets below, so the marks of embedded
    // objects must stay in it.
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

QMScriptNoteMgr::QMScriptNoteMgr() { Listen(this); }

// The observer base is default-constructed and the copy registers itself, rather than taking over
// the other's registrations. A new field has to be added to this list by hand, or copies lose its
// value.
QMScriptNoteMgr::QMScriptNoteMgr(const QMScriptNoteMgr& other)
    : QMStreamObject(other),
      QMObserver(),
      fNotes(other.fNotes),
      fTypes(other.fTypes),
      fDefinitions(other.fDefinitions),
      fActiveDefinition(other.fActiveDefinition),
      fNextID(other.fNextID),
      fNotesHidden(other.fNotesHidden),
      fOmittedScenesHidden(other.fOmittedScenesHidden),
      fChanged(other.fChanged),
      fAnnounced(other.fAnnounced) {
    Listen(this);
}

// The observer's own destructor takes it off every notification centre.
QMScriptNoteMgr::~QMScriptNoteMgr() = default;

void QMScriptNoteMgr::Read(QMIStream& in) {
    // Everything is read into locals before a field changes, so a read that throws leaves the
    // manager as it was. The stored index counts only together with its markers, while the hidden
    // flag is taken either way.
    std::vector<QMNoteMarker> markers;
    QMStreamObjectVector<QMNoteMarker> record(markers);
    in.ReadObject(record);
    int32_t current = 0;
    in.ReadInt32(current);
    bool hidden = false;
    in.ReadBool(hidden);
    // Earlier versions stored no markers at all, whatever the script had:
    // an empty list leaves the definitions the script starts with (a
    // script is never left without one: the current marker makes one).
    if (!markers.empty()) {
        fDefinitions = std::move(markers);
        fActiveDefinition = current;
    }
    fNotesHidden = hidden;
}

void QMScriptNoteMgr::Write(QMOStream& out) const {
    out.WriteObject(QMStreamObjectVector<QMNoteMarker>(fDefinitions));
    out.WriteInt32(fActiveDefinition);
    out.WriteBool(fNotesHidden);
}

void QMScriptNoteMgr::Notify(const QMNotification& notification) {
    // Each observed name makes the numbers stale; only a change of the active document also makes
    // the next Renumber post its message again.
    fChanged = true;
    if (notification.GetName() == QMNotificationNames::kActiveDocumentChanged) fAnnounced = false;
}

void QMScriptNoteMgr::SetActiveDefinition(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(fDefinitions.size())) fActiveDefinition = index;
}

// With three definitions and an active index of 7 the answer is 0. An empty list fails the first
// test for every index, so the result can be used to index the definitions at once.
int32_t QMScriptNoteMgr::GetCurrentMarkerIndex() {
    if (fActiveDefinition >= 0 && fActiveDefinition < static_cast<int32_t>(fDefinitions.size()))
        return fActiveDefinition;
    if (fDefinitions.empty())
        fDefinitions.emplace_back(
            QMStringResourceID{QMStringKeys::kQuillmateTable, kDefaultMarkerName}.GetResourceString(), '!', 1);
    fActiveDefinition = 0;
    return fActiveDefinition;
}

// The pointer leads into fDefinitions and holds only until that vector changes.
const QMNoteMarker* QMScriptNoteMgr::FindMarkerById(int32_t id) const {
    const auto found = std::ranges::find_if(fDefinitions, [id](const QMNoteMarker& m) { return m.GetID() == id; });
    return found == fDefinitions.end() ? nullptr : &*found;
}

int32_t QMScriptNoteMgr::PasteNote(const QMScriptNote& source, const boost::posix_time::ptime& created,
                                   QMSPParagraphDataMgr& runs, int32_t paragraphStart) {
    // The fields are copied one by one so that the source's ID, number and anchor stay behind.
    QMScriptNote note;
    note.SetText(source.GetText());
    note.SetColor(source.GetColor());
    note.SetName(source.GetName());
    note.SetType(source.GetType());
    note.SetCreated(created);
    note.SetModified(created);
    note.SetAnchor(paragraphStart);
    if (!runs.FindRun(paragraphStart)) runs.SetRunData(QMSPParagraphRun(), paragraphStart);
    // The ID exists only once AddNote has run, so the run can list the note only after it.
    const int32_t id = AddNote(note);
    if (QMSPParagraphRun* run = runs.FindRun(paragraphStart)) run->AddNoteId(id);
    return id;
}

// The answer comes from the runs, not from the anchor stored in the note. A note that no run lists
// gives -1, just like an unknown ID.
int32_t QMScriptNoteMgr::FindParagraphOfNote(QMSPParagraphDataMgr& runs, int32_t id) const {
    if (!FindNote(id)) return -1;
    for (int32_t i = 0; i < runs.GetRunCount(); ++i) {
        const QMSPParagraphRun* run = runs.GetRun(i);
        if (std::ranges::find(run->GetNoteIds(), id) != run->GetNoteIds().end()) return run->GetStart();
    }
    return -1;
}

bool QMScriptNoteMgr::PlaceNote(QMSPParagraphDataMgr& runs, int32_t id, int32_t paragraphStart) {
    QMScriptNote* note = FindNote(id);
    if (!note) return false;
    // Taking the ID off every run first keeps a moved note from being listed twice. The anchor and
    // number are cleared too, so a negative paragraph start leaves the note unanchored.
    for (int32_t i = 0; i < runs.GetRunCount(); ++i) runs.GetRun(i)->RemoveNoteId(id);
    note->SetAnchor(QMScriptNote::kNoAnchor);
    note->SetNumber(-1);
    if (paragraphStart >= 0) {
        if (!runs.FindRun(paragraphStart)) runs.SetRunData(QMSPParagraphRun(), paragraphStart);
        if (QMSPParagraphRun* run = runs.FindRun(paragraphStart)) {
            run->AddNoteId(id);
            note->SetAnchor(paragraphStart);
        }
    }
    fChanged = true;
    return true;
}

const QMScriptNote* QMScriptNoteMgr::FindNote(int32_t id) const {
    const auto found = std::ranges::find_if(fNotes, [id](const QMScriptNote& note) { return note.GetID() == id; });
    return found == fNotes.end() ? nullptr : &*found;
}

QMScriptNote* QMScriptNoteMgr::FindNote(int32_t id) {
    // as_const selects the const overload; without it this method would call itself forever.
    // Casting the const away is allowed because the object is not const here.
    return const_cast<QMScriptNote*>(std::as_const(*this).FindNote(id));
}

void QMScriptNoteMgr::PutBackNote(const QMScriptNote& note) {
    // A note already holding the ID goes first, so IDs stay unique. Putting 3 back among 1, 2 and
    // 5 inserts it before 5, and fNextID becomes at least 4.
    RemoveNote(note.GetID());
    const auto at = std::ranges::find_if(fNotes, [&](const QMScriptNote& n) { return n.GetID() > note.GetID(); });
    fNotes.insert(at, note);
    fNextID = std::max(fNextID, note.GetID() + 1);
}

// A note's colour is a note colour or black already (QMScriptNote::SetColor).
int32_t QMScriptNoteMgr::AddNote(const QMScriptNote& note) {
    QMScriptNote added = note;
    // The copy's own ID is overwritten. New IDs rise, so appending keeps the notes in ID order.
    added.SetID(fNextID++);
    AddNoteType(note.GetType());
    fNotes.push_back(added);
    fChanged = true;
    return added.GetID();
}

bool QMScriptNoteMgr::AddNoteType(const std::string& type) {
    if (type.empty() || std::ranges::find(fTypes, type) != fTypes.end()) return false;
    fTypes.push_back(type);
    return true;
}

bool QMScriptNoteMgr::RemoveNote(int32_t id) {
    // The ID is not taken off the paragraph runs here; Renumber skips listed IDs that have no
    // note.
    if (id == -1 || std::erase_if(fNotes, [id](const QMScriptNote& note) { return note.GetID() == id; }) == 0)
        return false;
    fChanged = true;
    return true;
}

bool QMScriptNoteMgr::RenameNote(int32_t id, const std::string& name) {
    QMScriptNote* note = FindNote(id);
    if (!note) return false;
    // A name plays no part in numbering, so the numbers are not marked stale.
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
        // This edits the body at once, whereas the new name and type are only computed here and
        // set below if they differ.
        const bool bodyChanged = ReplaceInBody(note.GetText(), find, replace);
        if (name == note.GetName() && type == note.GetType() && !bodyChanged) continue;
        ++changed;
        // The body was edited directly rather than through a setter of the note, so the note is
        // touched here.
        if (bodyChanged) note.Touch();
        if (name != note.GetName()) note.SetName(name);
        if (type != note.GetType()) {
            const std::string old = note.GetType();
            note.SetType(type);
            // The old type leaves the list only when its last note has changed. If two notes of
            // type "Ann" become "Beth", "Ann" survives the first pass because the second note
            // still has it, and goes in the second.
            if (std::ranges::none_of(fNotes, [&old](const QMScriptNote& n) { return n.GetType() == old; }))
                std::erase(fTypes, old);
            AddNoteType(type);
        }
    }
    return changed;
}

void QMScriptNoteMgr::Renumber(QMSPParagraphDataMgr& runs, const std::function<std::string(int32_t)>& pageText,
                               const std::function<std::string(int32_t)>& sceneText, const void* sender) {
    // Returning here leaves the stale flag set, so renumbering is still due once there are runs.
    if (runs.GetRunCount() == 0) return;
    // Clearing all numbers first leaves notes that no run lists unnumbered, and lets IsNumbered
    // below mean "already numbered in this pass".
    for (QMScriptNote& note : fNotes) {
        note.SetNumber(-1);
        note.SetPageText("");
        note.SetSceneText("");
    }
    int32_t number = 1;
    for (int32_t i = 0; i < runs.GetRunCount(); ++i) {
        const QMSPParagraphRun* run = runs.GetRun(i);
        // A copy is sorted, so the run's own list keeps its order.
        std::vector<int32_t> ids = run->GetNoteIds();
        std::ranges::sort(ids);
        for (int32_t id : ids) {
            QMScriptNote* note = FindNote(id);
            // A note listed on several paragraphs takes its number and anchor from the first. Runs
            // listing {5, 2} and then {2, 7} give note 2 number 1, note 5 number 2 and note 7
            // number 3.
            if (!note || note->IsNumbered()) continue;
            note->SetNumber(number++);
            note->SetAnchor(run->GetStart());
            note->SetPageText(pageText(run->GetStart()));
            note->SetSceneText(sceneText(run->GetStart()));
        }
    }
    // Posted after the loop, so listeners find the new numbers in place.
    if (!fAnnounced)
        if (QMNotificationCenter* center = QMNotificationCenter::Instance())
            center->PostNamedMessage(QMNotificationNames::kAllScriptNoteDataUpdated, sender);
    fChanged = false;
    fAnnounced = true;
}
