// The print dialog shown modally in a live event loop: the writer's
// choices reach the print settings and, for a script, the saved print
// options; cancelling changes neither.

#include "QPPrintDialog.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "QMPreferencesFactory.h"
#include "QMPrintOptions.h"
#include "QMPrintSpec.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"
#include "QPPrinterChoice.h"

namespace {

// Print settings that keep the chosen printer, as the platform's do.
class ChoiceSpec : public QMNullPrintSpecImp, public QPPrinterChoice {
public:
    std::shared_ptr<QPrinter> GetChosenPrinter() const override { return printer; }
    void SetChosenPrinter(std::shared_ptr<QPrinter> chosen) override { printer = std::move(chosen); }
    std::shared_ptr<QPrinter> printer;
};

class QPPrintDialogTest : public testing::Test {
protected:
    // Each test keeps its saved settings in a folder of its own, so what
    // one test saves is never another's starting point.
    qmtest::TempDir configHome;
    qmtest::ScopedEnv config{"XDG_CONFIG_HOME", configHome.Folder()};

    QPPrintDialogTest() {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        QMPrintOptions::ResetInstance();
        imp->printer = std::make_shared<QPrinter>();
        imp->printer->setOutputFormat(QPrinter::PdfFormat);
    }
    ~QPPrintDialogTest() override {
        QMPrintOptions::ResetInstance();
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }

    // Runs the dialog; `answer` gets the shown dialog and ends it.
    bool Run(QPPrintDialog& dialog, const std::function<void(QAbstractPrintDialog*)>& answer) {
        QTimer::singleShot(0, [answer] {
            auto* shown = qobject_cast<QAbstractPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            answer(shown);
        });
        return dialog.RunDialog(spec);
    }

    std::shared_ptr<ChoiceSpec> imp = std::make_shared<ChoiceSpec>();
    QMPrintSpec spec{imp};
};

TEST_F(QPPrintDialogTest, TheScriptChoicesAreSavedWhenTheWriterPrints) {
    QPPrintDialog dialog(QMPrintDialogKind::kScript, {"Blue", "Pink"});
    const bool confirmed = Run(dialog, [](QAbstractPrintDialog* shown) {
        shown->findChild<QCheckBox*>("titlePage")->setChecked(true);
        shown->findChild<QComboBox*>("whichPages")->setCurrentIndex(2);
        shown->findChild<QComboBox*>("revisions")->setCurrentIndex(1);
        shown->findChild<QComboBox*>("revisionSet")->setCurrentIndex(1);
        shown->findChild<QLineEdit*>("sides")->setText(" JOHN ");
        // Qt's own controls: pages 2 to 6, last page first.
        shown->findChild<QSpinBox*>("to")->setValue(6);
        shown->findChild<QSpinBox*>("from")->setValue(2);
        shown->findChild<QRadioButton*>("printRange")->click();
        shown->findChild<QCheckBox*>("reverse")->setChecked(true);
        shown->accept();
    });
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(spec.GetPageRange(), "2-6");

    // Saved: a fresh load reads what the writer chose.
    const QMPrintOptions saved = QMPrintOptions::Load();
    EXPECT_TRUE(saved.printTitlePage);
    EXPECT_EQ(saved.whichPages, QMPrintWhichPages::kEven);
    EXPECT_EQ(saved.revisionSelection, QMPrintRevisionSelection::kSelectedSet);
    EXPECT_EQ(saved.characterSides, "JOHN");
    EXPECT_TRUE(saved.printBackwards);
    // The set's label lives for the run of the program only.
    EXPECT_EQ(QMPrintOptions::Instance().selectedRevision, "Pink");
}

TEST_F(QPPrintDialogTest, CancellingLeavesTheSettingsAndTheOptions) {
    spec.SetPageRange("3");
    QPPrintDialog dialog(QMPrintDialogKind::kScript, {});
    const bool confirmed = Run(dialog, [](QAbstractPrintDialog* shown) {
        shown->findChild<QCheckBox*>("titlePage")->setChecked(true);
        shown->reject();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(spec.GetPageRange(), "3");
    EXPECT_FALSE(QMPrintOptions::Instance().printTitlePage);
    EXPECT_FALSE(QMPrintOptions::Load().printTitlePage);
}

TEST_F(QPPrintDialogTest, TheGenericDialogHasNoScriptOptions) {
    QPPrintDialog dialog;
    const bool confirmed = Run(dialog, [](QAbstractPrintDialog* shown) {
        EXPECT_EQ(shown->findChild<QCheckBox*>("titlePage"), nullptr);
        shown->accept();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(spec.GetPageRange(), "");
}

TEST(QPPrintDialog, TheChosenPagesBecomeTheRangeText) {
    QPrinter printer;
    EXPECT_EQ(QPPrintDialog::RangeTextOf(printer), "");
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 5);
    EXPECT_EQ(QPPrintDialog::RangeTextOf(printer), "2-5");
    printer.setFromTo(3, 3);
    EXPECT_EQ(QPPrintDialog::RangeTextOf(printer), "3");
    // Pages given as a list keep their form.
    printer.setPageRanges(QPageRanges::fromString("1-3,5"));
    EXPECT_EQ(QPPrintDialog::RangeTextOf(printer), "1-3,5");
    printer.setPrintRange(QPrinter::AllPages);
    EXPECT_EQ(QPPrintDialog::RangeTextOf(printer), "");
}

}  // namespace
