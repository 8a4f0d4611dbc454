/*
 * Renames a character throughout a script document as one undoable step, and lists the characters
 * named in the scenes' casts. ReplaceCharacter turns the two names into seven search and
 * replacement pairs, and ReplaceEverywhere takes each pair through notes, lists, page texts,
 * embedded blocks, scene data and finally the script text. Matches come from the QMCharacterSearch
 * functions, which here ignore case and the difference between straight and curly quotes. The undo
 * record must be made before the first edit, since it copies the state that the text's own record
 * leaves out. Announce follows a renaming and its undo or redo, to bring scenes, casts and
 * listeners up to date.
 */
#include "QMReplaceCharacterDlg.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

#include "QMDualDialogueEdits.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMEmbeddedRef.h"
#include "QMMultiPageText.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSPTxTextBase.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMStringUtilities.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "QMTxText.h"
#include "QMUndoMgr.h"
#include "QMUndoable.h"

namespace {

constexpr uint8_t kOpenSingle = 145;
constexpr uint8_t kCloseSingle = 146;
constexpr uint8_t kOpenDouble = 147;
constexpr uint8_t kCloseDouble = 148;
// Goes to the undo scope only: CreateUndoObject below ignores the action it is given and asks the
// script text for a kTextChangeAction record.
constexpr int32_t kReplaceCharacterAction = 1030;
constexpr int32_t kTextChangeAction = 16;

// Makes curly and straight quotes compare equal. One byte stands for one byte, so a position found
// in folded text is the same position in the original.
uint8_t Fold(uint8_t c) {
    if (c == kOpenSingle || c == kCloseSingle) return '\'';
    if (c == kOpenDouble || c == kCloseDouble) return '"';
    return c;
}

// Raises a to z only. Bytes from 0x80 up come back unchanged, so an accented letter matches only
// in the case it was typed.
uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

std::string StraightenQuotes(std::string text) {
    for (char& c : text) c = static_cast<char>(Fold(static_cast<uint8_t>(c)));
    return text;
}

// Callers use offsets in this string as positions in the text itself. The marks of embedded
// objects are therefore kept; without them, matches behind an object would be off.
std::string AllText(QMTextInterface& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

QMTxText& TxOf(QMSPDocument& document) { return *document.GetText(); }

// Null when the document's text is not a multi-page text; callers then pass over header and
// footer.
QMHeaderMgr* HeaderMgrOf(QMSPDocument& document) {
    auto* pages = dynamic_cast<QMMultiPageText*>(document.GetText());
    return pages ? &pages->GetPageData().headerMgr : nullptr;
}

// A copy of a text, to be put back whole.
std::shared_ptr<QMTxText> CopyOf(QMTxText& text) {
    auto copy = std::make_shared<QMTxText>(nullptr, nullptr);
    copy->Assign(text);
    return copy;
}

// What a renaming changes beside the script text and its paragraph data
// (which the script text's own undo record keeps): the Typefill lists, the
// header, footer and title page texts, the highlight list and the
// character navigator's columns.
struct SideState {
    // Kept apart from the other Typefill lists because its entries are of another type.
    std::vector<QMCharacter> characters;
    std::vector<std::vector<QMNameObject>> lists;
    // Header and footer stay null when the document has no header manager, and titlePage when it
    // has no title page; Restore then leaves those texts alone.
    std::shared_ptr<QMTxText> header;
    std::shared_ptr<QMTxText> footer;
    std::shared_ptr<QMTxText> titlePage;
    std::vector<QMCastHighlight> highlights;
    std::vector<QMCastColumn> columns;

    // Pointers into the live data, so writing through them changes the document. Take saves the
    // lists in this order and Restore pairs them again by index, so both depend on the order
    // staying the same.
    static std::vector<std::vector<QMNameObject>*> Lists(QMSPTextData& data) {
        return {&data.GetTypefillExtensions(), &data.GetTypefillSceneIntros(), &data.GetTypefillLocations(),
                &data.GetTypefillTimesOfDay(), &data.GetTypefillTransitions()};
    }

    // Copies the texts into QMTxText objects of their own, so edits made afterwards do not reach
    // the saved state. It has to run before the first edit it is meant to take back.
    static SideState Take(QMSPDocument& document) {
        SideState state;
        QMSPTextData& data = document.GetSPText().GetTextData();
        state.characters = data.GetTypefillCharacters();
        for (auto* list : Lists(data)) state.lists.push_back(*list);
        if (QMHeaderMgr* headers = HeaderMgrOf(document)) {
            state.header = CopyOf(headers->GetHeaderText());
            state.footer = CopyOf(headers->GetFooterText());
        }
        if (document.GetTitlePage()) state.titlePage = CopyOf(*document.GetTitlePage());
        state.highlights = data.GetCastHighlights();
        state.columns = document.GetScript().GetCastColumns();
        return state;
    }

    void Restore(QMSPDocument& document) const {
        QMSPTextData& data = document.GetSPText().GetTextData();
        data.GetTypefillCharacters() = characters;
        const auto targets = Lists(data);
        for (size_t i = 0; i < targets.size() && i < lists.size(); ++i) *targets[i] = lists[i];
        if (QMHeaderMgr* headers = HeaderMgrOf(document); headers && header && footer) {
            headers->GetHeaderText().Assign(*header);
            headers->GetFooterText().Assign(*footer);
            // Heights worked out for the replaced texts no longer apply once the saved ones are
            // back.
            headers->ForgetHeights();
        }
        if (document.GetTitlePage() && titlePage) {
            document.GetTitlePage()->Assign(*titlePage);
            document.GetTitlePage()->InvalidateView();
        }
        data.GetCastHighlights() = highlights;
        document.GetScript().SetCastColumns(columns);
    }
};

// Refreshes the scene list before the casts, which are rebuilt scene by scene. Since undo and redo
// come through here too, they also leave the document marked as modified.
void Announce(QMSPDocument& document) {
    QMScript& script = document.GetScript();
    script.RefreshSceneList();
    script.RebuildAllSceneCasts();
    document.SetModified(true);
    TxOf(document).InvalidateView();
    // The senders matter: QMRebuildNavigator drops a text or script change whose sender is not the
    // current script, its text or its note sender. The two changes have the same rank there, so
    // they never wait side by side.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) {
        center->PostNamedMessage(std::string(QMNotificationNames::kCastListSortOrderChanged), &script);
        center->PostNamedMessage(std::string(QMNotificationNames::kTextChanged), &TxOf(document));
        center->PostNamedMessage(std::string(QMNotificationNames::kScriptChanged), &document.GetSPText());
    }
}

// The renaming as one undo step: the script text's own record (its engine
// steps, paragraph runs and notes), and the side state before the edits.
// Undo answers the same kind of record holding the state it replaced.
class ReplaceCharacterUndo : public QMUndoObject {
public:
    ReplaceCharacterUndo(QMSPDocument& document, std::unique_ptr<QMUndoObject> text, SideState side)
        : fDocument(document), fText(std::move(text)), fSide(std::move(side)) {}

    std::unique_ptr<QMUndoObject> Undo() override {
        // Taken before anything is put back, because this is the state a redo has to return to.
        SideState now = SideState::Take(fDocument);
        std::unique_ptr<QMUndoObject> text;
        {
            // Redrawing is held until both halves are back, and the block ends before Announce, so
            // listeners are told only after the hold is released.
            const QMTextUpdateHold hold(TxOf(fDocument), QMRedraw::kYes);
            if (fText) text = fText->Undo();
            // Comes after the text's undo, so the saved lists have the last word over anything
            // undoing the text does to them.
            fSide.Restore(fDocument);
        }
        Announce(fDocument);
        // Undoing this new record is the redo: the text's answer reverses its undo, and the state
        // in now reverses Restore.
        return std::make_unique<ReplaceCharacterUndo>(fDocument, std::move(text), std::move(now));
    }
    std::string GetName() const override { return "Replace Character"; }
    // Steps recorded while the action is open belong to the script text, so its own record takes
    // them.
    void AddKeyStroke(int32_t kind, const QMUndoStepValues& values) override {
        if (fText) fText->AddKeyStroke(kind, values);
    }
    // A renaming may touch only the side state, say a name found in the header alone, and must
    // still count as a step even if the text's record has nothing in it.
    bool IsEmpty() const override { return false; }

private:
    QMSPDocument& fDocument;
    std::unique_ptr<QMUndoObject> fText;
    SideState fSide;
};

// Ties the renaming to the script text's undo manager and supplies its record. The side state is
// copied at the moment CreateUndoObject is called, so the undo scope has to open before the edits.
class ReplaceCharacterUndoable : public QMUndoable {
public:
    explicit ReplaceCharacterUndoable(QMSPDocument& document) : fDocument(document) {}
    QMUndoMgr* GetUndoMgr() const override { return TxOf(fDocument).GetUndoMgr(); }
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t) override {
        return std::make_unique<ReplaceCharacterUndo>(
            fDocument, TxOf(fDocument).CreateUndoObject(kTextChangeAction), SideState::Take(fDocument));
    }

private:
    QMSPDocument& fDocument;
};

}  // namespace

// The search.

bool QMCharacterSearch::IsBoundary(uint8_t c) {
    // Tested first because curly double quotes are themselves above 0x80 and would otherwise count
    // as letters below.
    if (c == kOpenDouble || c == kCloseDouble) return true;
    // Apostrophes count as part of a word, so ANNA is not found in ANNA'S; ReplaceCharacter
    // searches for the quoted and possessive forms separately. A hyphen is punctuation and does
    // end a word, so ANNA is found in ANNA-MARIE.
    if (c == '\'' || c == kOpenSingle || c == kCloseSingle || c >= 0x80) return false;
    return std::isspace(c) != 0 || std::ispunct(c) != 0;
}

// Returns the start of the first match lying wholly between start and end, or -1. An empty
// pattern, a negative start or a range shorter than the pattern also gives -1, and an end past the
// text is cut back to its length.
int32_t QMCharacterSearch::FindInText(const std::string& pattern, const std::string& text, bool matchCase,
                                      int32_t start, int32_t end) {
    const int32_t m = static_cast<int32_t>(pattern.size());
    end = std::min(end, static_cast<int32_t>(text.size()));
    if (m == 0 || start < 0 || end - start < m) return -1;
    std::string folded = pattern;
    for (char& c : folded) {
        uint8_t b = Fold(static_cast<uint8_t>(c));
        c = static_cast<char>(matchCase ? b : Upper(b));
    }
    // Horspool: the skip of a byte is its distance from the pattern's end.
    int32_t skip[256];
    std::fill(std::begin(skip), std::end(skip), m);
    // The last pattern byte is left out, as its skip would be 0 and the search would stand still.
    // For ANNA, A skips 3 and N, whose later place wins, skips 1. In JOANNA the window's end moves
    // from 3 to 4 to 5, where all four bytes agree, and the result is 2.
    for (int32_t i = 0; i < m - 1; ++i) skip[static_cast<uint8_t>(folded[i])] = m - 1 - i;
    auto at = [&](int32_t i) {
        const uint8_t b = Fold(static_cast<uint8_t>(text[i]));
        return matchCase ? b : Upper(b);
    };
    for (int32_t last = start + m - 1; last < end;) {
        int32_t k = 0;
        while (k < m && at(last - k) == static_cast<uint8_t>(folded[m - 1 - k])) ++k;
        if (k == m) return last - m + 1;
        last += skip[at(last)];
    }
    return -1;
}

// Returns the starts in ascending order and without overlaps, which lets callers replace from the
// back. Case is ignored.
std::vector<int32_t> QMCharacterSearch::FindWholeWords(const std::string& pattern, const std::string& text,
                                                       int32_t start, int32_t end) {
    std::vector<int32_t> found;
    const int32_t m = static_cast<int32_t>(pattern.size());
    const int32_t length = static_cast<int32_t>(text.size());
    end = std::min(end, length);
    for (int32_t from = start; m > 0;) {
        const int32_t s = FindInText(pattern, text, false, from, end);
        if (s < 0) break;
        const int32_t e = s + m;
        // Looks at the whole text, not just the range: a match at the very start of the range is
        // refused if a letter stands before it. The two ends of the text count as boundaries.
        const bool before = s == 0 || IsBoundary(static_cast<uint8_t>(text[s - 1]));
        const bool after = e >= length || IsBoundary(static_cast<uint8_t>(text[e]));
        if (before && after) {
            found.push_back(s);
            from = e;
        } else {
            // Moves on by one byte only, since a whole word may begin inside the rejected match.
            from = s + 1;
        }
    }
    return found;
}

// Fits the replacement to the case of the words found. With Beth as the replacement, ANNA gives
// BETH, Anna gives Beth and anna gives Beth as typed. A replacement of mary for Anna becomes Mary.
std::string QMCharacterSearch::AdaptCase(const std::string& found, const std::string& replacement) {
    std::string upper = replacement;
    for (char& c : upper) c = static_cast<char>(Upper(static_cast<uint8_t>(c)));
    bool allUpper = true;
    // Only a small letter from a to z spoils this, so a match without letters, or with digits and
    // quotes among its capitals, counts as all capitals.
    for (const char c : found) allUpper = allUpper && !(c >= 'a' && c <= 'z');
    if (allUpper) return upper;
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    if (found.size() >= 2 && !lower(found[0]) && lower(found[1]) && !replacement.empty()) {
        std::string capitalised = replacement;
        capitalised[0] = static_cast<char>(Upper(static_cast<uint8_t>(capitalised[0])));
        return capitalised;
    }
    return replacement;
}

// Returns the number of replacements, 0 for an empty search or a read-only text. Matches are all
// found in one copy of the text taken before the first change, so the positions hold only because
// the changes run backwards.
int32_t QMCharacterSearch::ReplaceWholeWords(const std::string& search, const std::string& replacement,
                                             QMTextInterface& text, QMGenericRange<int> range) {
    if (search.empty() || text.IsReadOnly()) return 0;
    const std::string all = AllText(text);
    const std::vector<int32_t> found = FindWholeWords(search, all, range.GetStart(), range.GetEnd());
    const int32_t m = static_cast<int32_t>(search.size());
    // A script text is edited through its own InsertText, other texts through the general one,
    // which is told to keep the format and not to redraw.
    auto* script = ScriptTextOf(&text);
    // From the last match back, so that no replacement moves one still to
    // come.
    for (auto s = found.rbegin(); s != found.rend(); ++s) {
        const std::string adapted = AdaptCase(all.substr(static_cast<size_t>(*s), static_cast<size_t>(m)), replacement);
        if (script != nullptr)
            script->InsertText(adapted, QMRangeSpec(*s, *s + m));
        else
            text.InsertText(adapted, QMRangeSpec(*s, *s + m), QMKeepFormat::kYes, QMRedraw::kNo);
    }
    return static_cast<int32_t>(found.size());
}

// The same replacement for a plain string such as a note's name or a scene's title; without a
// match the string comes back unchanged, which callers use to tell whether anything happened.
std::string QMCharacterSearch::ReplaceWholeWords(const std::string& search, const std::string& replacement,
                                                 std::string text) {
    const std::vector<int32_t> found = FindWholeWords(search, text, 0, static_cast<int32_t>(text.size()));
    for (auto s = found.rbegin(); s != found.rend(); ++s)
        text.replace(static_cast<size_t>(*s), search.size(),
                     AdaptCase(text.substr(static_cast<size_t>(*s), search.size()), replacement));
    return text;
}

// The characters.

std::vector<QMCharacterRecord> QMCollectCharacterRecords(QMScript& script) {
    // The map gives each name once and in sorted order. A character counts as speaking if any
    // scene has it speaking, so a silent appearance later does not clear the mark.
    std::map<std::string, bool> names;
    script.RebuildSceneListIfStale();
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) {
        const QMCastEntryList cast = script.GetScene(i).GetCastList();
        for (const QMCastEntry& entry : cast.GetEntries()) names[entry.name] = names[entry.name] || entry.speaking;
    }
    std::vector<QMCharacterRecord> records;
    for (const auto& [name, speaking] : names)
        if (!name.empty()) records.push_back({name, speaking});
    return records;
}

// The renaming.

void QMReplaceCharacterDlg::ReplaceCharacter(const std::string& oldName, const std::string& newName,
                                             bool newNameExists) {
    std::string from = oldName;
    std::string to = newName;
    Trim(from, " \t");
    Trim(to, " \t");
    // Checked after trimming, so a name of blanks only changes nothing and leaves no undo step.
    if (from.empty() || to.empty() || fDocument.IsReadOnly() || TxOf(fDocument).IsReadOnly()) return;
    QMScript& script = fDocument.GetScript();
    script.RefreshSceneList();
    script.RebuildAllSceneCasts();
    const bool curly = fDocument.GetSPText().GetBase().IsSmartQuotes();
    // Only the replacements get curly quotes. The searches below stay straight, because folding
    // lets them match both kinds.
    const std::string a = curly ? std::string(1, static_cast<char>(kCloseSingle)) : "'";
    const std::string q = curly ? std::string(1, static_cast<char>(kOpenSingle)) : "'";
    // An apostrophe is no word boundary, so each quoted or possessive form needs a pass of its
    // own. With ANNA and BETH, the first pass leaves ANNA'S alone, and the second turns it into
    // BETH'S.
    const std::pair<std::string, std::string> passes[] = {
        {from, to},
        {from + "'s", to + a + "s"},
        {"'" + from, q + to},
        {"'" + from + "'s", q + to + a + "s"},
        {from + "'", to + a},
        {"'" + from + "'", q + to + a},
        {"'" + from + "'s'", q + to + a + "s" + a},
    };
    ReplaceCharacterUndoable undoable(fDocument);
    {
        // Opened before the first edit so that the record holds the old state, and declared before
        // the hold so that the hold is released first.
        const QMUndoActionScope action(undoable, kReplaceCharacterAction);
        const QMTextUpdateHold hold(TxOf(fDocument), QMRedraw::kYes);
        // When the new name is a character already, the highlight list is left as it stands.
        if (!newNameExists) RenameInHighlights(from, to);
        for (const auto& [search, replacement] : passes) ReplaceEverywhere(search, replacement, newNameExists);
    }
    Announce(fDocument);
}

void QMReplaceCharacterDlg::ReplaceEverywhere(const std::string& search, const std::string& replacement,
                                              bool newNameExists) {
    QMSPText& text = fDocument.GetSPText();
    QMScriptNoteMgr& notes = text.GetTextData().GetScriptNoteMgr();
    // A note's name and body, with the case rules of the script text. A
    // body about to change is first made the note's own (which also marks
    // the note modified): the undo record keeps the notes as they were,
    // and until now a copy shared its body.
    std::vector<int32_t> ids;
    // The notes are renamed and given new bodies inside the loop, so it walks a list of ids and
    // looks each note up afresh.
    for (const QMScriptNote& note : notes.GetNotes()) ids.push_back(note.GetID());
    bool changed = false;
    for (const int32_t id : ids) {
        QMScriptNote* note = notes.FindNote(id);
        if (note == nullptr) continue;
        const std::string name = QMCharacterSearch::ReplaceWholeWords(search, replacement, note->GetName());
        if (name != note->GetName()) {
            notes.RenameNote(id, name);
            changed = true;
        }
        QMTxText& body = note->GetText();
        if (QMCharacterSearch::FindWholeWords(search, AllText(body), 0, body.GetTextLength()).empty()) continue;
        note->SetText(body);
        // Fetches the text again instead of using body, since SetText may have given the note
        // another text object.
        QMCharacterSearch::ReplaceWholeWords(search, replacement, note->GetText(),
                                             {0, note->GetText().GetTextLength()});
        changed = true;
    }
    if (changed) notes.MarkChanged();
    ReplaceInTypefillLists(search, replacement);
    // Measured at each call, because earlier passes may have changed the length.
    auto whole = [](QMTextInterface& t) { return QMGenericRange<int>(0, t.GetTextLength()); };
    if (QMHeaderMgr* headers = HeaderMgrOf(fDocument)) {
        QMCharacterSearch::ReplaceWholeWords(search, replacement, headers->GetHeaderText(),
                                             whole(headers->GetHeaderText()));
        QMCharacterSearch::ReplaceWholeWords(search, replacement, headers->GetFooterText(),
                                             whole(headers->GetFooterText()));
        headers->ForgetHeights();
    }
    if (const auto& titlePage = fDocument.GetTitlePage())
        QMCharacterSearch::ReplaceWholeWords(search, replacement, *titlePage, whole(*titlePage));
    // Blocks and omitted scenes keep their words in texts of their own, which the replacement in
    // the script text further down does not reach.
    ReplaceInDualDialogue(search, replacement);
    ReplaceInOmittedScenes(search, replacement);
    RenameInScenes(search, replacement, newNameExists);
    QMCharacterSearch::ReplaceWholeWords(search, replacement, TxOf(fDocument), whole(TxOf(fDocument)));
    // The next pass works on the scenes again and needs the list to match the edited text.
    fDocument.GetScript().RefreshSceneList();
}

void QMReplaceCharacterDlg::ReplaceInTypefillLists(const std::string& search, const std::string& replacement) {
    QMSPTextData& data = fDocument.GetSPText().GetTextData();
    // A renamed entry that meets another of its new name is dropped: each
    // name once, in its first place.
    auto rename = [&](auto& list) {
        std::set<std::string> seen;
        for (auto entry = list.begin(); entry != list.end();) {
            entry->SetName(QMCharacterSearch::ReplaceWholeWords(search, replacement, entry->GetName()));
            // Names are compared in capitals, so Beth and BETH count as one. The check covers
            // entries the renaming did not touch as well: a list already holding a name twice
            // loses the second.
            if (!seen.insert(ToAsciiUpper(entry->GetName())).second)
                entry = list.erase(entry);
            else
                ++entry;
        }
    };
    rename(data.GetTypefillCharacters());
    for (auto* list : SideState::Lists(data)) rename(*list);
}

// A block whose speeches hold the name is broken up, renamed and set side
// by side again; blocks are visited from the end of the text, so no change
// moves a block still to come.
void QMReplaceCharacterDlg::ReplaceInDualDialogue(const std::string& search, const std::string& replacement) {
    QMSPText& text = fDocument.GetSPText();
    QMTxText& tx = TxOf(fDocument);
    std::vector<int32_t> blocks;
    for (int32_t from = 0;;) {
        QMEmbeddedDualDialogue block;
        const int32_t at = tx.FindEmbeddedRef(block, from, QMEmbeddedRefKind::kDualDialogue);
        if (at < 0) break;
        auto holds = [&](QMTxText& side) {
            return !QMCharacterSearch::FindWholeWords(search, AllText(side), 0, side.GetTextLength()).empty();
        };
        if (holds(block.GetLeftText()) || holds(block.GetRightText())) blocks.push_back(at);
        // Steps past the block just found; searching from its own position would find it again
        // without end.
        from = at + 1;
    }
    for (auto at = blocks.rbegin(); at != blocks.rend(); ++at) {
        const int32_t before = text.GetTextLength();
        const int32_t start = QMDissolveDualDialogue(text, *at);
        if (start < 0) continue;
        // The two characters of the block became the two speeches.
        const int32_t end = *at + 2 + text.GetTextLength() - before;
        QMCharacterSearch::ReplaceWholeWords(search, replacement, tx, {start, end});
        // The start is still right after the replacements, because they all lie at or behind it.
        QMMakeDualDialogue(text, start);
    }
}

// An omitted scene's marker whose kept text holds the name is put back
// with the renamed text, markers visited from the end of the text.
void QMReplaceCharacterDlg::ReplaceInOmittedScenes(const std::string& search, const std::string& replacement) {
    QMSPText& text = fDocument.GetSPText();
    QMTxText& tx = TxOf(fDocument);
    std::vector<int32_t> markers;
    for (int32_t from = 0;;) {
        QMEmbeddedOmittedScene omitted;
        const int32_t at = tx.FindEmbeddedRef(omitted, from, QMEmbeddedRefKind::kOmittedScene);
        if (at < 0) break;
        QMTxText& kept = omitted.GetText();
        if (!QMCharacterSearch::FindWholeWords(search, AllText(kept), 0, kept.GetTextLength()).empty())
            markers.push_back(at);
        from = at + 1;
    }
    for (auto at = markers.rbegin(); at != markers.rend(); ++at) {
        QMEmbeddedOmittedScene omitted;
        // Reads the marker's contents again, as the first loop kept only positions. Unless the
        // marker is found exactly here it is skipped, for the deletion below takes out two
        // characters at this position.
        if (tx.FindEmbeddedRef(omitted, *at, QMEmbeddedRefKind::kOmittedScene) != *at) continue;
        QMTxText& kept = omitted.GetText();
        QMCharacterSearch::ReplaceWholeWords(search, replacement, kept, {0, kept.GetTextLength()});
        text.DeleteRange(QMRangeSpec(*at, *at + 2));
        // The marker goes back to the place it was taken from, now carrying the renamed text.
        tx.InsertEmbeddedRef(omitted, QMTextPosition(*at));
    }
}

void QMReplaceCharacterDlg::RenameInScenes(const std::string& search, const std::string& replacement,
                                           bool newNameExists) {
    QMScript& script = fDocument.GetScript();
    script.RefreshSceneList();
    std::vector<std::pair<std::string, std::string>> renamed;
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) {
        const QMScene scene = script.GetScene(i);
        for (auto words : {&QMScene::GetTitle, &QMScene::GetSummary}) {
            const std::string old = (scene.*words)();
            if (old.empty()) continue;
            const std::string changed = QMCharacterSearch::ReplaceWholeWords(search, replacement, StraightenQuotes(old));
            if (changed == old) continue;
            if (words == &QMScene::GetTitle)
                scene.SetTitle(changed);
            else
                scene.SetSummary(changed);
        }
        // A renamed entry goes under the new name (merged with an entry
        // already there), its arc beat renamed too; with the new name a
        // character already, both beats are kept.
        const QMCastEntryList stored = scene.GetStoredCastList();
        // Changes go into this copy while the loop walks the untouched stored list, so merging
        // cannot disturb the iteration.
        QMCastEntryList list = stored;
        bool changed = false;
        for (const QMCastEntry& entry : stored.GetEntries()) {
            const std::string name = QMCharacterSearch::ReplaceWholeWords(search, replacement, entry.name);
            if (name == entry.name) continue;
            renamed.emplace_back(entry.name, name);
            changed = true;
            const std::string key = ToAsciiUpper(name);
            std::string beat = entry.value.empty() ? std::string()
                                                   : QMCharacterSearch::ReplaceWholeWords(
                                                         search, replacement, StraightenQuotes(entry.value));
            // Read from the changing copy and before the merge, so a beat already moved under this
            // name by an earlier entry is seen too.
            const std::string existing = list.GetValue(key);
            if (beat.empty())
                beat = existing;
            else if (newNameExists && !existing.empty())
                beat = existing + "\n---\n" + beat;
            list.MergeUnderName(entry, key, script.GetCastOrder());
            // Set after the merge so that the beat chosen above is the one that stays. If ANNA has
            // "lies" and BETH, already a character, has "leaves", BETH ends up with "leaves", a
            // line of dashes and "lies".
            list.SetValue(key, beat, script.GetCastOrder());
        }
        if (changed) scene.SetCastList(list);
    }
    // The same pair turns up once for each scene the character is in; the columns belong to the
    // whole script, so each pair is applied once.
    std::set<std::pair<std::string, std::string>> done;
    for (const auto& pair : renamed)
        if (done.insert(pair).second) script.RenameCharacterColumns(pair.first, pair.second);
}

// Changes the live list in place, so it must run inside the undo action. It looks for the bare old
// name only; quoted and possessive forms are not tried here.
void QMReplaceCharacterDlg::RenameInHighlights(const std::string& oldName, const std::string& newName) {
    std::vector<QMCastHighlight>& highlights = fDocument.GetSPText().GetTextData().GetCastHighlights();
    for (QMCastHighlight& entry : highlights) {
        // The new name goes in capitals, whatever the case it replaces.
        const std::vector<int32_t> found =
            QMCharacterSearch::FindWholeWords(oldName, entry.name, 0, static_cast<int32_t>(entry.name.size()));
        for (auto s = found.rbegin(); s != found.rend(); ++s)
            entry.name.replace(static_cast<size_t>(*s), oldName.size(), ToAsciiUpper(newName));
    }
}
