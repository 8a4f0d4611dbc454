/*
 * Picks and runs the handler for a key pressed in a script pane. CreateKeyHandler first asks
 * RefusesKey whether the key would break up a paragraph, then chooses by key code: list and caret
 * keys wrap an inner handler that moves the caret when Typefill does not take the key, Space and
 * Tab have rules of their own, and the rest go to the script text's KeyDown. The handlers share
 * the script text and the one Typefill manager, whose state decides whether a key belongs to its
 * list or to the text.
 */
#include "QMScriptPaneKeyHandlers.h"

#include <cctype>
#include <optional>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMMacroObject.h"
#include "QMNavigationKeyHandlerFactory.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMTextKeyEvent.h"
#include "QMTypefillMgr.h"
#include "QMTypefillWindow.h"
#include "QMUndoable.h"

namespace {

namespace Keys = QMKeyCodes;

constexpr int32_t kSceneHeading = 3;
constexpr int32_t kAction = 4;
constexpr int32_t kCharacter = 5;
constexpr int32_t kParenthetical = 6;
constexpr int32_t kTransition = 8;
// The same undo action identifier as the Reformat dialog's element change.
constexpr int32_t kChangeElementAction = 1008;

QMTypefillMgr* Typefill() { return QMTypefillMgr::Instance(); }

// The paragraph at the selection start, without its closing return.
QMGenericRange<int> CurrentParagraph(QMSPText& text) {
    const QMGenericRange<int> paragraph = text.GetParagraphRange(text.GetSelectionRange().GetStart());
    int32_t end = paragraph.GetEnd();
    // A paragraph at 10 to 14 that closes with a return becomes 10 to 13. The length test keeps an
    // empty range from looking at the return of the paragraph before it.
    if (end > paragraph.GetStart() && text.GetCharAt(end - 1) == '\r') --end;
    return {paragraph.GetStart(), end};
}

// The script text's own key entry: what a key does in any script pane.
class ScriptTextKeyHandler : public QMScriptPaneKeyHandler {
public:
    ScriptTextKeyHandler(QMSPText& text, const QMKeyEvent& event) : QMScriptPaneKeyHandler(text, event) {}
    bool HandleKey() override {
        fText.KeyDown(fEvent);
        // KeyDown reports through the event, so its handled flag is the answer.
        return fEvent.IsHandled();
    }
};

class RefusedKeyHandler : public QMKeyHandler {
public:
    bool HandleKey() override { return false; }
};

// Up, Down, Home, End, Page Up, Page Down: the pop-up's rows while a list
// is open, else Typefill's idle keys, else the caret moves as `inner` says.
class NavKeyHandler : public QMScriptPaneKeyHandler {
public:
    NavKeyHandler(QMSPText& text, const QMKeyEvent& event, std::unique_ptr<QMKeyHandler> inner)
        : QMScriptPaneKeyHandler(text, event, std::move(inner)) {}
    bool HandleKey() override {
        QMTypefillMgr* typefill = Typefill();
        // A state other than 0 means a session is running, and it takes the key whatever its
        // window does with it.
        if (typefill && typefill->GetState() != 0) return HandleKeyInSession(*typefill);
        if (typefill) {
            const QMTextKeyEvent textEvent(fEvent, fText);
            // The session is opened for the element type of this event before the idle key is
            // offered; if Typefill declines, the caret move below still happens.
            typefill->StartSession(&fText, textEvent.GetElementType());
            if (typefill->HandleIdleKey(textEvent)) return true;
        }
        return fInner && fInner->HandleKey();
    }

protected:
    // Answers true even without a window, so the caret never moves through `inner` during a
    // session.
    virtual bool HandleKeyInSession(QMTypefillMgr& typefill) {
        if (QMTypefillWindow* window = typefill.GetWindow()) window->HandleNavigationKey(fEvent);
        return true;
    }
};

// Right while a list is open accepts the completion; the caret stays.
class RightArrowKeyHandler : public NavKeyHandler {
public:
    using NavKeyHandler::NavKeyHandler;

protected:
    bool HandleKeyInSession(QMTypefillMgr& typefill) override {
        typefill.EndSession(true);
        return true;
    }
};

// Space in an empty paragraph never types: it lets Typefill open its list.
class SpaceKeyHandler : public QMScriptPaneKeyHandler {
public:
    SpaceKeyHandler(QMSPText& text, const QMKeyEvent& event)
        : QMScriptPaneKeyHandler(text, event, std::make_unique<ScriptTextKeyHandler>(text, event)) {}
    bool HandleKey() override {
        if (!fText.IsCurrentParagraphEmpty()) return fInner->HandleKey();
        QMTypefillMgr* typefill = Typefill();
        // Typefill's answer is the handler's; without a manager the key is answered false.
        return typefill && typefill->HandleKey(QMTextKeyEvent(fEvent, fText));
    }
};

class TabKeyHandler : public QMScriptPaneKeyHandler {
public:
    TabKeyHandler(QMSPText& text, const QMKeyEvent& event) : QMScriptPaneKeyHandler(text, event) {}
    bool HandleKey() override {
        QMTypefillMgr* typefill = Typefill();
        // Typefill has the first turn. A Tab with Control that it declines is taken here without
        // effect.
        if ((typefill && typefill->HandleKey(QMTextKeyEvent(fEvent, fText))) || fEvent.IsControlDown()) return true;
        // In mid-paragraph the key is swallowed. From CreateKeyHandler this is reached for an
        // action or a scene heading without Shift, as RefusesKey has turned the other cases away.
        if (!fText.IsCurrentParagraphEmpty() && !AtEnd()) return true;
        // Optional because the text may have no undoable. The scope lasts until the return, so the
        // typed paragraph break and the element change fall into one undo step.
        std::optional<QMUndoActionScope> step;
        if (QMUndoable* undoable = fText.GetBase().GetUndoable()) step.emplace(*undoable, kChangeElementAction);
        ChangeElement();
        return true;
    }

private:
    // At the end of the paragraph, or just before a parenthetical's ")".
    bool AtEnd() {
        // For a parenthetical "(beat)" at 20 to 26, both 26 and 25, just before the ")", count as
        // the end.
        const QMGenericRange<int> paragraph = CurrentParagraph(fText);
        const int32_t caret = fText.GetSelectionRange().GetStart();
        if (caret == paragraph.GetEnd()) return true;
        return fText.GetTypeCodeAt(caret) == kParenthetical && caret == paragraph.GetEnd() - 1 &&
               fText.GetCharAt(caret) == ')';
    }

    void ChangeElement() {
        const int32_t caret = fText.GetSelectionRange().GetStart();
        const QMElement* element = fText.GetElementAt(caret);
        const bool empty = fText.IsCurrentParagraphEmpty();
        const QMShiftKey shift = fEvent.IsShiftDown() ? QMShiftKey::kDown : QMShiftKey::kUp;
        // Decided before the return is typed, while the caret still stands in the paragraph being
        // left; afterwards the element there could be another. Without an element the code is 0.
        const int32_t next =
            element ? element->GetNextType(shift, empty ? QMParagraphFill::kEmpty : QMParagraphFill::kHasText) : 0;
        if (!empty) {
            const int32_t end = CurrentParagraph(fText).GetEnd();
            // Moves past a closing ")" as well, so the return opens a paragraph after this one
            // instead of splitting it.
            fText.SetSelection({end, end});
            fText.TypeText("\r");
        }
        const QMElement* nextElement = fText.GetElementList().FindByTypeCode(next);
        if (!nextElement) return;
        // The selection is read again: after a typed return it lies in the new paragraph, while an
        // empty paragraph is changed in place.
        fText.SetElementOnRange(*nextElement, QMRangeSpec(fText.GetSelectionRange()), QMKeepParentheses::kNo);
        if (fText.IsTypefillEnabledFor(kCharacter) && fText.IsCurrentParagraphEmpty())
            if (QMTypefillMgr* typefill = Typefill()) typefill->ElementChanged(&fText);
    }
};

}  // namespace

// Refuses a Return or Tab that falls inside the text of a paragraph. Return counts for four
// element types and only past the paragraph's start; Tab counts for every type with Shift, and
// without it for all but action and scene heading. In an empty paragraph, or from `limit` on,
// nothing is refused.
bool QMScriptPaneKeyHandlerFactory::RefusesKey(const QMTextKeyEvent& event) {
    QMSPText& text = event.GetText();
    const int32_t type = event.GetElementType();
    const int32_t caret = text.GetSelectionRange().GetStart();
    const QMGenericRange<int> paragraph = CurrentParagraph(text);
    const bool returnFlag = event.IsReturn() && caret > paragraph.GetStart() &&
                            (type == kParenthetical || type == kCharacter || type == kTransition ||
                             type == kSceneHeading);
    const bool tabFlag =
        event.GetCode() == Keys::kTab && (event.IsShiftDown() || (type != kAction && type != kSceneHeading));
    int32_t limit = paragraph.GetEnd();
    // The closing ")" does not count as text to protect. In "(beat)" at 20 to 26 the limit is 25:
    // Return at 22 is refused, at 25 it passes.
    if (limit > 0 && type == kParenthetical && text.GetCharAt(limit - 1) == ')') --limit;
    return !text.IsCurrentParagraphEmpty() && (returnFlag || tabFlag) && caret < limit;
}

bool QMScriptPaneKeyHandlerFactory::IsScriptShortcut(const QMKeyEvent& event) const {
    const QMKey key = event.GetKey();
    if (!key.IsCharacterKey() || !(event.IsControlDown() || event.IsAltDown())) return false;
    // An element shortcut needs Control without Alt; Shift is not looked at. Other combinations
    // can still match a macro below.
    if (event.IsControlDown() && !event.IsAltDown() && fText.GetElementList().FindByShortcut(key.GetName()))
        return true;
    // Macros are compared by the upper-case character, with Shift passed separately, so the case
    // of the typed letter makes no difference.
    const char c = static_cast<char>(std::toupper(key.GetCharacter()));
    for (const QMMacroObject& macro : fText.GetTextData().GetMacros())
        if (macro.MatchesKey(c, event.IsShiftDown(), event.IsControlDown(), event.IsAltDown())) return true;
    return false;
}

QMScriptPaneKeyHandlerFactory::QMScriptPaneKeyHandlerFactory(QMSPText& text)
    : fText(text), fPaneKeys(std::make_unique<QMNavigationKeyHandlerFactory>()) {}

QMScriptPaneKeyHandlerFactory::~QMScriptPaneKeyHandlerFactory() = default;

std::unique_ptr<QMKeyHandler> QMScriptPaneKeyHandlerFactory::CreateKeyHandler(QMTextPane& pane,
                                                                             const QMKeyEvent& event) {
    const QMTextKeyEvent textEvent(event, fText);
    // Comes before any other choice, so a refused key reaches neither Typefill nor the text
    // through these handlers.
    if (RefusesKey(textEvent)) return std::make_unique<RefusedKeyHandler>();
    const QMKey key = event.GetKey();
    // An arrow without Control steps a character or a line: the script
    // text's own key entry does that, with Typefill's turn first. The other
    // caret keys go to the navigators every text pane has.
    const auto caretMove = [&]() -> std::unique_ptr<QMKeyHandler> {
        if (key.IsArrowKey() && !event.IsControlDown()) return std::make_unique<ScriptTextKeyHandler>(fText, event);
        return fPaneKeys.CreateKeyHandler(pane, event);
    };
    switch (key.GetCode()) {
        // The inner handler is made now, before it is known whether a Typefill session will take
        // the key. With Control it is a pane navigator, otherwise the text's own key entry.
        case Keys::kRightArrow: return std::make_unique<RightArrowKeyHandler>(fText, event, caretMove());
        // Left is returned without a wrapper, so no Typefill step is added here.
        case Keys::kLeftArrow: return caretMove();
        case Keys::kTab: return std::make_unique<TabKeyHandler>(fText, event);
        case Keys::kUpArrow:
        case Keys::kDownArrow:
        case Keys::kHome:
        case Keys::kEnd:
        case Keys::kPageUp:
        case Keys::kPageDown: return std::make_unique<NavKeyHandler>(fText, event, caretMove());
        default: break;
    }
    if (key.IsCharacterKey() && key.GetCharacter() == ' ') return std::make_unique<SpaceKeyHandler>(fText, event);
    // Everything else ends here, including a Return that RefusesKey let through.
    return std::make_unique<ScriptTextKeyHandler>(fText, event);
}
