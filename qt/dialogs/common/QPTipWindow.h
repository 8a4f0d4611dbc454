#pragma once

// A small borderless window that shows one line of text above a point of
// the screen, such as the insertion point. It never takes the focus or
// activates itself, so typing goes on in the text underneath.

#include <QString>
#include <QWidget>
#include <string>

#include "QMPoint.h"

class QPTipWindow : public QWidget {
public:
    // Created hidden.
    explicit QPTipWindow(QWidget* owner = nullptr);

    // The text is in the program's code page.
    void SetText(const std::string& text);
    QString GetText() const { return fText; }

    // Places the tip so that it ends just above `screenPoint`, starting at
    // its x, moved as far as needed to stay on the primary screen, then
    // shows it on top of other windows without activating it.
    void ShowAt(QMPoint screenPoint);
    // Hides the tip where it is.
    void HideTip();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString fText;
};
