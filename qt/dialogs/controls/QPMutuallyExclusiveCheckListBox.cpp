#include "QPMutuallyExclusiveCheckListBox.h"

QPMutuallyExclusiveCheckListBox::QPMutuallyExclusiveCheckListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemChanged, this, &QPMutuallyExclusiveCheckListBox::ItemChanged);
}

void QPMutuallyExclusiveCheckListBox::AddItem(const QString& text) {
    // Made whole before it joins the list, so that its first check state
    // is no change.
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    addItem(item);
}

int QPMutuallyExclusiveCheckListBox::GetCheckedIndex() const {
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked) return i;
    return -1;
}

void QPMutuallyExclusiveCheckListBox::CheckItem(int position) {
    if (position < 0 || position >= count()) return;
    ItemChanged(item(position));
}

// Whatever the change was (a check or an uncheck), the changed item ends
// up the one checked item.
void QPMutuallyExclusiveCheckListBox::ItemChanged(QListWidgetItem* changed) {
    if (fReentered || changed == nullptr) return;
    fReentered = true;
    for (int i = 0; i < count(); ++i) item(i)->setCheckState(item(i) == changed ? Qt::Checked : Qt::Unchecked);
    fReentered = false;
    if (onCheckMoved) onCheckMoved(row(changed));
}
