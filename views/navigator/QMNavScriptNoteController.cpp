/*
 * Shows one script note in a set of fields and writes changes of its name, colour, type and text
 * back to the script. fNoteId holds the note by id, and Note looks it up afresh on use, so a
 * deleted note turns up as null and Refresh falls back to the first one. Selection arrives as
 * messages through Notify, from the caret by way of ScriptChanged or from elsewhere, and ends in
 * SelectNote. The commit methods compare each field with the note before they change anything, so
 * they have to run while fNoteId still names the note that the fields show.
 */
#include "QMNavScriptNoteController.h"

#include <algorithm>

#include "QMDisplayMgr.h"
#include "QMNavigatorContext.h"
#include "QMNoteUndoObjects.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPaneNavigator.h"
#include "QMRangeSpec.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptNote.h"
#include "QMScriptNoteMgr.h"
#include "QMTextDisplay.h"
#include "QMTxText.h"
#include "QMTypedMessages.h"

namespace {

QMScriptNoteMgr& NotesOf(QMScript& script) { return script.GetText().GetTextData().GetScriptNoteMgr(); }

// The editor's paragraphs end in a line feed, the note's in a return.
std::string BodyOf(const QMScriptNote& note) {
    // CommitText compares the field with this same form of the body, so dropped marks and
    // converted line ends do not count as an edit.
    QMTxText& text = note.GetText();
    std::string body = text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kDrop);
    std::ranges::replace(body, '\r', '\n');
    return body;
}

}  // namespace

QMScript* QMNavScriptNoteController::Script() { return QMNavCurrentScript(); }

QMScriptNote* QMNavScriptNoteController::Note() {
    QMScript* script = Script();
    return script == nullptr || fNoteId < 0 ? nullptr : NotesOf(*script).FindNote(fNoteId);
}

std::vector<std::string> QMNavScriptNoteController::GetTypeNames() {
    QMScript* script = Script();
    return script == nullptr ? std::vector<std::string>() : NotesOf(*script).GetNoteTypes();
}

void QMNavScriptNoteController::SetScriptPane(QMScript* script) {
    if (script == nullptr) script = Script();
    // The remembered id is taken unchecked; Refresh replaces it when the script no longer has that
    // note.
    fNoteId = script == nullptr ? -1 : QMNavSelectionOf(*script).note;
}

void QMNavScriptNoteController::SelectNote(int32_t id) {
    // Pending edits are written before fNoteId changes, since the commit methods write to the note
    // it names. An id of -1 skips this, and whatever the fields hold is then replaced by Refresh.
    if (id != -1) CommitEdits();
    fNoteId = id;
    if (QMScript* script = Script()) QMNavSelectionOf(*script).note = id;
    Refresh();
}

void QMNavScriptNoteController::Refresh() {
    QMScript* script = Script();
    SetShownScript(script);
    if (script == nullptr) {
        fNoteId = -1;
    } else if (Note() == nullptr) {
        // A note that is gone (or none yet): the script's first.
        const QMScriptNoteMgr& notes = NotesOf(*script);
        // The fallback is remembered for the script as well. Without any notes the id becomes -1,
        // and the fields below are emptied and disabled.
        fNoteId = notes.GetNoteCount() > 0 ? notes.GetNoteAt(0).GetID() : -1;
        QMNavSelectionOf(*script).note = fNoteId;
    }
    const QMScriptNote* note = Note();
    SetFieldsEnabled(note != nullptr);
    SetNameText(note ? note->GetName() : std::string());
    SetColorIndex(note ? QMScriptNote::IndexOfColor(note->GetColor()) : 0);
    SetNoteText(note ? BodyOf(*note) : std::string());
    // The list is filled before the type is chosen, because SetTypeText picks among its entries.
    FillTypeList(GetTypeNames());
    SetTypeText(note ? TypeDisplayText(note->GetType()) : std::string(kNone));
}

void QMNavScriptNoteController::ScriptChanged() {
    QMScript* script = Script();
    // fFollowCaret is off while Notify carries out a scrolling navigation, so that a caret moved
    // by it does not choose a note here.
    if (script == nullptr || !fFollowCaret) return;
    QMSPText& text = script->GetText();
    const int32_t at = text.Resolve(QMRangeSpec(text.GetSelectionRange())).GetStart();
    const int32_t paragraph = text.GetParagraphRange(at).GetStart();
    const QMSPParagraphRun* run = text.GetParagraphDataMgr().FindRun(paragraph);
    // A paragraph without notes leaves the shown note as it is.
    if (run == nullptr || run->GetNoteIds().empty()) return;
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    // The note is chosen by message rather than by setting fNoteId, so that other observers learn
    // of it too. Only the first note of the paragraph counts: ids 4 and 9 give 4.
    center->PostMessage(QMNotification(QMSelectScriptNoteMessage(run->GetNoteIds().front()), nullptr));
    center->PostNamedMessage(QMNotificationNames::kAllScriptNoteDataUpdated, nullptr);
}

void QMNavScriptNoteController::NavigateToNote(int32_t id, bool scroll) {
    QMScript* script = Script();
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMDisplayPane* pane = displays ? displays->GetActivePane() : nullptr;
    if (script != nullptr && pane != nullptr && NotesOf(*script).FindNote(id) != nullptr) {
        // The active pane, whatever it shows, goes to the note.
        QMMakePaneNavigator(pane)->NavigateToScriptNote(id, scroll);
        // Only a scrolling jump to an existing note hands the focus to the pane. Without
        // scrolling, or when script, pane or note is missing, the note's text field gets it.
        if (scroll) {
            pane->Activate();
            return;
        }
    }
    FocusNoteText();
}

void QMNavScriptNoteController::CommitAll(QMScript* script) {
    if (!IsShowing(script)) return;
    CommitName();
    CommitColor();
    CommitType();
    CommitText(script);
}

bool QMNavScriptNoteController::CommitName() {
    QMScript* script = Script();
    const QMScriptNote* note = Note();
    if (!IsShowing(script) || note == nullptr) return false;
    const std::string name = GetNameText();
    // An unchanged name stops at the first operand, so no rename is attempted.
    return name != note->GetName() && QMRenameScriptNote(*script, fNoteId, name);
}

bool QMNavScriptNoteController::CommitColor() {
    QMScript* script = Script();
    const QMScriptNote* note = Note();
    const int32_t index = GetColorIndex();
    // An index of 0 means no colour, so it never reaches ColorForIndex and cannot clear the colour
    // of a note.
    if (!IsShowing(script) || note == nullptr || index < 1) return false;
    const QMColor color = QMScriptNote::ColorForIndex(index);
    if (color == note->GetColor()) return false;
    return QMSetScriptNoteColor(*script, fNoteId, color);
}

bool QMNavScriptNoteController::CommitType() {
    QMScript* script = Script();
    const QMScriptNote* note = Note();
    if (!IsShowing(script) || note == nullptr) return false;
    // The choice is read before the field is put back to the note's present type. While the writer
    // is asked for a name, the field thus shows the real type and not the new-type entry.
    std::string type = GetTypeText();
    const std::string current = note->GetType();
    SetTypeText(TypeDisplayText(current));
    // The display text for no type is turned back into the empty string that the note itself
    // holds, the reverse of TypeDisplayText.
    if (type == kNone) type.clear();
    if (type == kNewType) {
        const std::optional<std::string> asked = AskNewTypeName();
        if (asked && !asked->empty()) {
            type = *asked;
            NotesOf(*script).AddNoteType(type);
            FillTypeList(GetTypeNames());
        } else {
            // A cancelled or empty answer falls back to the present type, so the test below ends
            // without a change.
            type = current;
        }
    }
    if (type == current || !QMSetScriptNoteType(*script, fNoteId, type)) {
        SetTypeText(TypeDisplayText(current));
        return false;
    }
    SetTypeText(TypeDisplayText(type));
    return true;
}

bool QMNavScriptNoteController::CommitText(QMScript* script) {
    const QMScriptNote* note = Note();
    if (!IsShowing(script) || note == nullptr) return false;
    std::string typed = GetNoteText();
    if (typed == BodyOf(*note)) return false;
    // The body keeps the style of its first character.
    std::ranges::replace(typed, '\n', '\r');
    // The new text is put together in a separate QMTxText and handed to QMEditScriptNoteBody,
    // rather than written into the note's own text here. The length for the replaced range is
    // taken after Assign, so it covers the whole old body.
    QMTxText body(nullptr, nullptr);
    body.Assign(note->GetText());
    body.ReplaceText(typed, QMRangeSpec(0, body.GetTextLength()));
    return QMEditScriptNoteBody(*script, fNoteId, body);
}

void QMNavScriptNoteController::Activate() {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (std::string_view name : std::initializer_list<std::string_view>{
             QMMessageNames::kSelectScriptNote, QMMessageNames::kNavigateScriptNote,
             QMMessageNames::kNavigateScriptNoteNoScroll})
        center->AddObserver(this, name);
}

void QMNavScriptNoteController::Notify(const QMNotification& notification) {
    const QMMessage* message = notification.GetMessage();
    if (const auto* select = dynamic_cast<const QMSelectScriptNoteMessage*>(message)) {
        SelectNote(select->GetNoteId());
        if (QMScript* script = Script())
            QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kGeneralRefreshNavigator, script);
    } else if (const auto* go = dynamic_cast<const QMNavigateScriptNoteMessage*>(message)) {
        // Suppresses ScriptChanged for calls made during the navigation. If a paragraph holds
        // notes 4 and 9 and the jump goes to 9, following the caret would select 4.
        fFollowCaret = false;
        NavigateToNote(go->GetNoteId(), true);
        fFollowCaret = true;
    } else if (const auto* quiet = dynamic_cast<const QMNavigateScriptNoteNoScrollMessage*>(message)) {
        NavigateToNote(quiet->GetNoteId(), false);
    }
}
