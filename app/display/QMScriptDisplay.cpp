/*
 * Switches a script text between its views and reports which scenes its selection covers. The view
 * is not stored here: it is read from the text each time, so it cannot drift from what is shown.
 * The one thing remembered is the list of heading offsets last announced, against which each new
 * selection is compared.
 */
#include "QMScriptDisplay.h"

#include "QMLockedPageMgr.h"
#include "QMMultiPageText.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMSplitViewState.h"
#include "QMSceneSummaries.h"
#include "QMTxText.h"

// Null when the text is not a multi-page one; the mode then reads as speed view and switching does
// nothing.
QMMultiPageText* QMScriptDisplay::Pages() { return dynamic_cast<QMMultiPageText*>(&QMTxTextOf(GetSPText())); }

int32_t QMScriptDisplay::DisplayModeOf(const QMMultiPageText& text) {
    if (!text.IsPageDisplayOn()) return QMDisplayModes::kSpeedView;
    return text.IsPageView() ? QMDisplayModes::kPageView : QMDisplayModes::kNormalView;
}

void QMScriptDisplay::ShowInMode(QMMultiPageText& text, int32_t mode) {
    switch (mode) {
        case QMDisplayModes::kPageView: text.ShowPages(); break;
        case QMDisplayModes::kSpeedView: text.HidePages(); break;
        case QMDisplayModes::kNormalView: text.LayOutPages(); break;
        default: break;
    }
}

int32_t QMScriptDisplay::GetDisplayMode() {
    const QMMultiPageText* pages = Pages();
    return pages ? DisplayModeOf(*pages) : QMDisplayModes::kSpeedView;
}

bool QMScriptDisplay::CanUseDisplayMode(int32_t mode) {
    // Only speed view can be refused. Unknown modes pass here and are dropped by ShowInMode.
    return mode != QMDisplayModes::kSpeedView || !GetSPText().GetTextData().GetLockedPageMgr().HasLockedPages();
}

void QMScriptDisplay::SetDisplayMode(int32_t mode) {
    QMMultiPageText* pages = Pages();
    if (!pages || !CanUseDisplayMode(mode)) return;
    ShowInMode(*pages, mode);
}

// GetSPText is not const, so the const has to be cast away to reach the script.
QMScript* QMScriptDisplay::GetScript() const { return &const_cast<QMScriptDisplay*>(this)->GetSPText().GetScript(); }

std::vector<QMScene> QMScriptDisplay::GetSelectedScenes() const {
    QMScript& script = *GetScript();
    if (script.GetSceneCount() == 0) return {};
    return script.CollectScenes(QMRangeSpec(script.GetText().GetSelectionRange()));
}

int32_t QMScriptDisplay::GetCurrentSceneIndex() const {
    QMScript& script = *GetScript();
    if (script.GetSceneCount() == 0) return -1;
    const int32_t index = script.GetCurrentSceneIndex();
    // Callers get either an index below the scene count or -1.
    return index >= 0 && index < script.GetSceneCount() ? index : -1;
}

std::vector<int32_t> QMScriptDisplay::ScenesOf(const QMGenericRange<int>& range) const {
    std::vector<int32_t> headings;
    // A caret, where start equals end, is still looked up.
    if (range.GetStart() > range.GetEnd()) return headings;  // no range
    for (const QMScene& scene : GetScript()->CollectScenes(QMRangeSpec(range.GetStart(), range.GetEnd())))
        headings.push_back(scene.GetHeadingOffset());
    return headings;
}

bool QMScriptDisplay::SelectionDiffers(const QMGenericRange<int>& range) const {
    // Scenes are compared by heading offset, so a scene whose heading has moved counts as
    // different.
    return ScenesOf(range) != fAnnouncedScenes;
}

void QMScriptDisplay::UpdateSceneSelection(const QMGenericRange<int>& range) {
    std::vector<int32_t> scenes = ScenesOf(range);
    if (scenes == fAnnouncedScenes) return;
    // Stored before posting, so a listener that asks SelectionDiffers already meets the new list.
    fAnnouncedScenes = std::move(scenes);
    PostSelectedSceneChanged();
}
