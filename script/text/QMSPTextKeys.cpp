// The script text's key entry: Typefill first, then the script's own
// steps (QMSPTextBeforeKey.cpp), then the text object's typing.

#include <cctype>
#include <optional>

#include "QMElement.h"
#include "QMEditOperationNames.h"
#include "QMElementList.h"
#include "QMKeyEvent.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMEmbeddedObjectActions.h"
#include "QMSPTextDelegateToken.h"
#include "QMScript.h"
#include "QMTextKeyEvent.h"
#include "QMTypefillMgr.h"
#include "QMUndoable.h"
#include "QMUserLiason.h"

namespace {

constexpr int32_t kChangeElementAction = 1008;

// Whether only spaces (and a cue's or parenthetical's closing ")") follow
// the caret in its paragraph.
bool OnlySpacesAfter(const std::string& rest, int32_t typeCode) {
    std::string tail = rest;
    while (!tail.empty() && std::isspace(static_cast<unsigned char>(tail.back()))) tail.pop_back();
    if ((typeCode == 5 || typeCode == 6) && tail == ")") return true;
    return tail.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

void QMSPText::KeyDown(QMKeyEvent& event) {
    if (fBase->IsReadOnly()) return;
    QMTypefillMgr* typefill = QMTypefillMgr::Instance();
    const bool active = typefill && fBase->IsActive();
    if (active && typefill->HandleKey(QMTextKeyEvent(event, *this))) return;
    {
        // The key is one edit: a peer replays it whole on the same text
        // and selection, which gives the same paragraphs and elements.
        const std::string name = event.GetKey().GetName();
        QMSPTextDelegateToken<bool, bool, bool, const std::string&> token(
            std::string(QMEditOperationNames::kCharTyped), QMTokenForward::kYes, fDelegate, event.IsControlDown(),
            event.IsAltDown(), event.IsShiftDown(), name);
        if (!token.Register()) {
            event.SetHandled();
            return;
        }
        if (BeforeKey(event)) {
            event.SetHandled();
        } else {
            fBase->KeyDown(event);
            RestoreElementAfterKey();
        }
    }
    if (active) typefill->KeyProcessed(QMTextKeyEvent(event, *this));
}

void QMSPText::OnMouseEvent() {
    QMTypefillMgr* typefill = QMTypefillMgr::Instance();
    if (!typefill || !fBase->IsActive()) return;
    typefill->HandleMouse(*this, GetTypeCodeAt(GetSelectionRange().GetStart()));
}

bool QMSPText::ReturnKey(QMKeyEvent& event) {
    const QMGenericRange<int> selection = GetSelectionRange();
    const QMGenericRange<int> paragraph = GetParagraphRange(selection.GetStart());
    int32_t end = paragraph.GetEnd();
    if (end > paragraph.GetStart() && GetCharAt(end - 1) == '\r') --end;
    const int32_t typeCode = GetTypeCodeAt(selection.GetStart());
    // The selected marker of an omitted scene: the omitted-scene question.
    if (selection.GetEnd() - selection.GetStart() == 2 && QMHasOmittedSceneAt(*this, selection.GetStart())) {
        QMEditOmittedScene(*this, selection.GetStart());
        event.SetHandled();
        return true;
    }
    const bool caretOnly = selection.GetStart() == selection.GetEnd();
    // In the middle of the text the text object splits the paragraph.
    if (caretOnly && selection.GetStart() < end &&
        !OnlySpacesAfter(GetText({selection.GetStart(), end}), typeCode))
        return false;
    if (selection.GetStart() == paragraph.GetStart() && selection.GetEnd() == end) {
        if (QMUserLiason* liason = QMUserLiason::Instance()) liason->Beep(0);
        event.SetHandled();
        return true;
    }
    const QMElement* element = GetElementAt(selection.GetStart());
    const QMElement* next = element ? GetElementList().FindByName(element->GetReturnKey()) : nullptr;
    if (!next) {
        SetSelection({end, end});
        return false;
    }
    {
        std::optional<QMUndoActionScope> step;
        if (QMUndoable* undoable = fBase->GetUndoable()) step.emplace(*undoable, kChangeElementAction);
        SetSelection({end, end});
        TypeText("\r");
        SetElementOnRange(*next, QMRangeSpec(GetSelectionRange()), QMKeepParentheses::kNo);
    }
    if (QMTypefillMgr* typefill = QMTypefillMgr::Instance(); typefill && IsTypefillEnabledFor(5) &&
                                                              IsCurrentParagraphEmpty())
        typefill->ElementChanged(this);
    event.SetHandled();
    return true;
}
