#pragma once

// A tree that reports a double click on the label of its selected item
// (onItemDoubleClicked); a double click elsewhere (on the blank beside a
// label, on the expand mark) reports nothing. A double click whose first
// press did not land in the tree reports nothing either.

#include <QTreeWidget>

#include <functional>

class QPDoubleClickableTree : public QTreeWidget {
public:
    explicit QPDoubleClickableTree(QWidget* parent = nullptr);

    // What the owner does on a double click on the selected item's label.
    std::function<void()> onItemDoubleClicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool fPressed = false;
};
