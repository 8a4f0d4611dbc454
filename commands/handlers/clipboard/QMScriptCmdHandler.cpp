/*
 * Moves whole scenes between a script and the clipboard. The handler is bound to the script and to
 * its text together, because copying reads ranges of the text while deleting and pasting go
 * through the script. A cut is the copy followed by the deletion within one undo scope. The
 * operations that change the script give up at once when it is read-only; copying has no such
 * check.
 */
#include "QMScriptCmdHandler.h"

#include <memory>

#include "QMClipboardCommands.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSceneScrapFactory.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

QMTxText& TxTextOf(QMScript& script) { return QMTxTextOf(script.GetText()); }

}  // namespace

QMScriptCmdHandler::QMScriptCmdHandler(QMScript& script) : QMTxCmdHandler(&TxTextOf(script)), fScript(script) {}

void QMScriptCmdHandler::CopyScenes(const std::vector<QMScene>& scenes) {
    QMTxText& text = *GetText();
    // The scenes' text one after another in a scratch text, which goes on
    // the clipboard whole.
    QMTxText gathered(nullptr, nullptr);
    for (const QMScene& scene : scenes) {
        const std::unique_ptr<QMTxText> copy = text.CopyRangeToNewText(QMRangeSpec(scene.GetRange()));
        // The insertion point is the current end of the gathered text, so the scenes keep the
        // order of the vector.
        gathered.InsertTextFrom(*copy, QMRangeSpec::QMRangeSpecAtOffset(gathered.GetTextLength()));
    }
    QMCopyRangeToClipboard(gathered, QMProgramRangeSpecs::Document());
    // Added beside the text formats, not in place of them.
    QMSceneScrapFactory::PutScenesOnClipboard(fScript, scenes);
}

void QMScriptCmdHandler::CutScenes(const std::vector<QMScene>& scenes) {
    if (IsReadOnly()) return;
    const QMUndoActionScope action(*GetText(), QMClipboardUndoAction::kCutScenes);
    // The copy has to come first: the scenes' ranges refer to text that the deletion takes out.
    CopyScenes(scenes);
    fScript.DeleteScenes(scenes);
}

void QMScriptCmdHandler::DeleteScenes(const std::vector<QMScene>& scenes) {
    if (IsReadOnly()) return;
    const QMUndoActionScope action(*GetText(), QMClipboardUndoAction::kDeleteScenes);
    fScript.DeleteScenes(scenes);
}

void QMScriptCmdHandler::PasteScenes(int32_t index) {
    if (IsReadOnly()) return;
    const QMUndoActionScope action(*GetText(), QMClipboardUndoAction::kPasteScenes);
    QMSceneScrapFactory::PasteClipboardScenes(fScript, index + 1);
    fScript.RefreshSceneList();
}
