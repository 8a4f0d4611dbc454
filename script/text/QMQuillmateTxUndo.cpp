#include "QMQuillmateTxUndo.h"

#include <algorithm>

#include "QMSPParagraphDataMgr.h"
#include "QMTxText.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"

namespace {

// Undo action ids of script edits and the string that names each.
struct ActionName {
    int32_t action;
    QMStringResourceID key;
};
const ActionName kActionNames[] = {
    {12, QMStringKeys::kCore[31]},        {13, QMStringKeys::kCore[30]},        {14, QMStringKeys::kCore[32]},
    {17, QMStringKeys::kCore[26]},        {18, QMStringKeys::kCore[34]},        {19, QMStringKeys::kCore[33]},
    {22, QMStringKeys::kCore[28]},        {1000, QMStringKeys::kQuillmate[27]}, {1002, QMStringKeys::kQuillmate[28]},
    {1003, QMStringKeys::kQuillmate[29]}, {1004, QMStringKeys::kQuillmate[47]}, {1005, QMStringKeys::kQuillmate[48]},
    {1006, QMStringKeys::kQuillmate[30]}, {1008, QMStringKeys::kQuillmate[24]}, {1009, QMStringKeys::kQuillmate[26]},
    {1011, QMStringKeys::kQuillmate[25]}, {1012, QMStringKeys::kQuillmate[23]},
    {1017, QMStringKeys::kQuillmate[544]},
};

}  // namespace

QMQuillmateTxUndo::QMQuillmateTxUndo(int32_t kind, QMTxText& text, QMScriptUndoSource& script)
    : QMTxUndo(kind, text),
      fScript(script),
      fParagraphRuns(script.GetParagraphDataMgr().CopyRuns()),
      fRecords(script.SnapshotRecords()) {}

QMQuillmateTxUndo::~QMQuillmateTxUndo() = default;

std::string QMQuillmateTxUndo::GetName() const {
    for (const ActionName& name : kActionNames)
        if (name.action == GetKind()) return MakeResourceString(name.key);
    return QMTxUndo::GetName();
}

void QMQuillmateTxUndo::AfterUndo() {
    fScript.GetParagraphDataMgr().SetRuns(fParagraphRuns);
    if (fRecords) fRecords->Restore();
    // The engine gives back the characters and formats it took, but the
    // paragraphs an undone deletion or paste joined or split may be left
    // with another paragraph's style: from the paragraph before the undone
    // range's to the one after it, each keeps to one element.
    const QMGenericRange<int> selection = GetText().GetSelectionRange();
    fScript.KeepElementsWhole(std::max(selection.GetStart() - 1, 0), selection.GetEnd() + 1);
}
