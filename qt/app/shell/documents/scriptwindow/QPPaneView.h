#pragma once

// One pane of a script window: the script's text, or a scene pane (index
// cards, scene view). The splitter asks each pane what it shows (its panel
// type and display mode, as the document stores them), switches its
// display mode and gives it the focus. Its display face is what the core
// sees of it as the active pane.

#include <QWidget>

#include <cstdint>

class QMDisplayPane;

class QPPaneView : public QWidget {
public:
    using QWidget::QWidget;

    virtual int16_t PanelType() const = 0;
    virtual int32_t DisplayMode() const = 0;
    // Shows the pane in another mode of its panel type.
    virtual void SetDisplayMode(int32_t mode) = 0;
    // The widget that takes the keyboard for the pane.
    virtual QWidget& FocusWidget() = 0;
    // The text window, or the scene pane's core.
    virtual QMDisplayPane& DisplayPane() = 0;
    bool HasFocus() { return FocusWidget().hasFocus(); }
};
