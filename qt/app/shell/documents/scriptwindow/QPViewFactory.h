#pragma once

// Makes the pane of a script window for a panel type:
//
//   1  the script's text (QPScriptView over a QPSPDisplay)
//   3  index cards, 5  scene view (the outline): a QPScenePaneView
//
// Any other panel type makes no pane.

#include <cstdint>
#include <functional>

#include "QPPaneView.h"

class QMSPDocument;
class QScrollBar;
class QPSPDisplay;

// The script's text in a pane, with a vertical scroll bar beside it (and a
// horizontal one below while the page is wider than the pane).
class QPScriptView : public QPPaneView {
public:
    QPScriptView(QMSPDocument& document, int32_t mode, QWidget* parent);
    int16_t PanelType() const override;
    int32_t DisplayMode() const override;
    void SetDisplayMode(int32_t mode) override;
    QWidget& FocusWidget() override;
    QMDisplayPane& DisplayPane() override;
    QPSPDisplay& Display() const { return *fDisplay; }
    QScrollBar& VerticalScrollBar() const { return *fVertical; }
    QScrollBar& HorizontalScrollBar() const { return *fHorizontal; }

private:
    QPSPDisplay* fDisplay;
    QScrollBar* fVertical;
    QScrollBar* fHorizontal;
};

class QPViewFactory {
public:
    // Null for a panel type that has no pane. switchPane is what Alt+F6
    // runs in the pane.
    QPPaneView* CreateView(int16_t panelType, int32_t displayMode, QMSPDocument& document,
                           const std::function<void()>& switchPane, QWidget* parent) const;
};
