// Converting the note anchors of older documents into paragraph notes.

#include <algorithm>

#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScriptNoteEmbeddedRef.h"
#include "QMScriptNoteMgr.h"
#include "QMTxText.h"

namespace {

// The engine keeps an embed in the text as two characters.
constexpr int32_t kAnchorLength = 2;

}  // namespace

int32_t QMScriptNoteMgr::ConvertLegacyAnchors(QMSPText& script) {
    // Embeds can only be searched for in a text of this base class; with another base nothing is
    // changed and 0 comes back.
    auto* base = dynamic_cast<QMSPTxTextBase*>(&script.GetBase());
    if (base == nullptr) return 0;
    QMTxText& tx = base->GetTxText();
    QMGenericRange<int> selection = script.GetSelectionRange();
    QMSPParagraphDataMgr& runs = script.GetParagraphDataMgr();
    int32_t converted = 0;
    for (int32_t from = 0;;) {
        QMScriptNoteEmbeddedRef anchor;
        const int32_t at = tx.FindEmbeddedRef(anchor, from, QMEmbeddedRefKind::kScriptNote);
        if (at < 0) break;
        QMScriptNote note;
        note.SetText(anchor.GetText());
        const QMNoteMarker* marker = FindMarkerById(anchor.GetMarkerId());
        note.SetType(marker ? marker->GetName() : std::string());
        // The paragraph start is at or before the anchor, so removing the anchor's characters
        // below does not move it.
        const int32_t start = script.GetParagraphRange(at).GetStart();
        note.SetAnchor(start);
        // An empty run is made only where none exists, so a run that already lists notes stays as
        // it is.
        if (!runs.FindRun(start)) runs.SetRunData(QMSPParagraphRun(), start);
        const int32_t id = AddNote(note);
        if (QMSPParagraphRun* run = runs.FindRun(start)) run->AddNoteId(id);
        script.DeleteRange(QMRangeSpec(at, at + kAnchorLength));
        // The selection keeps its place in the text that stays.
        auto shift = [at](int32_t offset) { return offset >= at + kAnchorLength ? offset - kAnchorLength
                                                                                : std::min(offset, at); };
        // With an anchor at 10, offset 15 becomes 13, 11 becomes 10 and 4 stays 4.
        selection = QMGenericRange<int>(shift(selection.GetStart()), shift(selection.GetEnd()));
        ++converted;
        // The text behind the removed anchor now starts at `at`, so searching from there also
        // finds an anchor that followed directly.
        from = at;
    }
    if (converted > 0) script.SetSelection(selection);
    return converted;
}
