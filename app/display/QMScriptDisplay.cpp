#include "QMScriptDisplay.h"

#include "QMLockedPageMgr.h"
#include "QMMultiPageText.h"
#include "QMSPText.h"
#include "QMSplitViewState.h"
#include "QMSceneSummaries.h"
#include "QMTxText.h"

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
    return mode != QMDisplayModes::kSpeedView || !GetSPText().GetTextData().GetLockedPageMgr().HasLockedPages();
}

void QMScriptDisplay::SetDisplayMode(int32_t mode) {
    QMMultiPageText* pages = Pages();
    if (!pages || !CanUseDisplayMode(mode)) return;
    ShowInMode(*pages, mode);
}
