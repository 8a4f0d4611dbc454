#pragma once

// A script window's panes as the core reaches them: one pane, or two
// stacked or side by side, numbered 1 (upper or left) and 2. The window
// layer's splitter implements it; the display manager answers the active
// window's (QMDisplayMgr::GetActiveSplitView).

#include <cstdint>

class QMDisplayPane;

class QMSplitView {
public:
    virtual ~QMSplitView() = default;

    virtual bool IsSplit() const = 0;
    // 1 or 2; 1 with one pane.
    virtual int32_t GetActivePaneIndex() const = 0;
    // The display pane of pane 1 or 2; null for a pane that is not there.
    virtual QMDisplayPane* GetPaneDisplay(int32_t index) const = 0;
    // Makes pane 1 or 2 the active pane and gives it the keyboard focus;
    // nothing for a pane that is not there.
    virtual void ActivatePane(int32_t index) = 0;

    // The sender of "Active Panel Changed".
    const void* AsSender() const { return this; }
};
