/*
 * Keeps a text's paragraph runs as whole snapshots and swaps them on undo and redo. The first
 * snapshot is taken on construction and the second in Record, so the object must be made before
 * the change and Record called after it.
 */
#include "QMParagraphDataUndo.h"

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMParagraphRun.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSettingsUndoObject.h"

QMParagraphDataUndo::QMParagraphDataUndo(QMSPText& text) : fText(text), fBefore(RunsOf(text)) {}

QMParagraphDataUndo::~QMParagraphDataUndo() = default;

QMParagraphDataUndo::Runs QMParagraphDataUndo::RunsOf(QMSPText& text) {
    return std::make_shared<const std::vector<std::unique_ptr<QMSPParagraphRun>>>(
        text.GetParagraphDataMgr().CopyRuns());
}

void QMParagraphDataUndo::Record(QMUndoMgr* manager, std::string name, std::function<void()> restored) const {
    QMSPText& text = fText;
    // Both closures hold a copy of this one, which refers to the text without owning it: the text
    // must outlive the recorded step.
    auto put = [&text, restored = std::move(restored)](const Runs& runs) {
        text.GetParagraphDataMgr().SetRuns(*runs);
        text.InvalidateAll();
        if (auto* center = QMNotificationCenter::Instance()) {
            center->PostNamedMessage(QMNotificationNames::kSceneNumbersChanged, &text);
            center->PostNamedMessage(QMNotificationNames::kScriptChanged, &text);
        }
        if (restored) restored();
    };
    QMRecordSettingsChange(
        manager, std::move(name), [put, before = fBefore] { put(before); },
        [put, after = RunsOf(text)] { put(after); });
}
