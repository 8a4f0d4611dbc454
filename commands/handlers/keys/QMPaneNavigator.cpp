/*
 * Takes a pane to a scene or a script note, with one navigator for text displays and another for
 * scene panes. Each navigator casts its pane when it is called and returns quietly if the pane,
 * script or note is not there. Both find a note through the same offset lookup; the text navigator
 * then selects text at that offset, while the scene navigator converts it to a scene index. Scene
 * lists are rebuilt if stale before an index is looked up in the script.
 */
#include "QMPaneNavigator.h"

#include <optional>

#include "QMGenericRange.h"
#include "QMNestedRangeSpec.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSPTxTextBase.h"
#include "QMScene.h"
#include "QMScenePane.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"

namespace {

using Range = QMGenericRange<int>;

QMTextDisplay* TextDisplayOf(QMDisplayPane* pane) { return dynamic_cast<QMTextDisplay*>(pane); }

// Accepts the null that TextDisplayOf gives for another kind of pane, so callers need only test
// the script.
QMSPText* ScriptOf(QMTextDisplay* display) { return display ? ScriptTextOf(display->GetTextInterface()) : nullptr; }

// Where the note of that id stands: the start of the paragraph that
// carries it; nothing for an id no note has.
std::optional<int32_t> NoteOffset(QMSPText& script, int32_t noteId) {
    if (noteId == -1) return std::nullopt;
    QMScriptNoteMgr& notes = script.GetTextData().GetScriptNoteMgr();
    if (notes.FindNote(noteId) == nullptr) return std::nullopt;
    const int32_t offset = notes.FindParagraphOfNote(script.GetParagraphDataMgr(), noteId);
    // A note can be known to the manager and still have no paragraph carrying it; the negative
    // offset then becomes "nothing" as well.
    if (offset < 0) return std::nullopt;
    return offset;
}

}  // namespace

void QMScriptTextPaneNavigator::NavigateToScene(int32_t sceneIndex) {
    QMTextDisplay* display = TextDisplayOf(GetPane());
    QMSPText* script = ScriptOf(display);
    if (!script) return;
    QMScript& owner = script->GetScript();
    // The rebuild must come before GetScene, or the index could be looked up in a list that no
    // longer fits the text.
    owner.RebuildSceneListIfStale();
    const QMScene scene = owner.GetScene(sceneIndex);
    if (!scene.IsValid()) return;
    const int32_t start = scene.GetRange().GetStart();
    display->SelectRange(QMRangeSpec(start, start), QMRedraw::kNo);
    display->SelectRangeAndShow(QMTextDisplay::kShowInThirds, QMRangeSpec(start, start));
}

void QMScriptTextPaneNavigator::NavigateToScriptNote(int32_t noteId, bool scroll) {
    QMTextDisplay* display = TextDisplayOf(GetPane());
    QMSPText* script = ScriptOf(display);
    QMTextInterface* text = display ? display->GetTextInterface() : nullptr;
    if (!script || !text) return;
    const std::optional<int32_t> anchor = NoteOffset(*script, noteId);
    if (!anchor) return;
    // The sentences before the note, for context: each step goes to the
    // start of the sentence that ends just before the last one's start;
    // the earliest of them is brought into view.
    const int32_t b = *anchor;
    std::optional<Range> context;
    int32_t c = b;
    // Suppose the note's paragraph starts at 100 and the sentences before it start at 80, 60, 45,
    // 30 and 10. The first step asks for the sentence at 99 and gets 80, the next asks at 79, and
    // after five steps the range shown is the sentence starting at 10. The walk ends sooner at the
    // start of the text.
    for (int step = 0; c > 0 && step < kContextSentences; ++step) {
        const Range sentence = text->ResolveRange(QMSentenceRangeSpec(QMRangeSpec(c - 1, c - 1)));
        context = sentence;
        if (sentence.GetStart() >= c) break;  // no earlier sentence start
        c = sentence.GetStart();
    }
    // A note at offset 0 has no sentence before it, so the empty range at the note itself is
    // shown.
    const Range shown = context ? *context : Range(b, b);
    display->SelectRange(QMRangeSpec(shown), QMRedraw::kNo);
    if (scroll) display->SelectRangeAndShow(QMTextDisplay::kShowInThirds, QMRangeSpec(shown));
    // The note's whole paragraph, its return included, is what ends up
    // selected.
    display->SelectRange(QMRangeSpec(b, b), QMRedraw::kNo);
    display->SelectRange(QMParagraphRangeSpec::InitWholeParagraph(QMRangeSpec(b, b)), QMRedraw::kNo);
}

void QMScenePaneNavigator::NavigateToScene(int32_t sceneIndex) {
    // QMScenePane is an interface outside the QMDisplayPane type, so only a dynamic_cast can get
    // from one to the other.
    auto* pane = dynamic_cast<QMScenePane*>(GetPane());
    if (!pane) return;
    pane->Select(sceneIndex);
    pane->ScrollToItem(sceneIndex);
}

void QMScenePaneNavigator::NavigateToScriptNote(int32_t noteId, bool scroll) {
    auto* pane = dynamic_cast<QMScenePane*>(GetPane());
    QMScript* owner = pane ? pane->GetPaneScript() : nullptr;
    if (!owner) return;
    const std::optional<int32_t> anchor = NoteOffset(owner->GetText(), noteId);
    if (!anchor) return;
    owner->RebuildSceneListIfStale();
    const int32_t scene = owner->FindSceneOfParagraph(*anchor);
    // The result is checked against both ends of the scene list, so a paragraph outside the scenes
    // leaves the selection as it was.
    if (scene < 0 || scene >= owner->GetSceneCount()) return;
    pane->Select(scene);
    if (scroll) pane->ScrollToItem(scene);
}

std::unique_ptr<QMPaneNavigator> QMMakePaneNavigator(QMDisplayPane* pane) {
    // The text display is tested first and would win for a pane that was both kinds. A null pane
    // fails both casts and gets the null navigator.
    if (TextDisplayOf(pane)) return std::make_unique<QMScriptTextPaneNavigator>(pane);
    if (dynamic_cast<QMScenePane*>(pane)) return std::make_unique<QMScenePaneNavigator>(pane);
    return std::make_unique<QMNullPaneNavigator>();
}
