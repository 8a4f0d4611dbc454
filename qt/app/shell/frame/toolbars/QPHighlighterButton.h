#pragma once

// The highlighter's colour drop-down on the Format tool bar: the button
// puts the current highlighter colour on the selection (command 50058);
// its arrow opens the highlight-colour menu (" None", the twelve swatches,
// " Custom..." for the colour dialog) with the current colour checked, and
// the colour chosen there becomes the current one and goes on the
// selection at once. The colour is the program's (QPTxWindow::
// GetHighlighterColour), white until one is chosen.

#include <QWidget>

#include <cstdint>
#include <functional>

class QToolButton;

class QPHighlighterButton : public QWidget {
public:
    // `run` runs a command on the program's command route.
    QPHighlighterButton(std::function<void(int32_t)> run, QWidget* parent = nullptr);

    QToolButton* Button() const { return fButton; }
    QToolButton* Arrow() const { return fArrow; }
    // Shows the colour menu below the arrow; true when a colour was chosen.
    bool ChooseColour();

private:
    void ShowColour();

    std::function<void(int32_t)> fRun;
    QToolButton* fButton = nullptr;
    QToolButton* fArrow = nullptr;
};
