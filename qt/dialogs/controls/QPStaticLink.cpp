/*
 * Draws a label as a link and opens its address on a left click. Hover and visited state are two
 * flags, and whatever changes one calls ShowColour, which writes the resulting colour into the
 * palette.
 */
#include "QPStaticLink.h"

#include <QApplication>
#include <QMouseEvent>

#include "QMApplicationLauncher.h"
#include "QMCodePage.h"

QPStaticLink::QPStaticLink(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    ShowColour();
}

QColor QPStaticLink::TextColour() const {
    // Hover wins over visited, so an opened link still turns teal under the pointer.
    if (fHover) return HoverColour();
    return fVisited ? VisitedColour() : LinkColour();
}

void QPStaticLink::ShowColour() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, TextColour());
    setPalette(colours);
}

void QPStaticLink::Open() {
    // Once the text has served as the address it is kept, so a later change of text does not
    // change what opens.
    if (fAddress.empty()) {
        const QByteArray utf8 = text().toUtf8();
        fAddress = QMCodePage::FromUTF8(std::string_view(utf8.constData(), size_t(utf8.size())));
    }
    QMApplicationLauncher* launcher = QMApplicationLauncher::Instance();
    if (!launcher) {
        QApplication::beep();
        return;
    }
    // A link the desktop cannot open: the launcher has said why.
    if (!launcher->OpenURL(fAddress)) return;
    fVisited = true;
    ShowColour();
}

// Qt sends the release here even when the pointer has left the label, so the position is checked
// too.
void QPStaticLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A picture is no link.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && pixmap().isNull()) Open();
}

void QPStaticLink::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    fHover = true;
    ShowColour();
}

void QPStaticLink::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    fHover = false;
    ShowColour();
}
