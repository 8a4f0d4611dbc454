#include "QPToolTipStatic.h"

#include <QHelpEvent>
#include <QToolTip>

#include "QPConvert.h"

QPToolTipStatic::QPToolTipStatic(QWidget* parent) : QLabel(parent), fColour(QMColor::WindowTextColor()) {}

void QPToolTipStatic::SetTextColor(const QMColor& colour) {
    fColour = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QPToQColor(colour));
    setPalette(colours);
}

bool QPToolTipStatic::event(QEvent* event) {
    // The tooltip is asked for when it is shown, so it is the text of now.
    if (event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}
