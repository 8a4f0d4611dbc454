// The plain print dialog of a document that is not a script, over the
// platform's print settings: the document's orientation and paper replace
// what the writer left in the dialog; the printer and pages stay theirs.

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "QMPrintSpec.h"
#include "QPPrintDialog.h"
#include "QPPrintSpec.h"

namespace {

TEST(QPGenericPrintDialog, TheDocumentsOrientationAndPaperWin) {
    auto printer = std::make_shared<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    auto settings = std::make_shared<QPPrintSpec>(printer);
    settings->SetOrientation(QMPageOrientation::kLandscape);
    settings->SetPaperSize(8.5, 14);
    QMPrintSpec spec(settings);

    QPGenericPrintDialog dialog;
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<QAbstractPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        // The writer turns the page upright in the dialog.
        shown->printer()->setPageOrientation(QPageLayout::Portrait);
        shown->accept();
    });
    ASSERT_TRUE(dialog.RunDialog(spec));
    EXPECT_EQ(settings->GetChosenPrinter()->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(spec.CreatePrintContext().GetPageRect(), QMRect(0, 0, 612, 1008));
}

}  // namespace
