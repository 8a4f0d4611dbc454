#pragma once

// The element list of the tool bars and the ribbon: one list for the whole
// program that follows the active script window. It holds that script's
// elements by name and shows the element of the caret's paragraph in the
// active script pane; choosing one gives the paragraphs of the selection
// that element, as one undo step, and the focus goes back to the pane.
// With no script window active it is empty and greyed.

#include <QComboBox>

#include <functional>

class QPChildFrame;

class QPActiveElementList : public QComboBox {
public:
    static constexpr int32_t kElementList = 101;

    // active answers the active script window (null: none).
    QPActiveElementList(std::function<QPChildFrame*()> active, QWidget* parent = nullptr);

    // The active script's names and the caret's element now.
    void Refresh();

private:
    void Choose(int index);

    std::function<QPChildFrame*()> fActive;
};
