/*
 * Keeps a combo box in step with a script's elements and with the caret's paragraph. Notifications
 * from the script only schedule a Refresh, which reads names, current entry and enabled state
 * afresh. In the other direction, a pick by the writer goes through Choose to the active display.
 */
#include "QPElementList.h"

#include <QSignalBlocker>
#include <QTimer>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMTxText.h"
#include "QPSPDisplay.h"

QPElementList::QPElementList(QMSPDocument& document, std::function<QPSPDisplay*()> display, QWidget* parent)
    : QComboBox(parent), fDocument(document), fDisplay(std::move(display)) {
    setObjectName(QStringLiteral("ElementList"));
    setFocusPolicy(Qt::ClickFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) {
        for (const std::string_view name : {QMNotificationNames::kTextChanged, QMNotificationNames::kParagraphStyleChanged})
            center->AddObserver(this, name, document.GetTextSender());
        // An arrow key's caret step is announced without a sender: the list
        // hears every sender and keeps its own text's and those.
        center->AddObserver(this, QMNotificationNames::kSelectionChanged);
        center->AddObserver(this, QMNotificationNames::kElementChanged);
    }
    connect(this, &QComboBox::activated, this, [this](int index) { Choose(index); });
    // This calls the display function during construction, so it must already be callable then; it
    // may answer null.
    Refresh();
}

QPElementList::~QPElementList() {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, {});
}

void QPElementList::Refresh() {
    // Cleared before the work starts, so a notification that arrives during the refresh schedules
    // another one.
    fRefreshPending = false;
    const QSignalBlocker quiet(this);
    const QMElementList& elements = fDocument.GetSPText().GetElementList();
    QStringList names;
    for (int32_t i = 0; i < elements.GetCount(); ++i) names << QString::fromStdString(elements.At(i).GetName());
    QStringList shown;
    for (int i = 0; i < count(); ++i) shown << itemText(i);
    // The entries are rebuilt only when a name or the order differs, so plain caret moves leave
    // them alone. Clearing loses the current entry, which is set again below.
    if (shown != names) {
        clear();
        addItems(names);
    }
    QPSPDisplay* display = fDisplay();
    setCurrentIndex(display ? display->CurrentElementIndex() : -1);
    setEnabled(display && !fDocument.GetText()->IsReadOnly());
}

// Many changes come at once while a writer types: one refresh follows them.
void QPElementList::Notify(const QMNotification& notification) {
    const void* sender = notification.GetSender();
    if (notification.GetName() == QMNotificationNames::kSelectionChanged && sender &&
        sender != fDocument.GetTextSender())
        return;
    if (fRefreshPending) return;
    fRefreshPending = true;
    // A zero timer fires once control is back in the event loop: three notifications sent in one
    // go lead to one refresh. With this as its context, the call is dropped if the list is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void QPElementList::Choose(int index) {
    if (index < 0) return;
    QPSPDisplay* display = fDisplay();
    if (!display) return;
    display->setFocus();
    display->ChangeCurrentElement(index);
    const QSignalBlocker quiet(this);
    // Shows the pick at once; a later refresh sets the entry the display reports.
    setCurrentIndex(index);
}
