#include "QPPropertySheet.h"

#include <QKeyEvent>
#include <QTimer>

QPPropertySheet::QPPropertySheet(const QString& caption, QWidget* parent, int firstPage)
    : QTabWidget(parent), fFirstPage(firstPage) {
    setWindowTitle(caption);
}

void QPPropertySheet::showEvent(QShowEvent* event) {
    if (!fShown && fFirstPage >= 0 && fFirstPage < count()) setCurrentIndex(fFirstPage);
    fShown = true;
    QTabWidget::showEvent(event);
}

void QPPropertySheet::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->ignore();
            return;
        default:
            QTabWidget::keyPressEvent(event);
    }
}

QPResizablePropertySheet::QPResizablePropertySheet(const QString& caption, QWidget* parent, int firstPage)
    : QPPropertySheet(caption, parent, firstPage) {
    // A newly shown page is fitted too, once the switch has settled.
    connect(this, &QTabWidget::currentChanged, this, [this] { QTimer::singleShot(0, this, [this] { Refit(); }); });
}

void QPResizablePropertySheet::showEvent(QShowEvent* event) {
    QPPropertySheet::showEvent(event);
    // Measured once the holding window has laid the sheet out.
    QTimer::singleShot(0, this, [this] { Refit(); });
}

void QPResizablePropertySheet::SetPageHeight(int height) {
    fPageHeight = height;
    QTimer::singleShot(0, this, [this] { Refit(); });
}

void QPResizablePropertySheet::Refit() {
    if (!fMeasured && isVisible() && currentWidget()) {
        fExtraHeight = height() - currentWidget()->height();
        fMeasured = true;
    }
    if (fPageHeight < 0 || !fMeasured) return;
    // The width and the top-left corner stay; the pages take the height
    // the sheet leaves them.
    setFixedHeight(fExtraHeight + fPageHeight);
    if (QWidget* page = currentWidget()) page->resize(page->width(), fPageHeight);
}
