// The Typefill manager's key handling: what each key does while Typefill
// is idle, completing or showing the element list, when the key is
// consumed, when a paragraph is learned, and the element list itself.

#include <cctype>
#include <optional>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTextKeyEvent.h"
#include "QMTypefillMgrImp.h"
#include "QMTypefillSettings.h"
#include "QMUndoable.h"

namespace {

namespace States = QMTypefillStates;
namespace Keys = QMKeyCodes;

constexpr int32_t kChangeElementAction = 1008;

// The cast matters because toupper is undefined for a negative char, which a plain char can be for
// letters beyond ASCII.
char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

// The element list's rows: the elements by name. The list never takes a
// letter: a writer who goes on typing after a Return in an empty paragraph
// types text, and every letter of it goes into the paragraph.
std::vector<QMTypefillListItem> ElementRows(const QMElementList& elements) {
    std::vector<QMTypefillListItem> rows;
    for (const QMElement& element : elements.GetElements()) rows.push_back({element.GetName(), 0});
    return rows;
}

}  // namespace

// Two tests decide: the key must be held with Control alone or be a function key, whose modifiers
// are not looked at, and its name must equal the shortcut of an element in the script's list.
// Elements without a shortcut are passed over, so a key with an empty name matches none of them.
bool QMTypefillMgrImp::IsElementShortcut(const QMTextKeyEvent& event) const {
    const QMKey key = event.GetKey();
    const bool controlOnly = event.IsControlDown() && !event.IsAltDown() && !event.IsShiftDown();
    if (!controlOnly && !key.IsFunctionKey()) return false;
    const std::string name = key.GetName();
    for (const QMElement& element : event.GetText().GetElementList().GetElements())
        if (!element.GetShortcut().empty() && element.GetShortcut() == name) return true;
    return false;
}

// Returns true when Typefill consumes the key and the text must not see it. An element shortcut
// first closes whatever is open and is then passed on. Any other key goes through SessionKey, and
// KeyProcessed picks up after the key has had its effect on the text.
bool QMTypefillMgrImp::HandleKey(const QMTextKeyEvent& event) {
    if (IsElementShortcut(event)) {
        if (fCurrent && fCurrent->state == States::kCompleting) EndSession(true);
        if (fCurrent && fCurrent->state == States::kElementList) CloseElementList();
        return false;
    }
    StartSession(&event.GetText(), event.GetElementType());
    // Cleared for each key so that KeyProcessed follows it up. A branch that has finished with the
    // key sets it to true, and KeyProcessed then returns without starting or updating a list.
    fCurrent->keyHandled = false;
    const bool consumed = SessionKey(event);
    if (fCurrent->GetText() && fCurrent->state == States::kCompleting) {
        // The caret position KeyProcessed must find for completion to go on. With the caret at 4,
        // a letter passed on to the text gives 5, Backspace gives 3 and a consumed key leaves 4.
        // Any other position there ends the session.
        const int32_t step = consumed ? 0 : event.GetCode() == Keys::kBackspace ? -1 : 1;
        fExpectedCaret = fCurrent->Caret() + step;
    }
    return consumed;
}

// The order counts: the session's own special key comes first, then the space, then the state. A
// space in an empty paragraph opens the list instead of being typed. In a paragraph with text it
// returns before ListKey, so it is typed even while a list is open, and KeyProcessed then matches
// again.
bool QMTypefillMgrImp::SessionKey(const QMTextKeyEvent& event) {
    QMTypefillSession& s = *fCurrent;
    if (s.HandleSpecialKey(event)) return true;
    if (event.IsCharacter(' ')) {
        if (!s.ParagraphText().empty() || !StartIfPossible(event)) return false;
        s.keyHandled = true;
        return true;
    }
    if (s.state == States::kCompleting) return ListKey(event);
    if (s.state == States::kElementList) return ElementListKey(event);
    return HandleIdleKey(event);
}

bool QMTypefillMgrImp::StartIfPossible(const QMTextKeyEvent& event) {
    StartSession(&event.GetText(), event.GetElementType());
    if (!IsEnabledFor(event) || !fCurrent->CanStartAtCaret()) return false;
    Update(false);
    return true;
}

void QMTypefillMgrImp::LearnParagraph(const QMTextKeyEvent& event) {
    QMSPText& text = event.GetText();
    std::string chars = text.GetText(text.GetParagraphRange(text.GetSelectionRange().GetStart()));
    if (!chars.empty() && chars.back() == '\r') chars.pop_back();
    Learn(chars, text, event.GetElementType());
}

bool QMTypefillMgrImp::ListKey(const QMTextKeyEvent& event) {
    QMTypefillSession& s = *fCurrent;
    switch (event.GetCode()) {
        case Keys::kUpArrow:
        case Keys::kDownArrow:
        case Keys::kRightArrow:
            EndSession(true);
            s.keyHandled = true;
            return true;
        case Keys::kLeftArrow:
            EndSession(false);
            s.keyHandled = true;
            return false;
        case Keys::kBackspace:
            // With nothing left to complete, the list closes but the Backspace still goes to the
            // text. Setting keyHandled keeps KeyProcessed from opening a new list wherever the
            // caret lands.
            if (s.ParagraphText().empty()) {
                EraseSuggestion();
                fWindow->Hide();
                s.state = States::kIdle;
                s.keyHandled = true;
            }
            return false;
        case Keys::kEscape:
            EraseSuggestion();
            fWindow->Hide();
            s.state = States::kIdle;
            s.keyHandled = true;
            return true;
        case Keys::kTab: {
            // Learning follows acceptance, so it reads the paragraph as the completion left it.
            // The list type is also taken then, while the session is still open, because it tells
            // which part the caret has reached.
            const bool accepted = AcceptCompletion();
            if (IsEnabledFor(event)) LearnParagraph(event);
            const int32_t typeAfter = s.ComputeListType();
            EndSession(false);
            const int32_t element = event.GetElementType();
            // Tab is consumed only after an accepted completion. For element 3 the caret must also
            // have reached list type 2 or 3: type 3 keeps the Tab here, while type 4 lets it go on
            // to the text.
            return accepted && (element == 5 || (element == 3 && (typeAfter == 2 || typeAfter == 3)));
        }
        default: break;
    }
    if (event.IsReturn()) {
        EndSession(true);
        if (IsEnabledFor(event)) LearnParagraph(event);
        return false;
    }
    // Typing the part's one letter again walks the rows that begin with it.
    if (event.GetKey().IsCharacterKey() && s.CurrentPart(s.ParagraphText()).size() == 1 &&
        Upper(char(event.GetKey().GetCharacter())) == Upper(s.firstLetter)) {
        // The letter is consumed, not typed, and keyHandled stays false so that UpdateMatches
        // selects the row. With "M" as the part, a second M makes the count 1 and selects row 1;
        // with three rows, a count of 3 goes back to row 0.
        ++s.repeatCount;
        return true;
    }
    return false;
}

// Return applies the chosen row and any other key closes the list. Backspace is consumed, so it
// closes the list without deleting anything; the remaining keys go on to the text.
bool QMTypefillMgrImp::ElementListKey(const QMTextKeyEvent& event) {
    if (event.IsReturn()) {
        ApplyElement();
        return true;
    }
    CloseElementList();
    // A character typed on goes into the paragraph as typing does, and
    // Typefill follows it there.
    const bool typed = event.GetKey().IsCharacterKey() && !event.IsControlDown() && !event.IsAltDown();
    fCurrent->keyHandled = !typed;
    return event.GetCode() == Keys::kBackspace;
}

bool QMTypefillMgrImp::HandleIdleKey(const QMTextKeyEvent& event) {
    StartSession(&event.GetText(), event.GetElementType());
    QMTypefillSession& s = *fCurrent;
    // The session reference is taken after StartSession, which may make another session current.
    // When no guess is accepted, the arrow is not consumed and moves the caret as usual.
    if (event.GetCode() == Keys::kRightArrow) return IsEnabledFor(event) && s.AcceptGuessOnRight();
    if (event.IsReturn()) {
        if (event.IsShiftDown()) return false;
        // A character session inserts its guess here yet returns false. The paragraph is then no
        // longer empty, so no element list opens, and the Return goes on to the text after the cue
        // is learned. Without a guess an empty paragraph stays empty, the list opens and the
        // Return is consumed.
        const bool accepted = s.HandleIdleReturn();
        bool opened = false;
        if (!accepted && s.ParagraphText().empty()) {
            ShowElementList();
            opened = true;
        }
        if (IsEnabledFor(event)) LearnParagraph(event);
        return opened;
    }
    if (event.GetCode() == Keys::kBackspace) {
        // Backspace in an empty paragraph can take the caret into another one, and Forward Delete
        // at a paragraph's end can pull the next one in. Both are marked handled so that no
        // completion starts on the joined text.
        if (s.ParagraphText().empty()) s.keyHandled = true;
        return false;
    }
    if (event.GetCode() == Keys::kForwardDelete) {
        if (s.CaretAtParagraphEnd()) s.keyHandled = true;
        return false;
    }
    if (event.GetCode() == Keys::kTab) {
        // Learning comes before HandleIdleTab, which may insert an opening parenthesis that is no
        // part of what the writer typed.
        LearnParagraph(event);
        return s.HandleIdleTab(event);
    }
    return false;
}

void QMTypefillMgrImp::KeyProcessed(const QMTextKeyEvent& event) {
    if (IsElementShortcut(event) || !fCurrent) return;
    if (fCurrent->keyHandled) return;
    QMSPText& text = event.GetText();
    // The key may have moved the caret into another paragraph, so the session is chosen again from
    // the element now at the caret, not from the event's element type.
    StartSession(&text, text.GetTypeCodeAt(text.GetSelectionRange().GetStart()));
    QMTypefillSession& s = *fCurrent;
    const std::string paragraph = s.ParagraphText();
    if (s.state == States::kCompleting) {
        if (s.Caret() == fExpectedCaret)
            UpdateMatches(event, paragraph);
        else
            EndSession(false);
    } else if (s.state == States::kIdle) {
        IdleKeyProcessed(event);
    }
    // ListKey compares later keys with this letter, so it is recorded only while the part is one
    // character long. The text is checked first because the calls above may have ended the
    // session.
    if (s.GetText() && s.state == States::kCompleting && s.partText.size() == 1 && event.GetKey().IsCharacterKey())
        s.firstLetter = char(event.GetKey().GetCharacter());
}

void QMTypefillMgrImp::IdleKeyProcessed(const QMTextKeyEvent& event) {
    if (!IsEnabledFor(event) || event.IsControlDown()) return;
    const uint32_t code = event.GetCode();
    const bool typed = event.GetKey().IsCharacterKey() && !event.IsReturn();
    if (typed && fCurrent->ParagraphText().empty()) {
        // The character went into another paragraph and opened this empty
        // one (the colon that completes a transition): nothing was typed
        // here to complete.
        return;
    }
    if (typed || code == Keys::kBackspace || code == Keys::kForwardDelete) {
        StartIfPossible(event);
    } else if (code == Keys::kTab && !fCurrent->ParagraphText().empty() && TabToCharacterExtension) {
        fCurrent->partText.clear();
        OpenCurrentList(event);
    }
}

void QMTypefillMgrImp::UpdateMatches(const QMTextKeyEvent& event, const std::string& paragraphText) {
    QMTypefillSession& s = *fCurrent;
    // The writer typed on past the part whose list is open (the separator
    // after a location): that list has nothing more to offer, the part
    // the caret went on into may have a list of its own.
    if (s.ComputeListType() != s.listType) {
        EndSession(false);
        StartIfPossible(event);
        return;
    }
    const std::string part = s.partText = s.CurrentPart(paragraphText);
    // A part without a match ends the session, but a paragraph that was just emptied goes on, so
    // its rows are refilled for the empty part.
    if (FirstMatch(part).empty() && !paragraphText.empty()) {
        EndSession(false);
        return;
    }
    RefillRows(part);
    const int32_t rows = int32_t(fWindow->GetRows().size());
    if (fWindow->IsVisible() && event.GetKey().IsCharacterKey() &&
        Upper(char(event.GetKey().GetCharacter())) == Upper(s.firstLetter)) {
        if (s.repeatCount >= rows) s.repeatCount = 0;
        fWindow->Select(s.repeatCount);
    }
    if (rows == 0)
        EndSession(false);
    else
        DrawSuggestion();
}

void QMTypefillMgrImp::ShowElementList() {
    QMTypefillSession& s = *fCurrent;
    // The state is set before the window test, so with UseWindow off the next key is still handled
    // by ElementListKey.
    s.state = States::kElementList;
    if (!UseWindow) return;
    QMSPText& text = *s.GetText();
    fWindow->SetRows(ElementRows(text.GetElementList()));
    const QMElement* current = text.GetElementAt(s.Caret());
    fWindow->SelectByName(current ? current->GetName() : std::string());
    fWindow->Show(QMTypefillElementListCaption());
}

void QMTypefillMgrImp::ApplyElement() {
    QMTypefillSession& s = *fCurrent;
    QMSPText& text = *s.GetText();
    const std::string chosen = fWindow->GetSelectedRow().name;
    const QMElement* current = text.GetElementAt(s.Caret());
    // Choosing the element the paragraph already has changes nothing and adds no undo step. A name
    // the list does not know is also ignored, and the list closes in every case.
    if (fWindow->IsVisible() && (!current || current->GetName() != chosen)) {
        if (const QMElement* element = text.GetElementList().FindByName(chosen)) {
            // The scope is held outside the inner if so that it is still open when
            // SetElementOnRange runs. Without an undoable the change is made outside any undo
            // action.
            std::optional<QMUndoActionScope> step;
            if (QMUndoable* undoable = text.GetBase().GetUndoable()) step.emplace(*undoable, kChangeElementAction);
            text.SetElementOnRange(*element, QMRangeSpec(text.GetSelectionRange()), QMKeepParentheses::kNo);
        }
    }
    CloseElementList();
}
