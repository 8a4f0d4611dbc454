#pragma once

// The arrangement a script window shows, and the split, swap and view-mode
// commands that change it. The window calls DoCommand for these command
// ids and UpdateCommand for their menu state, and lays out its panes from
// the answers (panes, their kinds, the active one, the splitter position);
// ToState and Apply carry the arrangement to and from the document.
//
//   Split Vertically     one pane: a second pane of the active pane's kind
//                        beside it, active, at half the width; stacked
//                        panes turn side by side
//   Split Horizontally   the same, stacked, at half the height
//   Unsplit              one pane of the kind of the pane that was active
//   Swap Panels          the panes trade places; the active one stays
//                        active in its new place (split windows only)
//
// The commands are disabled in a read-only document and during a
// collaboration session; Speed View also while the script has locked pages.

#include <cstdint>

#include "QMCommandIDs.h"
#include "QMSplitViewState.h"

struct QMPaneKind {
    int16_t panelType = QMPanelTypes::kScript;
    int32_t displayMode = QMDisplayModes::kPageView;
    bool operator==(const QMPaneKind&) const = default;
};

struct QMSplitCommandState {
    bool known = false;  // false: not one of these commands
    bool enabled = false;
    bool checked = false;
};

class QMSplitLayout {
public:
    // One pane, the script in page view, in a client area of this size.
    QMSplitLayout(int width, int height);

    void SetClientSize(int width, int height);
    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }
    void SetCollaborating(bool collaborating) { fCollaborating = collaborating; }
    void SetHasLockedPages(bool locked) { fLockedPages = locked; }

    int16_t GetSplitType() const { return fSplitType; }
    bool IsSplit() const { return fSplitType != QMSplitTypes::kOnePane; }
    // Pane 1 is the upper or left one. Pane 2 of a window with one pane is
    // of no kind (panel type 0).
    QMPaneKind GetPane(int pane) const;
    int GetActivePane() const { return fActivePane; }
    // The upper pane's height or the left pane's width; 0 with one pane.
    int GetSplitterPosition() const { return fSplitterPosition; }
    void SetSplitterPosition(int pixels);
    void ActivatePane(int pane);
    // The other pane of a split window becomes active (Alt+F6).
    void SwitchPane();

    // Runs one of the commands above; answers whether the arrangement
    // changed (the window then lays out its panes again).
    bool DoCommand(int32_t commandID);
    QMSplitCommandState UpdateCommand(int32_t commandID) const;

    // The arrangement to keep with the document.
    QMSplitViewState ToState() const;
    // Takes a stored arrangement; one that is not valid leaves the layout
    // as it is. The state's read-only flag becomes the layout's.
    bool Apply(const QMSplitViewState& state);

private:
    bool Split(int16_t splitType);
    bool Unsplit();
    bool Swap();
    bool ChangeActiveKind(QMPaneKind kind);
    int HalfSize(int16_t splitType) const;
    bool Disabled() const { return fReadOnly || fCollaborating; }

    int fWidth;
    int fHeight;
    int16_t fSplitType = QMSplitTypes::kOnePane;
    QMPaneKind fPanes[2];
    int fActivePane = 1;
    int fSplitterPosition = 0;
    bool fReadOnly = false;
    bool fCollaborating = false;
    bool fLockedPages = false;
};
