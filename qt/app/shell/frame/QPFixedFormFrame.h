#pragma once

// A document window of the main window's area for a form of a fixed size:
// it cannot be maximised or resized, and it takes the size its form asks
// for (the form's size hint), growing to it first and then shrinking to
// it. Nothing in the program opens a form in one yet; a form view that
// wants a fixed window takes this frame.

#include <QMdiSubWindow>

class QPFixedFormFrame : public QMdiSubWindow {
public:
    // The frame shows the form and owns it.
    explicit QPFixedFormFrame(QWidget* form, QWidget* parent = nullptr);

    // Sizes the frame to its form once more (after the form changed).
    void ResizeToForm();
};
