// The mutually exclusive check list (one item checked, like radio buttons)
// and the tree that reports double clicks on its selected item's label.

#include "QPDoubleClickableTree.h"
#include "QPMutuallyExclusiveCheckListBox.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Finds the check box by taking it to be about as wide as the row is high: in a row 20 pixels high
// it aims 10 pixels from the left edge, at mid height. The point is in viewport coordinates, so
// the clicks must be sent to the viewport.
QPoint CheckBoxOf(QListWidget& list, int row) {
    const QRect rect = list.visualItemRect(list.item(row));
    return QPoint(rect.left() + rect.height() / 2, rect.center().y());
}

TEST(QPMutuallyExclusiveCheckListBoxTest, ClickingMovesTheCheckAndTheCheckedItemStaysChecked) {
    QPMutuallyExclusiveCheckListBox list;
    for (const char* text : {"Red", "Green", "Blue"}) list.AddItem(text);
    list.resize(200, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Starts at -1, which is no row, so a 2 later proves that the callback ran and passed the
    // position.
    int told = -1;
    list.onCheckMoved = [&told](int position) { told = position; };
    EXPECT_EQ(list.GetCheckedIndex(), -1);

    list.CheckItem(0);
    EXPECT_EQ(list.GetCheckedIndex(), 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBoxOf(list, 2));
    EXPECT_EQ(list.GetCheckedIndex(), 2);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(list.item(0)->checkState(), Qt::Unchecked);

    // A second click on the same box would clear an ordinary check box. Here it must stay checked,
    // or the list could end up with no choice.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBoxOf(list, 2));
    EXPECT_EQ(list.item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list.GetCheckedIndex(), 2);
}

TEST(QPDoubleClickableTreeTest, ADoubleClickOnTheSelectedLabelIsReported) {
    QPDoubleClickableTree tree;
    // An item built with a parent belongs to it, so the tree deletes the folder and its leaf; the
    // test must not.
    auto* folder = new QTreeWidgetItem(&tree, QStringList{"Scripts"});
    auto* leaf = new QTreeWidgetItem(folder, QStringList{"Screenplay"});
    tree.expandAll();
    tree.resize(300, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    int reports = 0;
    tree.onItemDoubleClicked = [&reports] { ++reports; };

    const QRect row = tree.visualItemRect(leaf);
    const QPoint onLabel(row.left() + 8, row.center().y());
    // The single click makes the leaf the current item first, as double clicks are reported for
    // the selected item.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, onLabel);
    ASSERT_EQ(tree.currentItem(), leaf);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(reports, 1);

    // Far to the right of the label, on the blank of the row.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, QPoint(row.right() - 4, row.center().y()));
    // Still 1: the row's blank part belongs to the item's row but not to its label, so the double
    // click there is not reported.
    EXPECT_EQ(reports, 1);
}

}  // namespace
