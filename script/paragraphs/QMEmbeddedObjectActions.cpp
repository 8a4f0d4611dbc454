/*
 * Turns a double click on an embedded object into an action that runs later, and carries out what
 * the two actions do to the script. QMOpenEmbeddedObject builds the action during the click; its
 * Run then goes to QMEditOmittedScene or to the dual-dialogue toggle, and both paths first ask
 * HasObjectAt whether the object still starts at the saved offset. QMStoreOmittedSceneText takes
 * an edited text back, and finds its marker by the engine embed instead of an offset, which edits
 * may have shifted.
 */
#include "QMEmbeddedObjectActions.h"

#include <string>

#include "QMAlert.h"
#include "QMDualDialogueEdits.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptNoteWindowFactory.h"
#include "QMTextPosition.h"
#include "QMTxMouseListener.h"
#include "QMUndoable.h"

namespace {

constexpr int32_t kOmitAction = 1017;
constexpr const char* kUnomitCaption = "Unomit";
// The omitted-scene question's buttons, left to right.
constexpr int kEditAnswer = 1;
constexpr int kUnomitAnswer = 3;

// Null when the script text does not sit on the text engine; callers test for it before they touch
// the result.
QMTxText* TxOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base ? &base->GetTxText() : nullptr;
}

// FindEmbeddedRef searches onward from the offset, so a hit alone proves nothing: with a marker at
// 40, asking about 35 can answer 40, and only the comparison makes that false. A kind other than
// dual dialogue is looked up as an omitted-scene marker.
bool HasObjectAt(QMTxText& tx, int32_t offset, int32_t kind) {
    if (offset < 0) return false;
    if (kind == QMEmbeddedRefKind::kDualDialogue) {
        QMEmbeddedDualDialogue block;
        return tx.FindEmbeddedRef(block, offset, kind) == offset;
    }
    QMEmbeddedOmittedScene marker;
    return tx.FindEmbeddedRef(marker, offset, kind) == offset;
}

}  // namespace

void QMEditOmittedSceneAction::Run(QMMouseEvent&) { QMEditOmittedScene(fText, fOffset); }

bool QMHasOmittedSceneAt(QMSPText& text, int32_t position) {
    QMTxText* tx = TxOf(text);
    return tx != nullptr && HasObjectAt(*tx, position, QMEmbeddedRefKind::kOmittedScene);
}

void QMEditOmittedScene(QMSPText& text, int32_t position) {
    QMTxText* tx = TxOf(text);
    if (tx == nullptr || !HasObjectAt(*tx, position, QMEmbeddedRefKind::kOmittedScene)) return;
    // Escape and the close box answer the middle button: it leaves the
    // script as it is.
    const int answer = ShowThreeButtonDialog(
        kUnomitCaption, "This scene is omitted from the script. Edit its text, or bring the scene back?", {},
        "&Edit", "Cancel", "&Unomit");
    if (answer == kEditAnswer) {
        if (auto* center = QMNotificationCenter::Instance())
            center->PostNamedMessage(std::string(QMNotificationNames::kTextChanged), nullptr);
        const QMRect caret = tx->GetCaretRect(QMTextPosition(position));
        const QMPoint corner = tx->SurfacePointToScreen(QMPoint(caret.x, caret.y));
        if (QMScriptNoteWindowFactory* windows = QMScriptNoteWindowFactory::Instance())
            windows->EditOmittedScene(text, position, QMRect(corner.x, corner.y, 10, 10));
        return;
    }
    if (answer != kUnomitAnswer) return;
    // The marker stands in the scene's heading paragraph: that scene is
    // restored.
    text.GetScript().RefreshSceneList();
    {
        // The inner block closes the undo step before the scene list is refreshed and listeners
        // are told, so they see the finished change. The scene is named by the start of its
        // paragraph, not by the marker's own position.
        const QMUndoActionScope action(*tx, kOmitAction);
        QMScene(&text, text.GetParagraphRange(position).GetStart()).Unomit();
    }
    text.GetScript().RefreshSceneList();
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(std::string(QMNotificationNames::kScriptChanged), &text);
}

bool QMStoreOmittedSceneText(QMSPText& text, TxBlockRef embed, QMTxText& edited, const QMRect& windowRect) {
    QMTxText* tx = TxOf(text);
    if (tx == nullptr || embed == 0) return false;
    QMEmbeddedOmittedScene marker;
    for (int32_t at = tx->FindEmbeddedRef(marker, 0, QMEmbeddedRefKind::kOmittedScene); at >= 0;
         at = tx->FindEmbeddedRef(marker, at + 2, QMEmbeddedRefKind::kOmittedScene)) {
        // Each hit binds the same marker object anew, so this compares the embed just found.
        // Searching again from two past the hit keeps the loop from finding it twice, and a
        // negative answer ends it.
        if (marker.GetBoundEmbed() != embed) continue;
        marker.SetText(edited);
        marker.SetRect(windowRect);
        marker.Store();
        return true;
    }
    return false;
}

void QMExpandDualDialogueAction::Run(QMMouseEvent&) {
    QMTxText* tx = TxOf(fText);
    if (tx == nullptr || !HasObjectAt(*tx, fOffset, QMEmbeddedRefKind::kDualDialogue)) return;
    // The toggle is given no offset and works from the selection, so an empty selection must be
    // put at the block first.
    tx->SetSelection(QMRangeSpec(fOffset, fOffset), QMRedraw::kNo);
    QMToggleDualDialogue(fText);
}

bool QMOpenEmbeddedObject(QMTxText& text, int32_t kind, int32_t offset) {
    auto* script = dynamic_cast<QMSPTxText*>(&text);
    auto* listener = dynamic_cast<QMTxMouseListener*>(text.GetMouseListener());
    // The action keeps a reference to the owner, so a text without one cannot be served, and the
    // owner must outlive the pending action.
    if (script == nullptr || script->GetOwner() == nullptr || listener == nullptr || offset < 0) return false;
    QMSPText& owner = *script->GetOwner();
    if (kind == QMEmbeddedRefKind::kDualDialogue)
        listener->SetClickAction(std::make_unique<QMExpandDualDialogueAction>(owner, offset));
    else if (kind == QMEmbeddedRefKind::kOmittedScene)
        listener->SetClickAction(std::make_unique<QMEditOmittedSceneAction>(owner, offset));
    else
        return false;
    return true;
}
