/*
 * A combo box that mirrors the element names of the active script window and changes the current
 * element when one is chosen. Refresh carries names, current row and enabled state from the window
 * to the box; Choose carries the chosen row back. A row's number is the element's index both ways,
 * so the names must stay in list order.
 */
#include "QPActiveElementList.h"

#include <QAbstractItemView>
#include <QSignalBlocker>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMTxText.h"
#include "QPChildFrame.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"

QPActiveElementList::QPActiveElementList(std::function<QPChildFrame*()> active, QWidget* parent)
    : QComboBox(parent), fActive(std::move(active)) {
    setObjectName(QStringLiteral("ActiveElementList"));
    setFocusPolicy(Qt::ClickFocus);
    setMinimumContentsLength(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setToolTip(QStringLiteral("Element"));
    connect(this, &QComboBox::activated, this, [this](int index) { Choose(index); });
    // This calls fActive at once, so the callback must be able to answer during construction.
    Refresh();
}

void QPActiveElementList::Refresh() {
    // The writer's choosing is left alone until it is made.
    if (view()->isVisible()) return;
    const QSignalBlocker quiet(this);
    QPChildFrame* window = fActive();
    QPSPDisplay* display = window ? window->GetPanes().ScriptDisplay() : nullptr;
    QStringList names;
    if (window) {
        const QMElementList& elements = window->GetDocument().GetScriptDocument().GetSPText().GetElementList();
        for (int32_t i = 0; i < elements.GetCount(); ++i) names << QString::fromStdString(elements.At(i).GetName());
    }
    QStringList shown;
    for (int i = 0; i < count(); ++i) shown << itemText(i);
    // Refilling drops the current row, so it is done just on a difference and before the row is
    // set.
    if (shown != names) {
        clear();
        addItems(names);
    }
    // Without a script display, -1 leaves no row selected.
    const int current = display ? int(display->CurrentElementIndex()) : -1;
    if (currentIndex() != current) setCurrentIndex(current);
    // A display implies a window, so the test also guards the window pointer.
    setEnabled(display && !window->GetDocument().GetScriptDocument().GetText()->IsReadOnly());
}

void QPActiveElementList::Choose(int index) {
    if (index < 0) return;
    QPChildFrame* window = fActive();
    QPSPDisplay* display = window ? window->GetPanes().ScriptDisplay() : nullptr;
    if (!display) return;
    display->setFocus();
    display->ChangeCurrentElement(index);
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}
