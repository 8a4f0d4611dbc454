#pragma once

// What the caret keys of the index-card, outline and scene panes ask of
// such a pane: scene items laid out in rows of `columns`, the first
// selected item, and selecting and scrolling by item. Item i is scene i of
// the pane's script; the pane navigator (QMPaneNavigator.h) goes to a
// scene or a script note through the same face.

#include <cstdint>

class QMScript;

class QMScenePane {
public:
    virtual ~QMScenePane() = default;

    virtual int32_t GetItemCount() = 0;
    // At least 1.
    virtual int32_t GetColumnCount() = 0;
    // The height of the first item's rectangle.
    virtual int32_t GetItemHeight() = 0;
    virtual int32_t GetVisibleHeight() = 0;
    // -1 when nothing is selected.
    virtual int32_t GetFirstSelectedItem() = 0;

    // Only item i selected; -1 selects nothing.
    virtual void Select(int32_t item) = 0;
    // From the selection's anchor to item i.
    virtual void ExtendSelectionTo(int32_t item) = 0;
    virtual void ScrollBy(int32_t pixels) = 0;
    // Scrolls the least needed to show the whole item; -1 does nothing.
    virtual void ShowItem(int32_t item) = 0;
    // Brings the item to the top.
    virtual void ScrollToItem(int32_t item) = 0;

    // The script whose scenes the items are; null without one.
    virtual QMScript* GetPaneScript() { return nullptr; }
    // Index cards (not the outline).
    virtual bool IsIndexCardPane() const { return false; }
};
