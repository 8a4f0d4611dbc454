#pragma once

// The client area of a script window: one pane, or two stacked or side by
// side, laid out from the window's split layout (QMSplitLayout), which
// decides what the split, swap, unsplit and view-mode commands do and when
// they are enabled and checked. Panes come from the view factory; the two
// panes of a split window each have their own widget, scroll position and
// display mode over the same script.
//
// The splitter answers its commands unless the keyboard focus is in
// another document window: the window then shows them disabled.
// Every change of the arrangement runs the changed callback (the window
// marks its document modified, since the arrangement is saved with it).

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "QMSplitLayout.h"
#include "QMSplitView.h"
#include "QPViewFactory.h"

class QMCommandUIObject;
class QMSPDocument;
class QSplitter;
class QPSPDisplay;

class QPSplitterWnd : public QWidget, public QMSplitView {
public:
    // configure readies each new script pane's text window (its text,
    // keys and commands).
    QPSplitterWnd(QMSPDocument& document, std::function<void(QPSPDisplay&)> configure, QWidget* parent = nullptr);
    ~QPSplitterWnd() override;

    static bool IsSplitCommand(int32_t commandID);
    // Whether the focus lets the splitter take its commands now.
    bool Answers() const;
    // True when the command was one of the splitter's and it answers.
    bool DoCommand(int32_t commandID);
    bool UpdateCommand(int32_t commandID, QMCommandUIObject& item);
    // Alt+F6: the other pane of a split window takes the focus.
    void SwitchPane();

    // QMSplitView. The active panel changing (a click, Alt+F6) posts
    // "Active Panel Changed" with the split view as sender; the pane that
    // becomes active is announced through the display manager.
    bool IsSplit() const override { return fLayout.IsSplit(); }
    int32_t GetActivePaneIndex() const override { return fLayout.IsSplit() ? fLayout.GetActivePane() : 1; }
    QMDisplayPane* GetPaneDisplay(int32_t index) const override;
    void ActivatePane(int32_t index) override;

    // Pane 1 is the upper or left one; pane 2 is null with one pane.
    QPPaneView* Pane(int index) const;
    int ActivePaneIndex() const { return fLayout.GetActivePane(); }
    QPPaneView* ActivePane() const { return Pane(ActivePaneIndex()); }
    // The active pane's text window when it shows the script, else the
    // other pane's; null when no pane shows the script.
    QPSPDisplay* ScriptDisplay() const;
    std::vector<QPSPDisplay*> ScriptDisplays() const;
    const QSplitter& Splitter() const { return *fSplitter; }
    const QMSplitLayout& Layout() const { return fLayout; }

    // The arrangement as the document stores it.
    QMSplitViewState GetState() const;
    // Lays the panes out from a stored arrangement; one that is not valid
    // leaves them as they are.
    void ApplyState(const QMSplitViewState& state);
    void SetReadOnly(bool readOnly);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Brings the pane widgets in line with the layout.
    void Sync();
    void PlacePosition();
    void FocusActive();
    void FollowFocus(QWidget* now);
    // Posts "Active Panel Changed" when the active panel is not `before`.
    void AnnouncePanel(int before);
    void UpdateLockedPages();

    QMSPDocument& fDocument;
    QMSplitLayout fLayout;
    QPViewFactory fFactory;
    QSplitter* fSplitter;
    std::array<QPPaneView*, 2> fPanes{};
    bool fReadOnly = false;
    std::function<void(QPSPDisplay&)> fConfigure;
};
