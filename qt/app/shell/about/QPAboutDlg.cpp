/*
 * Paints the program's picture off screen and shows it as the dialog's whole client area. Picture
 * lays the background down first and writes the two version labels over it; paintEvent asks for a
 * new picture at each repaint, so none is kept between them. Releasing a mouse button over the box
 * accepts the dialog and so closes it, while Escape is left to QDialog.
 */
#include "QPAboutDlg.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "QMVersionCheck.h"

namespace {

// The picture's own art: the program's name on a paper-coloured page
// with a few lines of screenplay.
void PaintBackground(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, QPAboutDlg::kHeight);
    sky.setColorAt(0, QColor(250, 248, 240));
    sky.setColorAt(1, QColor(226, 222, 208));
    painter.fillRect(QRect(0, 0, QPAboutDlg::kWidth, QPAboutDlg::kHeight), sky);
    painter.setPen(QColor(40, 40, 40));
    QFont title(QStringLiteral("Courier Prime"), 34, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(0, 60, QPAboutDlg::kWidth, 60), Qt::AlignHCenter, QStringLiteral("Quillmate"));
    QFont line(QStringLiteral("Courier Prime"), 10);
    painter.setFont(line);
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRect(0, 118, QPAboutDlg::kWidth, 20), Qt::AlignHCenter,
                     QStringLiteral("The word processor for screenplays"));
    const char* lines[] = {"FADE IN:", "", "INT. WRITER'S ROOM - NIGHT", "", "A blank page waits."};
    // drawText takes y as the baseline, so the five strings stand at 240, 256, 272, 288 and 304,
    // the empty ones leaving blank rows.
    int y = 240;
    for (const char* text : lines) {
        painter.drawText(60, y, QString::fromLatin1(text));
        y += 16;
    }
}

// Text drawn on the window's background colour, as the box's labels are.
void DrawLabel(QPainter& painter, const QPoint& at, const QString& text, const QColor& colour) {
    QFont font(QStringLiteral("Verdana"), 7, QFont::Bold);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Measured in the font just set, so the patch of window colour fits the text; it must be
    // filled before the text is drawn.
    const QRect box(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(box, QPalette().color(QPalette::Window));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

QPAboutDlg::QPAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Quillmate"));
    // The client area is the picture's size, whatever the window adds.
    setFixedSize(kWidth, kHeight);
}

QImage QPAboutDlg::Picture() const {
    // A new QImage starts with undefined pixels; PaintBackground's gradient covers them all, so it
    // has to run before the labels.
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    PaintBackground(painter);
    DrawLabel(painter, QPoint(311, 170), QStringLiteral("VERSION:"), QColor(128, 128, 128));
    DrawLabel(painter, QPoint(324, 185), QString::fromLatin1(kQMVersionBuildText).toUpper(),
              QPalette().color(QPalette::WindowText));
    return picture;
}

void QPAboutDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture());
}

void QPAboutDlg::mouseReleaseEvent(QMouseEvent*) { accept(); }
