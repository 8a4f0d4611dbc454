#pragma once

// A push button that never takes the keyboard focus: once a click on it is
// over, the focus goes back to the text window it serves (when it has
// one), so that the writer goes on typing where the click put something.
// The header and footer editor's field buttons are of this kind.

#include <QPointer>
#include <QPushButton>

class QPNonActivatableButton : public QPushButton {
public:
    explicit QPNonActivatableButton(const QString& text, QWidget* parent = nullptr);

    // The window that gets the focus back; not owned (null for none).
    void SetTextWindow(QWidget* window) { fTextWindow = window; }
    QWidget* GetTextWindow() const { return fTextWindow; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> fTextWindow;
};
