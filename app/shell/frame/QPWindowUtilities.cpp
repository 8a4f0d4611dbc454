/*
 * Fits a tabbed sheet into a dialog and switches a dialog between its short and long form. Sizes
 * come from widgets that stand as placeholders or markers, with their positions mapped into the
 * dialog's coordinates.
 */
#include "QPWindowUtilities.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QWidget>

bool QPEmbedPropertySheet(QWidget& dialog, QTabWidget* sheet) {
    if (!sheet) return false;
    sheet->setParent(&dialog);
    sheet->setFocusPolicy(Qt::TabFocus);
    sheet->show();
    return true;
}

void QPFitPropertySheet(QWidget& dialog, QTabWidget& sheet, const QWidget* placeholder) {
    if (!placeholder || !dialog.isAncestorOf(placeholder)) return;
    // The placeholder may sit several parents deep, so its corner is mapped to the dialog; mapTo
    // needs the dialog to be an ancestor, which the check above ensures.
    const QRect rect(placeholder->mapTo(&dialog, QPoint(0, 0)), placeholder->size());
    QPFitPropertySheetToRect(sheet, rect);
}

void QPFitPropertySheetToRect(QTabWidget& sheet, const QRect& rect) {
    sheet.setGeometry(rect);
    const int current = sheet.currentIndex();
    // Makes each page current once at the new size, then goes back to the first choice;
    // currentChanged handlers run along the way.
    for (int i = 0; i < sheet.count(); ++i) sheet.setCurrentIndex(i);
    sheet.setCurrentIndex(current);
    sheet.update();
}

bool QPToggleMoreLess(QWidget& dialog, const QWidget& shortMarker, const QWidget& longMarker,
                      QAbstractButton& button) {
    // The button's text is the only record of the state, so nothing else may change it.
    const bool lengthen = button.text() == QString::fromLatin1(kQPMoreText);
    button.setText(QString::fromLatin1(lengthen ? kQPLessText : kQPMoreText));
    const QWidget& marker = lengthen ? longMarker : shortMarker;
    const int height = marker.mapTo(&dialog, QPoint(0, 0)).y();
    // Disabling what lies below the cut keeps Tab out of it: with a height of 200, a child whose
    // top is 199 stays enabled and one at 200 does not.
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(child->geometry().top() < height);
    dialog.setFixedHeight(height);
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !focus->isEnabled()) {
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            if (child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
                child->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    return lengthen;
}
