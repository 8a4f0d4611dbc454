#pragma once

// Makes the pane of a script window for a panel type:
//
//   1  the script's text (QPScriptView over a QPSPDisplay)
//   3  index cards, 5  scene view: the pane that the scene views'
//      factory makes when one is registered, else a plain pane that
//      names what it stands for
//
// Any other panel type makes no pane.

#include <cstdint>
#include <functional>

#include "QMAbstractSingleton.h"
#include "QPPaneView.h"

class QMSPDocument;
class QScrollBar;
class QPSPDisplay;

// What the window needs of the scene views (index cards and the scene
// view): a pane of that panel type and display mode over the script. Held
// program-wide; none is registered while the scene views are not built.
class QPScenePaneFactory : public QMAbstractSingleton<QPScenePaneFactory> {
public:
    virtual QPPaneView* CreateScenePane(int16_t panelType, int32_t displayMode, QMSPDocument& document,
                                        QWidget* parent) = 0;
};

// The script's text in a pane, with a vertical scroll bar beside it (and a
// horizontal one below while the page is wider than the pane).
class QPScriptView : public QPPaneView {
public:
    QPScriptView(QMSPDocument& document, int32_t mode, QWidget* parent);
    int16_t PanelType() const override;
    int32_t DisplayMode() const override;
    void SetDisplayMode(int32_t mode) override;
    QWidget& FocusWidget() override;
    QPSPDisplay& Display() const { return *fDisplay; }
    QScrollBar& VerticalScrollBar() const { return *fVertical; }
    QScrollBar& HorizontalScrollBar() const { return *fHorizontal; }

private:
    QPSPDisplay* fDisplay;
    QScrollBar* fVertical;
    QScrollBar* fHorizontal;
};

// Index cards or the scene view while no scene pane can be made: an empty
// pane that says which view it stands for and takes the focus.
class QPScenePlaceholderView : public QPPaneView {
public:
    QPScenePlaceholderView(int16_t panelType, int32_t mode, QWidget* parent);
    int16_t PanelType() const override { return fPanelType; }
    int32_t DisplayMode() const override { return fMode; }
    void SetDisplayMode(int32_t mode) override;
    QWidget& FocusWidget() override { return *this; }
    // Alt+F6 runs it.
    void SetSwitchPane(std::function<void()> switchPane) { fSwitchPane = std::move(switchPane); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowName();

    int16_t fPanelType;
    int32_t fMode;
    std::function<void()> fSwitchPane;
};

class QPViewFactory {
public:
    // Null for a panel type that has no pane. switchPane is what Alt+F6
    // runs in the pane.
    QPPaneView* CreateView(int16_t panelType, int32_t displayMode, QMSPDocument& document,
                           const std::function<void()>& switchPane, QWidget* parent) const;
};

namespace QPViewFactoryTexts {
inline constexpr const char* kIndexCards = "Index Cards";
inline constexpr const char* kSceneView = "Scene View";
}  // namespace QPViewFactoryTexts
