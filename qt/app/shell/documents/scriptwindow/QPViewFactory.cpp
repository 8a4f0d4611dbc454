/*
 * Builds the pane widgets of a script window. CreateView turns a panel type into a script pane or
 * a scene pane and gives it the callback for switching panes; a script pane lays out a text
 * display with its scroll bars and forwards mode and focus requests to that display. The panes are
 * plain pointers, owned by the Qt parent passed in.
 */
#include "QPViewFactory.h"

#include <QKeyEvent>
#include <QLabel>
#include <QGridLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "QMSplitViewState.h"
#include "QPSPDisplay.h"
#include "QPScenePaneView.h"

QPScriptView::QPScriptView(QMSPDocument& document, int32_t mode, QWidget* parent)
    : QPPaneView(parent),
      fDisplay(new QPSPDisplay(document, mode, this)),
      fVertical(new QScrollBar(Qt::Vertical, this)),
      fHorizontal(new QScrollBar(Qt::Horizontal, this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fDisplay, 0, 0);
    layout->addWidget(fVertical, 0, 1);
    layout->addWidget(fHorizontal, 1, 0);
    // Clicking a bar leaves the keyboard with the text.
    fVertical->setFocusPolicy(Qt::NoFocus);
    fHorizontal->setFocusPolicy(Qt::NoFocus);
    // A hidden widget takes no space in a Qt layout, so the text has the pane's full height until
    // this bar is shown.
    fHorizontal->hide();
    fDisplay->SetScrollBars(fVertical, fHorizontal);
    // Focus given to the pane itself passes to the display, so typing reaches the text.
    setFocusProxy(fDisplay);
}

int16_t QPScriptView::PanelType() const { return QMPanelTypes::kScript; }

int32_t QPScriptView::DisplayMode() const { return fDisplay->GetPaneMode(); }

void QPScriptView::SetDisplayMode(int32_t mode) { fDisplay->SetPaneMode(mode); }

QWidget& QPScriptView::FocusWidget() { return *fDisplay; }

QMDisplayPane& QPScriptView::DisplayPane() { return *fDisplay; }

QPPaneView* QPViewFactory::CreateView(int16_t panelType, int32_t displayMode, QMSPDocument& document,
                                      const std::function<void()>& switchPane, QWidget* parent) const {
    if (panelType == QMPanelTypes::kScript) {
        auto* view = new QPScriptView(document, displayMode, parent);
        view->Display().SetSwitchPane(switchPane);
        return view;
    }
    // The script type has already returned, so only the two scene types get past this test; type
    // 4, for example, gives null before any widget is made.
    if (panelType != QMPanelTypes::kIndexCards && panelType != QMPanelTypes::kSceneView) return nullptr;
    auto* scenes = new QPScenePaneView(document, panelType, displayMode, parent);
    scenes->SetSwitchPane(switchPane);
    return scenes;
}
