#pragma once

// A pane of a document window as the core reaches it (the script's text
// window, an index-card or outline pane): it can be made the active pane,
// and it is the sender of the pane notifications ("Pane Activated", "Pane
// Deactivated", "Text Pane Destroyed", "scene double click", see
// QMNotificationNames).
//
// QMTextDisplay is the pane that shows a text: it gives its text, selects
// ranges in it and scrolls a selection into view. The window layer
// implements both.

#include <cstdint>
#include <string>

#include "QMGenericRange.h"
#include "QMTextOptions.h"

class QMRangeSpec;
class QMTextInterface;

class QMDisplayPane {
public:
    virtual ~QMDisplayPane() = default;
    // Makes the pane the active one: it takes the keyboard focus, and the
    // pane is announced as activated (also when it was the active one).
    virtual void Activate() = 0;
    // The sender of the pane's notifications: its QMDisplayPane face. A
    // display lent on a pane's behalf answers the pane's.
    virtual const void* AsSender() const { return this; }
    // Posts "Pane Activated" with the pane as sender.
    void PostActivated() const;
};

class QMTextDisplay : public QMDisplayPane {
public:
    // Posts "Text Pane Destroyed" with the display as sender.
    ~QMTextDisplay() override;

    // The undo action of a replaced selection.
    static constexpr int32_t kReplaceSelectionAction = 18;

    // Null while the pane shows no text.
    virtual QMTextInterface* GetTextInterface() = 0;
    virtual void SelectRange(const QMRangeSpec& range, QMRedraw redraw) = 0;
    // How SelectRangeAndShow scrolls: kShowInThirds puts the range a third
    // of the way down.
    static constexpr int32_t kShowInThirds = 1;
    // Selects the range and scrolls it into view by the mode.
    virtual void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) = 0;

    // The selection the pane shows: its text's; the no-range value without
    // a text.
    virtual QMGenericRange<int> GetSelectionRange();
    // Scrolls the selection into view, unless the text's drawing is held.
    virtual void ShowSelection();
    // Replaces the selection by the text as one undo step (action 18);
    // nothing without a text or in a read-only one.
    virtual void ReplaceSelection(const std::string& text);
};
