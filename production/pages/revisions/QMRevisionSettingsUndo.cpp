/*
 * Undoes and redoes a change of revision settings together with the marks on the affected text.
 * Each Undo builds the opposite record before changing anything, so undo and redo can alternate
 * over the same runs.
 */
#include "QMRevisionSettingsUndo.h"

#include "QMFontDesc.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSPTxTextBase.h"

namespace {

QMTxText* TxOf(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base ? &base->GetTxText() : nullptr;
}

}  // namespace

void QMSetRevisionOfRuns(QMSPText& text, const std::vector<QMRevisedRun>& runs, bool strip) {
    QMTxText* tx = TxOf(text);
    if (!tx) return;
    // Id 0 clears the mark; otherwise each run gets its own id back. No text undo is prepared,
    // since the settings record already covers the change.
    for (const QMRevisedRun& run : runs)
        tx->SetCharFormat(QMFontDesc::QMFontDescWithCustomStyle(strip ? 0 : run.id), QMRangeSpec(run.start, run.end),
                          QMPrepareUndo::kNo);
}

std::unique_ptr<QMUndoObject> QMRevisionSettingsUndoObject::Undo() {
    QMRevisionMgr& settings = fText.GetTextData().GetRevisionMgr();
    const RunsAction inverse = fAction == RunsAction::kRemark ? RunsAction::kStrip : RunsAction::kRemark;
    // Must come before the assignment below: `settings` refers to the live object, whose present
    // values the redo record needs.
    auto redo = std::make_unique<QMRevisionSettingsUndoObject>(fText, settings, fRuns, inverse);
    settings = fSettings;
    QMSetRevisionOfRuns(fText, fRuns, fAction == RunsAction::kStrip);
    if (QMTxText* tx = TxOf(fText)) tx->InvalidateView();
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kDocModified, &fText.GetScript());
    return redo;
}

QMUndoMgr* QMRevisionSettingsUndoable::GetUndoMgr() const {
    QMTxText* tx = TxOf(fText);
    return tx ? tx->GetUndoMgr() : nullptr;
}

std::unique_ptr<QMUndoObject> QMRevisionSettingsUndoable::CreateUndoObject(int32_t actionID) {
    if (actionID != kQMRevisionSettingsAction) return nullptr;
    // Hands over ownership, so a second call returns null.
    return std::move(fRecord);
}
