/*
 * Places tab sheets inside dialogs, switches a dialog between a short and a long height, and finds
 * the document windows of the main frame. The layout helpers work on the widgets passed in and
 * keep no state of their own. The document helpers start from QPMainFrame::Get and its MDI area
 * and yield nothing when either is missing; the walker takes its list once, in the constructor,
 * and hands it out window by window.
 */
#include "QPWindowUtilities.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QWidget>

#include "QPChildFrame.h"
#include "QPMainFrame.h"
#include "QPRTView.h"
#include "QPSplitterWnd.h"
#include "QPTextWindow.h"
#include "QPTitlePageView.h"

bool QPEmbedPropertySheet(QWidget& dialog, QTabWidget* sheet) {
    if (!sheet) return false;
    // setParent hides a widget, so show has to come after it. From here on the dialog owns the
    // sheet.
    sheet->setParent(&dialog);
    sheet->setFocusPolicy(Qt::TabFocus);
    sheet->show();
    return true;
}

void FitPropertySheet(QWidget& dialog, QTabWidget& sheet, const QWidget* placeholder) {
    if (!placeholder || !dialog.isAncestorOf(placeholder)) return;
    const QRect rect(placeholder->mapTo(&dialog, QPoint(0, 0)), placeholder->size());
    FitPropertySheetToRect(sheet, rect);
}

void FitPropertySheetToRect(QTabWidget& sheet, const QRect& rect) {
    sheet.setGeometry(rect);
    const int current = sheet.currentIndex();
    // Steps that change the page emit currentChanged, so a slot connected before this call runs
    // during the tour.
    for (int i = 0; i < sheet.count(); ++i) sheet.setCurrentIndex(i);
    sheet.setCurrentIndex(current);
    sheet.update();
}

bool QPToggleMoreLess(QWidget& dialog, const QWidget& shortMarker, const QWidget& longMarker,
                      QAbstractButton& button) {
    const bool lengthen = button.text() == QString::fromLatin1(kQPMoreText);
    button.setText(QString::fromLatin1(lengthen ? kQPLessText : kQPMoreText));
    const QWidget& marker = lengthen ? longMarker : shortMarker;
    const int height = marker.mapTo(&dialog, QPoint(0, 0)).y();
    // Direct children are judged by their own geometry, which is relative to the dialog; deeper
    // ones follow their parent. This also enables controls that the caller had disabled for other
    // reasons, so the caller must set those again afterwards.
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(child->geometry().top() < height);
    dialog.setFixedHeight(height);
    // If the focus was on a control just cut off, it moves to the first enabled child that Tab can
    // reach.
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

namespace {

enum class DocumentKind { kText, kScript, kNone };

DocumentKind KindOf(const QMdiSubWindow& window) {
    QWidget* shown = window.widget();
    if (dynamic_cast<QPChildFrame*>(shown)) return DocumentKind::kScript;
    // Tested before the text views, so a title page is left out whatever its base class.
    if (dynamic_cast<QPTitlePageView*>(shown)) return DocumentKind::kNone;
    if (dynamic_cast<QPRTView*>(shown) || dynamic_cast<QPTextWindow*>(shown)) return DocumentKind::kText;
    return DocumentKind::kNone;
}

}  // namespace

QPDocumentWalker::QPDocumentWalker() {
    QPMainFrame* frame = QPMainFrame::Get();
    QMdiArea* area = frame ? frame->GetMdiArea() : nullptr;
    if (!area) return;
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    // Text windows T1, T2 and scripts S1, S2 end up as S2, S1, T2, T1.
    for (const DocumentKind kind : {DocumentKind::kText, DocumentKind::kScript})
        for (QMdiSubWindow* window : windows)
            if (KindOf(*window) == kind) fDocuments.push_front(window);
}

QMdiSubWindow* QPDocumentWalker::GetNextDocument() {
    while (!fDocuments.empty()) {
        QObject* next = fDocuments.front().data();
        fDocuments.pop_front();
        if (auto* window = qobject_cast<QMdiSubWindow*>(next)) return window;
    }
    return nullptr;
}

QWidget* QPGetActiveViewOfMainFrame() {
    QPMainFrame* frame = QPMainFrame::Get();
    QMdiArea* area = frame ? frame->GetMdiArea() : nullptr;
    // The current one, also while a dialog in front has the activation.
    QMdiSubWindow* active = area ? area->currentSubWindow() : nullptr;
    if (!active) return nullptr;
    if (auto* script = dynamic_cast<QPChildFrame*>(active->widget())) return script->GetPanes().ActivePane();
    return active->widget();
}
