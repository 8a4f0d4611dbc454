/*
 * Runs the completion cycle for the paragraph at the caret. StartSession points fCurrent at one of
 * four sessions, Update works out the typed part, fills the pop-up and enters the completing
 * state, and EndSession inserts the chosen entry and clears up. The pop-up's rows, the session's
 * partText and listType, and fSuggestion describe the same moment and are refreshed together. Most
 * of the inner steps use fCurrent and its text without a test, so StartSession must have run
 * before them.
 */
#include "QMTypefillMgrImp.h"

#include <optional>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMGraphics.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMPreferencesFactory.h"
#include "QMRangeSpec.h"
#include "QMTextKeyEvent.h"
#include "QMTypefillSettings.h"
#include "QMUndoable.h"

namespace {

namespace States = QMTypefillStates;

// Action codes handed to the undo scope, so a completion and a separator are recorded as different
// actions.
constexpr int32_t kInsertAction = 4;
constexpr int32_t kSeparatorAction = 16;

// One undo step on the script text, when it keeps undo.
class UndoStep {
public:
    // The scope lasts as long as this object, so edits belonging to the step must be made before
    // it is destroyed.
    UndoStep(QMSPText& text, int32_t actionID) {
        if (QMUndoable* undoable = text.GetBase().GetUndoable()) fScope.emplace(*undoable, actionID);
    }

private:
    std::optional<QMUndoActionScope> fScope;
};

}  // namespace

// fWindow is set from fOwnWindow, which works because the class declares fOwnWindow first;
// swapping the two members would read it too early.
QMTypefillMgrImp::QMTypefillMgrImp()
    : fOwnWindow(std::make_unique<QMTypefillWindow>()), fWindow(fOwnWindow.get()) {}

QMTypefillMgrImp::~QMTypefillMgrImp() = default;

// The default rectangle comes first, so that stored preferences are read over it and not
// overwritten by it.
void QMTypefillMgrImp::Init() {
    WindowRect = QMDefaultTypefillWindowRect(QMGraphics::GetScreenWorkArea(QMRect()));
    if (QMPreferencesFactory::Instance()) QMReadTypefillPreferences(*this);
}

std::string QMTypefillMgrImp::GetListCaption(QMSPText* text, const QMElement* element) {
    const int32_t type = QMElement::GetTypeCode(element);
    if (!fCurrent || !text || (type != 3 && type != 5)) return {};
    // The session must be on this text before ComputeListType is asked. While completing, the type
    // already fixed by Update is used instead.
    fCurrent->SetText(text);
    const bool completing = fCurrent->state == States::kCompleting;
    return QMTypefillListCaption(completing ? fCurrent->listType : fCurrent->ComputeListType());
}

// Scene headings (3), characters (5) and transitions (8) have their own session, and every other
// type shares the default one. Sessions are made on first use and kept, so fCurrent stays valid
// when another becomes current.
void QMTypefillMgrImp::StartSession(QMSPText* text, int32_t elementType) {
    std::unique_ptr<QMTypefillSession>* slot = &fDefault;
    if (elementType == 3) slot = &fSceneHeading;
    if (elementType == 5) slot = &fCharacter;
    if (elementType == 8) slot = &fTransition;
    if (!*slot) {
        if (elementType == 3) *slot = std::make_unique<QMSceneHeadingTypefillSession>(*this);
        else if (elementType == 5) *slot = std::make_unique<QMCharacterTypefillSession>(*this);
        else if (elementType == 8) *slot = std::make_unique<QMTransitionTypefillSession>(*this);
        else *slot = std::make_unique<QMTypefillSession>(*this);
    }
    // The pop-up and suggestion belong to the session being left, so they go before the switch;
    // calling again for the same session leaves them showing.
    if (slot->get() != fCurrent) {
        fWindow->Hide();
        EraseSuggestion();
        fCurrent = slot->get();
    }
    // Needed even when the session stays the same, because it may now serve a different text.
    fCurrent->SetText(text);
}

bool QMTypefillMgrImp::IsEnabledFor(const QMTextKeyEvent& event) const {
    return QMTypefillMgr::IsEnabledFor(event.GetElementType());
}

std::string QMTypefillMgrImp::FirstMatch(const std::string& part) {
    return QMUpperASCII(fCurrent->Lists().FindFirstMatch(fCurrent->listType, part));
}

bool QMTypefillMgrImp::CurrentElementIsCapitals() {
    const QMSPText& text = *fCurrent->GetText();
    const QMElement* element = const_cast<QMSPText&>(text).GetElementAt(fCurrent->Caret());
    // Bit 15 of the font style: all capitals.
    return element && (element->GetFontSpec().GetStyle() & 0x8000) != 0;
}

// Reads the session's listType, so that must be set first. Selecting row 0 gives ChosenEntry a row
// of the new list to take.
void QMTypefillMgrImp::RefillRows(const std::string& part) {
    fWindow->SetRows(fCurrent->Lists().BuildMatchList(fCurrent->listType, part, CurrentElementIsCapitals(),
                                                      Alphabetize));
    fWindow->Select(0);
}

// Without the pop-up, completing still goes on through the suggestion alone.
void QMTypefillMgrImp::ShowList() {
    if (UseWindow && !fWindow->GetRows().empty()) fWindow->Show(QMTypefillCompletionCaption());
}

// listType is set first because FirstMatch and RefillRows search by it. The rows and partText are
// refreshed even when nothing starts.
void QMTypefillMgrImp::Update(bool force) {
    QMTypefillSession& s = *fCurrent;
    s.listType = s.ComputeListType();
    const std::string paragraph = s.ParagraphText();
    const std::string part = s.partText = s.CurrentPart(paragraph);
    const std::string first = FirstMatch(part);
    RefillRows(part);
    const size_t rows = fWindow->GetRows().size();
    // Three cases start completing. "MA" with MAYA first has something to add; "MAYA" with MAYA
    // and MAYA JONES listed has a longer choice; and with no match or only an exact one, it starts
    // just for an empty paragraph or when forced. So "MAYA" as the sole match starts nothing by
    // itself.
    const bool start = (!first.empty() && first != part) || (first == part && rows > 1) ||
                       ((first.empty() || first == part) && rows <= 1 && (paragraph.empty() || force));
    if (!start) return;
    // Must come before DrawSuggestion: in any other state GetCompletion returns the session's
    // guess.
    s.state = States::kCompleting;
    ShowList();
    DrawSuggestion();
}

bool QMTypefillMgrImp::ShowMatches(const std::string& prefix) {
    QMTypefillSession& s = *fCurrent;
    s.listType = s.Parser()->NextListTypeAt(s.CaretInParagraph());
    RefillRows(prefix);
    // Leaving here, before the separator is typed, keeps the script unedited when there is nothing
    // to offer.
    if (fWindow->GetRows().empty()) return false;
    ShowList();
    s.state = States::kCompleting;
    InsertSeparatorAtCaret();
    s.keyHandled = true;
    DrawSuggestion();
    return true;
}

bool QMTypefillMgrImp::OpenCurrentList(const QMTextKeyEvent& event) {
    if (!IsEnabledFor(event) || !fCurrent->Parser()->CanCompleteAt(fCurrent->CaretInParagraph())) return false;
    return ShowMatches(fCurrent->partText);
}

// The entry accepting takes: the pop-up's selected row when it shows,
// otherwise the list's first match (the part is computed afresh then).
std::string QMTypefillMgrImp::ChosenEntry(QMTypefillSession& s) {
    if (fWindow->IsVisible()) return fWindow->GetSelectedRow().name;
    s.partText = s.CurrentPart(s.ParagraphText());
    return FirstMatch(s.partText);
}

// What the chosen entry adds to the typed part.
std::string QMTypefillMgrImp::RestOfChoice(QMTypefillSession& s) {
    const std::string entry = ChosenEntry(s);
    // Cut by length, not by comparing letters: "ma" with MAYA leaves "YA". An entry no longer than
    // the part adds nothing.
    return entry.size() > s.partText.size() ? entry.substr(s.partText.size()) : std::string();
}

std::string QMTypefillMgrImp::GetCompletion() {
    if (!fCurrent || !fCurrent->GetText()) return {};
    QMTypefillSession& s = *fCurrent;
    if (s.state != States::kCompleting) return s.GetGuess();
    std::string completion = RestOfChoice(s);
    // InsertCompletion makes the same adjustment, so the suggestion shown matches the text that
    // accepting inserts.
    s.AdjustCompletion(completion);
    return completion;
}

// Where the typed part stands in the caret's paragraph: it ends at the
// part's end, before its trailing spaces or after them; -1 when it is not
// there as computed.
int32_t QMTypefillMgrImp::TypedPartStart(QMTypefillSession& s) {
    const std::string paragraph = s.ParagraphText();
    const size_t length = s.partText.size();
    for (const bool keepSpaces : {false, true}) {
        const int32_t end = s.Parser()->PartEndAt(s.CaretInParagraph(), keepSpaces);
        // An end short of the part's length would give a negative start, and one past the
        // paragraph would lie outside the string.
        if (end < int32_t(length) || end > int32_t(paragraph.size())) continue;
        const size_t start = size_t(end) - length;
        // In "INT. ma" a part "ma" ending at 7 starts at 5; the comparison confirms the letters
        // are there before a caller overwrites them.
        if (paragraph.compare(start, length, s.partText) == 0) return int32_t(start);
    }
    return -1;
}

// True only when text was added after the typed part; correcting the case alone changes the script
// but still returns false.
bool QMTypefillMgrImp::AcceptCompletion() {
    QMTypefillSession& s = *fCurrent;
    if (s.state != States::kCompleting) return false;
    // Must run before partText is copied, because with the pop-up hidden ChosenEntry computes
    // partText afresh.
    const std::string entry = ChosenEntry(s);
    const std::string part = s.partText;
    // The typed letters take the case of the entry the writer chose: "m"
    // with MAYA accepted reads MAYA in the text, not only on the screen.
    const bool recase =
        !part.empty() && QMStartsIgnoringCase(entry, part) && entry.compare(0, part.size(), part) != 0;
    // A part that cannot be found gives -1 as well: its letters keep their case, and the rest of
    // the entry is still inserted.
    const int32_t partStart = recase ? TypedPartStart(s) : -1;
    const std::string completion = entry.size() > part.size() ? entry.substr(part.size()) : std::string();
    QMSPText& script = *s.GetText();
    // Opened only when an edit will follow, so accepting an entry already typed in full adds no
    // undo step. It stays open to the end, covering both the case change and the insertion.
    std::optional<UndoStep> step;
    if (partStart >= 0 || !completion.empty()) step.emplace(script, kInsertAction);
    if (partStart >= 0) {
        const int32_t at = s.ParagraphStart() + partStart;
        const int32_t caret = s.Caret();
        // The replacement is exactly as long as the part, so the caret position saved above still
        // fits and can be put back.
        script.InsertText(entry.substr(0, part.size()), QMRangeSpec(at, at + int32_t(part.size())));
        script.SetSelection({caret, caret});
    }
    // Nothing is left to add, so the caret just moves to the end of the part, past its trailing
    // spaces.
    if (completion.empty()) {
        const int32_t end = s.ParagraphStart() + s.Parser()->PartEndAt(s.CaretInParagraph(), true);
        script.SetSelection({end, end});
        return false;
    }
    InsertCompletion(completion);
    return true;
}

void QMTypefillMgrImp::InsertCompletion(std::string text) {
    QMTypefillSession& s = *fCurrent;
    if (s.state == States::kCompleting) s.AdjustCompletion(text);
    QMSPText& script = *s.GetText();
    // The text goes in at the end of the part, not at the caret, so a caret inside the word does
    // not split it.
    const int32_t at = s.ParagraphStart() + s.Parser()->PartEndAt(s.CaretInParagraph(), s.KeepsTrailingSpaces());
    const UndoStep step(script, kInsertAction);
    script.SetSelection({at, at});
    script.TypeText(text);
}

// Only the paragraph up to the caret is compared. With "INT" before the caret and "INT. " to
// insert, the overlap is 3 and only ". " is typed.
void QMTypefillMgrImp::InsertText(const std::string& text) {
    QMTypefillSession& s = *fCurrent;
    const std::string paragraph = s.ParagraphText().substr(0, size_t(s.CaretInParagraph()));
    // The longest beginning of text that the paragraph already ends with.
    size_t overlap = std::min(text.size(), paragraph.size());
    while (overlap > 0 && paragraph.compare(paragraph.size() - overlap, overlap, text, 0, overlap) != 0) --overlap;
    // The text is already there in full, or is empty, so no undo step is opened.
    if (overlap == text.size()) return;
    const UndoStep step(*s.GetText(), kInsertAction);
    s.GetText()->TypeText(text.substr(overlap));
}

void QMTypefillMgrImp::InsertSeparatorAtCaret() {
    QMTypefillSession& s = *fCurrent;
    // heading points into the object that parser holds, so parser has to live until the function
    // ends. Paragraphs that are not scene headings have no separator to add.
    auto parser = s.Parser();
    auto* heading = dynamic_cast<QMSceneHeading*>(parser.get());
    if (!heading) return;
    const std::string missing = heading->MissingSeparatorAt(s.CaretInParagraph());
    if (missing.empty()) return;
    const UndoStep step(*s.GetText(), kSeparatorAction);
    s.GetText()->TypeText(missing);
}

void QMTypefillMgrImp::DrawSuggestion() { fSuggestion = GetCompletion(); }

// Accepting comes first because it needs the completing state and, when the pop-up shows, its
// selected row; hiding or resetting earlier would lose the choice.
void QMTypefillMgrImp::EndSession(bool accept) {
    if (!fCurrent || !fCurrent->GetText()) return;
    if (accept) AcceptCompletion();
    fWindow->Hide();
    EraseSuggestion();
    fCurrent->Reset();
}

// Only the state returns to idle; unlike EndSession, the session is not reset.
void QMTypefillMgrImp::CloseElementList() {
    fWindow->Hide();
    if (fCurrent) fCurrent->state = States::kIdle;
}

void QMTypefillMgrImp::Cancel() {
    if (!fCurrent) return;
    if (fCurrent->state == States::kElementList) {
        CloseElementList();
    } else if (fCurrent->state == States::kCompleting) {
        EraseSuggestion();
        EndSession(false);
    }
}

// Accepts nothing and, unlike EndSession, also clears the display when there is no session or it
// has no text.
void QMTypefillMgrImp::HideAll() {
    fWindow->Hide();
    EraseSuggestion();
    if (fCurrent) fCurrent->Reset();
}

void QMTypefillMgrImp::AcceptSelection() {
    if (!fCurrent) return;
    if (fCurrent->state == States::kCompleting) EndSession(true);
    else if (fCurrent->state == States::kElementList) ApplyElement();
}

// ComputeGuess works on fCurrent, so the session for the element at the selection's start must be
// made current first.
void QMTypefillMgrImp::ElementChanged(QMSPText* text) {
    StartSession(text, text->GetTypeCodeAt(text->GetSelectionRange().GetStart()));
    fCurrent->ComputeGuess();
}

// All four sessions are checked, since one that is not current may still refer to the text. The
// pop-up and suggestion are cleared only if the current session did.
void QMTypefillMgrImp::TextDestroyed(QMSPText* text) {
    bool bound = false;
    for (auto* session : {fDefault.get(), fSceneHeading.get(), fCharacter.get(), fTransition.get()}) {
        if (!session || session->GetText() != text) continue;
        session->Reset();
        bound = bound || session == fCurrent;
    }
    if (bound) {
        fWindow->Hide();
        EraseSuggestion();
    }
}

// A temporary is enough, because what it learns is stored in the text's data.
void QMTypefillMgrImp::Learn(const std::string& paragraphText, QMSPText& text, int32_t elementType) {
    QMTypefillLists(text).Learn(paragraphText, elementType);
}

// The cast holds because StartSession puts only a QMCharacterTypefillSession in this slot. Until a
// character paragraph has started one, the guess is empty.
std::string QMTypefillMgrImp::GetCharacterGuess() const {
    return fCharacter ? static_cast<QMCharacterTypefillSession*>(fCharacter.get())->GuessText() : std::string();
}
