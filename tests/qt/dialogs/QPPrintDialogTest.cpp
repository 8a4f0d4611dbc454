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
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QFocusEvent>
#include <QPageSize>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>
#include <memory>

#include "AlertRecorder.h"
#include "QMDialogFactory.h"
#include "QMPageNavigator.h"
#include "QMPreferencesFactory.h"
#include "QMPrintOptions.h"
#include "QMPrintSpec.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"
#include "QPPrinterChoice.h"

namespace {

// A script of three pages whose scene 2 lies on pages 1 and 2; page lists
// are read by the program's page navigator.
QPScriptPrintInfo ThreePageScript() {
    QPScriptPrintInfo info;
    info.lists.revisionLabels = {"Blue", "Pink"};
    info.lists.activeRevision = 0;
    info.lists.characterNames = {"JOHN", "MARY"};
    info.pageListError = [](const std::string& text) {
        return QMPageNavigator(3, QMPrintDirection::kForwards, text).GetError();
    };
    info.scenePages = [](const std::string& scenes) { return scenes == "2" ? std::string("1, 2") : std::string(); };
    return info;
}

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
        QMDialogFactory::SetInstance(alerts = new qmtest::AlertRecorder);
        imp->printer = std::make_shared<QPrinter>();
        imp->printer->setOutputFormat(QPrinter::PdfFormat);
    }
    ~QPPrintDialogTest() override {
        QMDialogFactory::DestroyInstance();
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

    qmtest::AlertRecorder* alerts = nullptr;
    std::shared_ptr<ChoiceSpec> imp = std::make_shared<ChoiceSpec>();
    QMPrintSpec spec{imp};
};

TEST_F(QPPrintDialogTest, TheScriptChoicesAreSavedWhenTheWriterPrints) {
    QPPrintDialog dialog(QMPrintDialogKind::kScript, ThreePageScript());
    const bool confirmed = Run(dialog, [](QAbstractPrintDialog* shown) {
        shown->findChild<QCheckBox*>("titlePage")->setChecked(true);
        shown->findChild<QComboBox*>("whichPages")->setCurrentIndex(2);
        shown->findChild<QComboBox*>("revisions")->setCurrentIndex(1);
        shown->findChild<QComboBox*>("revisionSet")->setCurrentIndex(1);
        shown->findChild<QComboBox*>("sides")->setCurrentIndex(1);
        shown->findChild<QLineEdit*>("pageList")->setText("2-3");
        shown->findChild<QRadioButton*>("rangePages")->setChecked(true);
        // Qt's own control: last page first.
        shown->findChild<QCheckBox*>("reverse")->setChecked(true);
        shown->accept();
    });
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(spec.GetPageRange(), "2-3");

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

// Both switches show what is stored and store what the writer leaves them
// at: "Print Colored Text" with the options, "Print Run Format Assistant"
// (whether the script is scanned for formatting errors before it prints)
// on its own.
TEST_F(QPPrintDialogTest, ColoredTextAndTheFormattingScanShowAndStoreTheirSettings) {
    for (const bool before : {true, false}) {
        QMPrintOptions::Instance().printColoredText = before;
        QMPrintOptions::SetRunFormatAssistant(!before);
        QPPrintDialog dialog(QMPrintDialogKind::kScript, ThreePageScript());
        const bool confirmed = Run(dialog, [before](QAbstractPrintDialog* shown) {
            auto* colored = shown->findChild<QCheckBox*>("coloredText");
            auto* scan = shown->findChild<QCheckBox*>("scanForErrors");
            ASSERT_TRUE(colored && scan);
            EXPECT_EQ(colored->isChecked(), before);
            EXPECT_EQ(scan->isChecked(), !before);
            colored->click();
            scan->click();
            shown->accept();
        });
        ASSERT_TRUE(confirmed);
        EXPECT_EQ(QMPrintOptions::Load().printColoredText, !before) << before;
        EXPECT_EQ(QMPrintOptions::GetRunFormatAssistant(), before) << before;
    }
}

TEST_F(QPPrintDialogTest, CancellingLeavesTheSettingsAndTheOptions) {
    spec.SetPageRange("3");
    QPPrintDialog dialog(QMPrintDialogKind::kScript, ThreePageScript());
    const bool confirmed = Run(dialog, [](QAbstractPrintDialog* shown) {
        shown->findChild<QCheckBox*>("titlePage")->setChecked(true);
        shown->reject();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(spec.GetPageRange(), "3");
    EXPECT_FALSE(QMPrintOptions::Instance().printTitlePage);
    EXPECT_FALSE(QMPrintOptions::Load().printTitlePage);
}

struct SidesCase {
    const char* name;
    int chosen;  // entry of the character list: 0 the empty entry
    bool heading;
    // Expected in the print options:
    const char* sides;
    bool sidesHeading;
};

const SidesCase kSidesCases[] = {
    {"no character prints the whole script", 0, true, "", false},
    {"a character with the name on the page", 2, true, "MARY", true},
    {"a character without the name", 1, false, "JOHN", false},
};

class QPPrintSidesTest : public QPPrintDialogTest, public testing::WithParamInterface<SidesCase> {};

TEST_P(QPPrintSidesTest, TheChosenCharacterReachesThePrintOptions) {
    const SidesCase& c = GetParam();
    QPPrintDialog dialog(QMPrintDialogKind::kScript, ThreePageScript());
    ASSERT_TRUE(Run(dialog, [&](QAbstractPrintDialog* shown) {
        auto* names = shown->findChild<QComboBox*>("sides");
        ASSERT_EQ(names->count(), 3);
        EXPECT_EQ(names->itemText(0), "");
        EXPECT_EQ(names->itemText(1), "JOHN");
        EXPECT_EQ(names->itemText(2), "MARY");
        // Nothing chosen yet: the whole script, without the heading.
        EXPECT_EQ(names->currentIndex(), 0);
        EXPECT_FALSE(shown->findChild<QCheckBox*>("sidesHeading")->isChecked());
        names->setCurrentIndex(c.chosen);
        shown->findChild<QCheckBox*>("sidesHeading")->setChecked(c.heading);
        shown->accept();
    }));
    EXPECT_EQ(QMPrintOptions::Instance().characterSides, c.sides);
    EXPECT_EQ(QMPrintOptions::Instance().sidesHeading, c.sidesHeading);
    EXPECT_EQ(QMPrintOptions::Load().characterSides, c.sides);
}

INSTANTIATE_TEST_SUITE_P(Cases, QPPrintSidesTest, testing::ValuesIn(kSidesCases),
                         [](const testing::TestParamInfo<SidesCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(QPPrintDialogTest, TheStoredCharacterIsChosenAgain) {
    QMPrintOptions::Instance().characterSides = "MARY";
    QPPrintDialog dialog(QMPrintDialogKind::kScript, ThreePageScript());
    Run(dialog, [](QAbstractPrintDialog* shown) {
        EXPECT_EQ(shown->findChild<QComboBox*>("sides")->currentText(), "MARY");
        shown->reject();
    });
}

TEST_F(QPPrintDialogTest, PrintToPDFStoresTheChoicesAndClosesWithoutPrinting) {
    // The export answers as the script's would: written, or cancelled.
    for (const bool written : {false, true}) {
        QPScriptPrintInfo info = ThreePageScript();
        int exports = 0;
        info.exportPDF = [&] {
            ++exports;
            // The choices are stored before the export reads them.
            EXPECT_TRUE(QMPrintOptions::Instance().printTitlePage);
            EXPECT_TRUE(QMPrintOptions::Load().printTitlePage);
            return written;
        };
        QPPrintDialog dialog(QMPrintDialogKind::kScript, info);
        bool stayedOpen = false;
        const bool printed = Run(dialog, [&](QAbstractPrintDialog* shown) {
            shown->findChild<QCheckBox*>("titlePage")->setChecked(true);
            // A page the script lacks is explained but does not stop the PDF.
            QTest::keyClicks(shown->findChild<QLineEdit*>("pageList"), "7");
            shown->findChild<QPushButton*>("printToPDF")->click();
            stayedOpen = shown->isVisible();
            if (stayedOpen) shown->reject();
        });
        EXPECT_FALSE(printed);
        EXPECT_EQ(exports, 1);
        EXPECT_EQ(stayedOpen, !written) << written;
    }
    EXPECT_EQ(alerts->alerts.size(), 2u);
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

struct RangeCase {
    const char* name;
    const char* typedPages;   // typed into the page list, or null
    const char* typedScenes;  // typed into the scene list, or null
    bool clickAll;
    // Expected:
    bool stayedOpen;
    const char* range;
    bool sceneRange;
    const char* alert;  // "page": the navigator's text; "scene": the no-scene text
};

const RangeCase kRangeCases[] = {
    {"typing a page list chooses pages", "1, 3", nullptr, false, false, "1, 3", false, nullptr},
    {"a scene list prints its pages", nullptr, "2", false, false, "1, 2", true, nullptr},
    {"All empties both lists", "2", nullptr, true, false, "", false, nullptr},
    {"a page beyond the script keeps the dialog open", "7", nullptr, false, true, nullptr, false,
     "page"},
    {"a scene list naming no scene keeps the dialog open", nullptr, "9", false, true, nullptr, false, "scene"},
};

class QPPrintRangeTest : public QPPrintDialogTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(QPPrintRangeTest, TheChosenPagesReachThePrintSettings) {
    const RangeCase& c = GetParam();
    spec.SetPageRange("untouched");
    QPPrintDialog dialog(QMPrintDialogKind::kScript, ThreePageScript());
    bool stayedOpen = false;
    const bool confirmed = Run(dialog, [&](QAbstractPrintDialog* shown) {
        auto* pages = shown->findChild<QLineEdit*>("pageList");
        auto* scenes = shown->findChild<QLineEdit*>("sceneList");
        // Typed as the writer types: each key an edit.
        if (c.typedPages) QTest::keyClicks(pages, c.typedPages);
        if (c.typedScenes) QTest::keyClicks(scenes, c.typedScenes);
        if (c.clickAll) {
            shown->findChild<QRadioButton*>("rangeAll")->click();
            EXPECT_EQ(pages->text(), "");
            EXPECT_EQ(scenes->text(), "");
        }
        shown->accept();
        stayedOpen = shown->isVisible();
        if (stayedOpen) shown->reject();
    });
    EXPECT_EQ(stayedOpen, c.stayedOpen);
    EXPECT_EQ(confirmed, !c.stayedOpen);
    if (c.alert) {
        ASSERT_EQ(alerts->alerts.size(), 1u);
        const std::string shown = std::string(c.alert) == "page"
                                      ? QMPageNavigator(3, QMPrintDirection::kForwards, c.typedPages).GetError()
                                      : QPPrintDialog::NoSceneText();
        EXPECT_EQ(alerts->alerts[0], shown);
    } else {
        EXPECT_TRUE(alerts->alerts.empty());
    }
    if (c.range) EXPECT_EQ(spec.GetPageRange(), c.range);
    else EXPECT_EQ(spec.GetPageRange(), "untouched");
    EXPECT_EQ(QMPrintOptions::Instance().sceneRange, c.sceneRange);
}

INSTANTIATE_TEST_SUITE_P(Cases, QPPrintRangeTest, testing::ValuesIn(kRangeCases),
                         [](const testing::TestParamInfo<RangeCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(QPPrintDialogTest, GoingIntoOneListEmptiesTheOther) {
    QPPrintDialog dialog(QMPrintDialogKind::kScript, ThreePageScript());
    Run(dialog, [](QAbstractPrintDialog* shown) {
        auto* pages = shown->findChild<QLineEdit*>("pageList");
        auto* scenes = shown->findChild<QLineEdit*>("sceneList");
        QTest::keyClicks(pages, "2");
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(scenes, &focusIn);
        EXPECT_EQ(pages->text(), "");
        QTest::keyClicks(scenes, "2");
        EXPECT_TRUE(shown->findChild<QRadioButton*>("rangeScenes")->isChecked());
        shown->reject();
    });
}

TEST(QPPrintDialog, TheScriptsPaperOverridesThePrinters) {
    // On a real printer: a script on A4, Legal or A5 prints on it over
    // another setting, a Letter script turns an A4 setting into Letter.
    struct {
        QPageSize::PageSizeId printer;
        const char* paper;
        QPageSize::PageSizeId printed;
    } const cases[] = {
        {QPageSize::Letter, "A4", QPageSize::A4},
        {QPageSize::A4, "US Letter", QPageSize::Letter},
        {QPageSize::A4, "", QPageSize::Letter},
        {QPageSize::Legal, "US Letter", QPageSize::Legal},
        {QPageSize::Letter, "US Legal", QPageSize::Legal},
        {QPageSize::A4, "A5", QPageSize::A5},
    };
    for (const auto& c : cases) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(c.printer));
        QPPrintDialog::ApplyScriptPaper(printer, c.paper);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), c.printed) << c.paper;
    }
    // A custom paper prints at its own size.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPPrintDialog::ApplyScriptPaper(printer, "Custom", 7.0, 9.5);
    EXPECT_EQ(printer.pageLayout().pageSize().size(QPageSize::Inch), QSizeF(7.0, 9.5));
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
