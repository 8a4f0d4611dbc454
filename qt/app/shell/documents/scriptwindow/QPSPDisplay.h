#pragma once

// The text window of a script pane. Every script pane of a window shows
// the one script text, each in its own display mode (page, speed or
// normal view) and at its own scroll position: the pane that draws puts
// the text into its mode first. A pane that does not draw follows the
// edits made through another pane: it is drawn again once they are done.
//
// Alt+F6 asks the window to move the focus to its other pane. The
// status bar's scene pane (61548) shows the scene number of the caret's
// scene, or that it has none; the page pane (61549) the caret's page of
// the last page; the element pane (61550) the caret's paragraph's
// element.

#include <cstdint>
#include <functional>
#include <string>

#include "QMChangeDisplayModeCommand.h"
#include "QMObserver.h"
#include "QMScriptDisplay.h"
#include "QPTextColorManager.h"
#include "QPTxWindow.h"

class QMCommandUIObject;
class QMSPDocument;

// Its colours (QPTextColorManager) are the script text's: the background,
// the text and the invisibles colours of the text, and the program's
// Typefill colour; setting one redraws every pane of the window.
class QPSPDisplay : public QPTxWindow,
                    public QPTextColorManager,
                    public QMScriptDisplay,
                    public QMDisplayModePaneSource,
                    private QMObserver {
public:
    QPSPDisplay(QMSPDocument& document, int32_t mode, QWidget* parent = nullptr);
    ~QPSPDisplay() override;

    QMSPText& GetSPText() override;
    // The script pane's sender is the text window's (its "Pane Activated").
    const void* GetPaneSender() const override { return AsSender(); }

    // The pane's own mode; the text is shown in it while this pane draws.
    int32_t GetPaneMode() const { return fMode; }
    // Switches the pane: the text goes into the mode and the caret's
    // paragraph stays in view. A mode the script refuses (speed view with
    // locked pages) is not taken.
    void SetPaneMode(int32_t mode);
    // The element of the list at the index for the paragraphs of the
    // selection, as one undo step; nothing for an index outside the list.
    void ChangeCurrentElement(int32_t index);
    // The element list's index of the caret's paragraph's element; -1
    // when it has none.
    int32_t CurrentElementIndex();
    // The status panes' texts; false for other ids.
    bool UpdateStatusPane(int32_t paneID, QMCommandUIObject& item);

    // Alt+F6 runs it.
    void SetSwitchPane(std::function<void()> switchPane) { fSwitchPane = std::move(switchPane); }

    // The view commands' face of the pane. A switch goes through
    // `switchMode` (the window's pane layout, which records each pane's
    // mode) when one is set, else straight to SetPaneMode.
    QMDisplayModePane& GetDisplayModePane() override { return fModes; }
    void SetModeSwitch(std::function<void(int32_t)> switchMode) { fModeSwitch = std::move(switchMode); }

    // The text window's items; then, on an empty selection in a cue that
    // takes edits, a separator and the character extensions (O.S.), (o.s.),
    // (V.O.), (v.o.) and the script's CONT'D, each checked when the cue
    // holds it already.
    QMContextMenuItems GetContextMenuItems() override;

    QMColor GetBackgroundColour() const override;
    void SetBackgroundColour(const QMColor& colour) override;
    QMColor GetTextColour() const override;
    void SetTextColour(const QMColor& colour) override;
    QMColor GetInvisiblesColour() const override;
    void SetInvisiblesColour(const QMColor& colour) override;
    QMColor GetTypefillColour() const override;
    void SetTypefillColour(const QMColor& colour) override;
    const QMTxText* GetManagedText() const override;

    // The pane's timer: the text window's work, then the status bar's key
    // hint while this pane has the focus, by the keys held: with Control
    // and Alt, or either with Shift, the script's macros for exactly those
    // keys; with Control alone, the element shortcuts; else what Tab and
    // Return make at the caret. When another kind of window has the focus,
    // a hint left in the status bar is taken back.
    void Perform() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool HasFocus() const override { return hasFocus(); }
    bool TextTaken() override;

private:
    class Modes : public QMDisplayModePane {
    public:
        explicit Modes(QPSPDisplay& display) : fDisplay(display) {}
        QMDisplayMode GetDisplayMode() override;
        bool AcceptsDisplayMode(QMDisplayMode mode) override;
        void SetDisplayMode(QMDisplayMode mode) override;
        bool IsShared() override;
        int32_t GetVerticalScroll() override;
        void ScrollBy(int32_t pixels) override;
        void ScrollSelectionIntoView() override;
        int32_t GetZoom() override;

    private:
        QPSPDisplay& fDisplay;
    };

    // The text's edits: the pane draws again once they are done. A new
    // selection: the active pane says, once the event is done, whether it
    // covers other scenes.
    void Notify(const QMNotification& notification) override;
    void FollowSelection();
    std::string KeyHint(Qt::KeyboardModifiers held);
    static std::string PageStatus(QMTxText& text, int32_t caret);
    void FollowText();
    // Every pane of the window draws again, in the colours just set.
    void RedrawFrame();
    // Puts the text into this pane's mode; false when it was in it.
    bool ApplyMode();

    QMSPDocument& fDocument;
    int32_t fMode;
    std::function<void()> fSwitchPane;
    std::function<void(int32_t)> fModeSwitch;
    Modes fModes{*this};
    bool fFollowPending = false;
    bool fSelectionPending = false;
};
