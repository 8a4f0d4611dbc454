// The script print dialog as the common-dialog factory makes it for a
// script document: its page list is read against the script's own pages.

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "QMPageNavigator.h"
#include "QMPrintOptions.h"
#include "QMPrintSpec.h"
#include "QMSPDocument.h"
#include "QMTxText.h"
#include "QPCommonDialogFactory.h"
#include "QPPrintSpec.h"
#include "QPScriptExportFixture.h"

namespace {

class QPScriptPrintDialogTest : public QPScriptExportFixture {};

TEST_F(QPScriptPrintDialogTest, APageTheScriptLacksKeepsTheDialogOpen) {
    // The options are a shared instance: reset here so that earlier tests don't show in the
    // dialog, and at the end so that this one leaves nothing behind.
    QMPrintOptions::ResetInstance();
    QMSPDocument document;
    const int32_t pages = document.GetText()->GetPageCount(QMLayout::kUpdate);
    ASSERT_GE(pages, 1);
    // One past the last page, so it stays out of range however many pages an empty document has.
    const std::string missing = std::to_string(pages + 1);
    auto printer = std::make_shared<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    QMPrintSpec spec(std::make_shared<QPPrintSpec>(printer));

    QPCommonDialogFactory factory;
    const std::unique_ptr<QMPrintDialog> dialog = factory.CreatePrintDialog(&document);
    bool stayedOpen = false;
    // RunDialog blocks in its own event loop, so the typing and accepting are queued beforehand
    // and run once that loop turns.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QAbstractPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        auto* list = shown->findChild<QLineEdit*>("pageList");
        QTest::keyClicks(list, QString::fromStdString(missing));
        shown->accept();
        // Read between the two accepts: the first must be refused for the missing page, while the
        // second, with page 1, closes the dialog and lets RunDialog return true.
        stayedOpen = shown->isVisible();
        list->setText("1");
        shown->accept();
    });
    ASSERT_TRUE(dialog->RunDialog(spec));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(fAlerts.catcher.alerts.size(), 1u);
    EXPECT_EQ(fAlerts.catcher.alerts[0].message,
              QMPageNavigator(pages, QMPrintDirection::kForwards, missing).GetError());
    EXPECT_EQ(spec.GetPageRange(), "1");
    QMPrintOptions::ResetInstance();
}

}  // namespace
