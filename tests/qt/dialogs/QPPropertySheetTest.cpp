// The tabbed frames inside another window: Enter in a page reaches the
// holding window; a set page height fits the sheet and holds across pages.

#include "QPPropertySheet.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A page laid out for 300 pixels of height.
class TallPage : public QWidget {
public:
    QSize sizeHint() const override { return {200, 300}; }
};

TEST(QPPropertySheet, EnterInAPageReachesTheHoldingWindow) {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* sheet = new QPPropertySheet(QStringLiteral("Sheet"), &window, 1);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    sheet->addTab(first, QStringLiteral("One"));
    sheet->addTab(second, QStringLiteral("Two"));
    layout->addWidget(sheet);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    layout->addWidget(ok);
    window.show();
    EXPECT_EQ(sheet->currentIndex(), 1) << "opens at its first page";
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(QPResizablePropertySheet, TheSetPageHeightHoldsAcrossPages) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto& sheet = *new QPResizablePropertySheet(QStringLiteral("Sheet"), &window);
    layout->addWidget(&sheet);
    layout->addStretch();
    auto* tall = new TallPage;
    auto* small = new QWidget;
    sheet.addTab(tall, QStringLiteral("Tall"));
    sheet.addTab(small, QStringLiteral("Small"));
    window.show();
    QApplication::processEvents();
    ASSERT_GT(sheet.GetExtraHeight(), 0);
    ASSERT_GE(tall->height(), 300);

    // Smaller than the tall page asks for: sheet and page shrink together.
    sheet.SetPageHeight(120);
    QApplication::processEvents();
    EXPECT_EQ(sheet.currentWidget()->height(), 120);
    EXPECT_EQ(sheet.height(), sheet.GetExtraHeight() + 120);
    for (int page : {1, 0}) {
        sheet.setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(sheet.currentWidget()->height(), 120) << page;
        EXPECT_EQ(sheet.height(), sheet.GetExtraHeight() + 120) << page;
    }
}

}  // namespace
