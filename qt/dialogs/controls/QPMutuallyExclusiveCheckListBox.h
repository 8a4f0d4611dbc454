#pragma once

// A list of check boxes of which exactly one is checked, like a group of
// radio buttons: checking an item unchecks the others, and the checked item
// cannot be unchecked by clicking it.

#include <QListWidget>

#include <functional>

class QPMutuallyExclusiveCheckListBox : public QListWidget {
public:
    explicit QPMutuallyExclusiveCheckListBox(QWidget* parent = nullptr);

    // Adds a checkable item, unchecked.
    void AddItem(const QString& text);
    // The first checked item's position, or -1.
    int GetCheckedIndex() const;
    void CheckItem(int position);

    // Told the position of the item that became the checked one.
    std::function<void(int)> onCheckMoved;

private:
    void ItemChanged(QListWidgetItem* changed);

    bool fReentered = false;
};
