// The input dialog as a writer meets it: a number-range filter keeps the
// dialog open with the alert's reason until an entry within the bounds is
// given. A timer plays the writer, answering whichever box is up.

#include "QPInputDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QPDialogFactory.h"

namespace {

class QPInputDialogTest : public testing::Test {
protected:
    void SetUp() override {
        QMBuildDialogTypes();
        QMDialogFactory::SetInstance(new QPDialogFactory);
    }
    void TearDown() override { QMDialogFactory::DestroyInstance(); }
};

TEST_F(QPInputDialogTest, ANumberOutsideTheRangeKeepsTheDialogOpen) {
    // What the writer types, one entry each time the input dialog is up.
    std::vector<std::string> entries{"250", "99999999999", "200"};
    std::vector<std::string> alerts;
    size_t next = 0;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            alerts.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        } else if (auto* input = dynamic_cast<QPInputDialog*>(modal); input && next < entries.size()) {
            EXPECT_TRUE(input->isVisible());
            input->GetField()->setText(QString::fromStdString(entries[next++]));
            // Pressed once this tick is over: the alert it brings up runs a
            // loop of its own, in which this timer must fire again.
            QTimer::singleShot(0, input->GetOKButton(), &QPushButton::click);
        }
    });
    writer.start(2);
    NumberRangeFilter sizes({1, 200});
    const QMInputDialogResult result = ShowInputDialog("Font size:", "Size", "12", "OK", sizes);
    writer.stop();
    EXPECT_EQ(result.GetStatus(), QMInputDialogResult::kConfirmed);
    EXPECT_EQ(result.GetText(), "200");
    EXPECT_EQ(result.GetNumber(), 200);
    EXPECT_EQ(alerts, (std::vector<std::string>{"Please enter a value between 1 and 200.",
                                                 "Please enter a value between 1 and 200."}));
}

TEST_F(QPInputDialogTest, DigitsOnlyAndCancelGivesNothing) {
    NumberRangeFilter sizes({1, 200});
    QPInputDialog dialog("Font size:", "Size", "", "OK", sizes);
    QTest::keyClicks(dialog.GetField(), "1a2b");
    EXPECT_EQ(dialog.GetField()->text(), "12");
    QTimer::singleShot(0, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    const QMInputDialogResult result = dialog.Run();
    EXPECT_EQ(result.GetStatus(), QMInputDialogResult::kCancelled);
    EXPECT_EQ(result.GetText(), "");
}

TEST_F(QPInputDialogTest, AnyTextUpToItsLimit) {
    Filter name(Filter::kAnyText, 5);
    QPInputDialog dialog("Name:", "Character", "", "Add", name);
    EXPECT_EQ(dialog.GetOKButton()->text(), "Add");
    QTest::keyClicks(dialog.GetField(), "MARGARET");
    EXPECT_EQ(dialog.GetField()->text(), "MARGA");
    QTimer::singleShot(0, [&] { dialog.GetOKButton()->click(); });
    const QMInputDialogResult result = dialog.Run();
    EXPECT_EQ(result.GetStatus(), QMInputDialogResult::kConfirmed);
    EXPECT_EQ(result.GetText(), "MARGA");
}

}  // namespace
