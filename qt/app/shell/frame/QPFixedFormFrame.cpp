#include "QPFixedFormFrame.h"


QPFixedFormFrame::QPFixedFormFrame(QWidget* form, QWidget* parent) : QMdiSubWindow(parent) {
    // No maximise box and no sizing border: the form keeps its size.
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWidget(form);
    ResizeToForm();
}

void QPFixedFormFrame::ResizeToForm() {
    if (!widget()) return;
    // The form's own size with the title bar and border around it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize wanted = sizeHint();
    // Growing first, then shrinking only, as a form view resizes its frame.
    resize(wanted.expandedTo(size()));
    setFixedSize(wanted);
}
