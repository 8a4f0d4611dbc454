#include "QMEmbeddedObjectActions.h"

#include <string>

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
#include "QMTxMouseListener.h"
#include "QMUndoable.h"

namespace {

constexpr int32_t kOmitAction = 1017;

QMTxText* TxOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base ? &base->GetTxText() : nullptr;
}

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

// The marker stands in the scene's heading paragraph: that scene is
// restored.
void QMEditOmittedSceneAction::Run(QMMouseEvent&) {
    QMTxText* tx = TxOf(fText);
    if (tx == nullptr || !HasObjectAt(*tx, fOffset, QMEmbeddedRefKind::kOmittedScene)) return;
    {
        const QMUndoActionScope action(*tx, kOmitAction);
        QMScene(&fText, fText.GetParagraphRange(fOffset).GetStart()).Unomit();
    }
    fText.GetScript().RefreshSceneList();
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(std::string(QMNotificationNames::kScriptChanged), &fText);
}

void QMExpandDualDialogueAction::Run(QMMouseEvent&) {
    QMTxText* tx = TxOf(fText);
    if (tx == nullptr || !HasObjectAt(*tx, fOffset, QMEmbeddedRefKind::kDualDialogue)) return;
    tx->SetSelection(QMRangeSpec(fOffset, fOffset), QMRedraw::kNo);
    QMToggleDualDialogue(fText);
}

bool QMOpenEmbeddedObject(QMTxText& text, int32_t kind, int32_t offset) {
    auto* script = dynamic_cast<QMSPTxText*>(&text);
    auto* listener = dynamic_cast<QMTxMouseListener*>(text.GetMouseListener());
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
