// The script print dialog as the common-dialog factory makes it for a
// script document: its page list is read against the script's own pages,
// it lists the script's characters and the revision sets that count, and
// its Print to PDF writes the script into the file the writer names.

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "GeneratedScreenplay.h"
#include "PageBreakRules.h"
#include "QMColor.h"
#include "QMElementDefaults.h"
#include "QMMultiPageText.h"
#include "QMSaveAsDialog.h"
#include "QMScript.h"
#include "ScriptStyles.h"

#include "QMPageNavigator.h"
#include "QMPrintOptions.h"
#include "QMPreferencesFactory.h"
#include "QMPrintSpec.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMTxText.h"
#include "QPCommonDialogFactory.h"
#include "QPPreferencesFactory.h"
#include "QPPrintSpec.h"
#include "QPScriptExportFixture.h"

namespace {

// Drives real modal print dialogs from inside their own event loop. Each test queues a zero-delay
// timer callback and then calls RunDialog, which blocks; the callback finds the dialog through
// QApplication::activeModalWidget, works its child widgets by object name and closes it. The
// outcome is then read from the print spec, the QMPrintOptions singleton, the alert catcher, or a
// PDF read back with command-line tools. The options and the save-dialog factory are process-wide,
// so they are reset or destroyed around the tests that change them.
class QPScriptPrintDialogTest : public QPScriptExportFixture {};

TEST_F(QPScriptPrintDialogTest, APageTheScriptLacksKeepsTheDialogOpen) {
    QMPrintOptions::ResetInstance();
    QMSPDocument document;
    const int32_t pages = document.GetText()->GetPageCount(QMLayout::kUpdate);
    ASSERT_GE(pages, 1);
    // One past the last page is the smallest number the script lacks: a script of 1 page gets "2"
    // typed.
    const std::string missing = std::to_string(pages + 1);
    auto printer = std::make_shared<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    QMPrintSpec spec(std::make_shared<QPPrintSpec>(printer));

    QPCommonDialogFactory factory;
    const std::unique_ptr<QMPrintDialog> dialog = factory.CreatePrintDialog(&document);
    bool stayedOpen = false;
    // Queued before RunDialog because that call does not return until the dialog closes; the
    // callback fires once the dialog's event loop is turning.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QAbstractPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        auto* list = shown->findChild<QLineEdit*>("pageList");
        QTest::keyClicks(list, QString::fromStdString(missing));
        shown->accept();
        // Read between the two accepts: the refused page has to leave the dialog visible here, and
        // the valid page then closes it.
        stayedOpen = shown->isVisible();
        // setText replaces the refused entry, whereas more key clicks would be added to it.
        list->setText("1");
        shown->accept();
    });
    ASSERT_TRUE(dialog->RunDialog(spec));
    EXPECT_TRUE(stayedOpen);
    // Exactly one alert: the refused accept raises it and the accept with "1" adds none.
    ASSERT_EQ(fAlerts.catcher.alerts.size(), 1u);
    // The expected text comes from a navigator given the same page count and list, so the test
    // does not depend on the wording.
    EXPECT_EQ(fAlerts.catcher.alerts[0].message,
              QMPageNavigator(pages, QMPrintDirection::kForwards, missing).GetError());
    EXPECT_EQ(spec.GetPageRange(), "1");
    QMPrintOptions::ResetInstance();
}

// A script of two scenes whose characters speak in their own order, with
// revision sets "Blue", "Pink" (a full revision), "Yellow" and "Green".
class QPScriptPrintListsTest : public QPScriptExportFixture {
protected:
    QPScriptPrintListsTest() {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        QMPrintOptions::ResetInstance();
        document = std::make_unique<QMSPDocument>();
        document->GetScript().GetMoreContinued().SetDocumentDefaults();
        Tx().SetPageSizeByName("US Letter");
        document->GetScript().ResetElements();
        // The names are chosen to tell the cast list apart from the order of speaking: MARY speaks
        // first and again as "Mary", and john carries an extension and small letters.
        InsertParagraphs(Tx(), document->GetScript().GetElementList(),
                         {{"INT. HOUSE - DAY", "Scene Heading"}, {"MARY", "Character"}, {"Hi.", "Dialogue"},
                          {"john (V.O.)", "Character"}, {"Hello.", "Dialogue"},
                          {"EXT. YARD - NIGHT", "Scene Heading"}, {"BOB", "Character"}, {"Bye.", "Dialogue"},
                          {"Mary", "Character"}, {"Yes.", "Dialogue"}});
        Tx().InvalidateView();
        Tx().GetPageCount(QMLayout::kUpdate);
        // A reference to the manager's own list, so the sets pushed here are the document's. IDs
        // run from 1 while indexes run from 0: "Pink" has ID 2 and is sets[1].
        auto& sets = Revisions().GetRevisionSets();
        int32_t id = 1;
        for (const char* name : {"Blue", "Pink", "Yellow", "Green"}) {
            QMRevisionObject set;
            set.SetName(name);
            set.SetID(id++);
            sets.push_back(set);
        }
        sets[1].SetFullRevision(true);
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    ~QPScriptPrintListsTest() override {
        // Dropped by hand so that the document is gone before the options are reset; left to the
        // member's own destruction, it would go after this body.
        document.reset();
        QMPrintOptions::ResetInstance();
    }
    // The cast to a reference throws std::bad_cast if the text is of another type, so a wrong
    // document fails at once rather than through a null pointer.
    QMMultiPageText& Tx() { return dynamic_cast<QMMultiPageText&>(*document->GetText()); }
    QMRevisionMgr& Revisions() { return document->GetSPText().GetTextData().GetRevisionMgr(); }

    // Runs the factory's dialog; `answer` gets the shown dialog and ends it.
    bool Run(const std::function<void(QAbstractPrintDialog*)>& answer) {
        QPCommonDialogFactory factory;
        const std::unique_ptr<QMPrintDialog> dialog = factory.CreatePrintDialog(document.get());
        // Captures a copy of the callable, so the queued callback does not depend on the caller's
        // argument.
        QTimer::singleShot(0, [answer] {
            auto* shown = qobject_cast<QAbstractPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            answer(shown);
        });
        // True after an accepted dialog, false after a rejected one and also after Print to PDF.
        // The spec is a member, so successive runs in one test share it.
        return dialog->RunDialog(spec);
    }

    std::unique_ptr<QMSPDocument> document;
    // Must stay declared before spec, whose initializer uses it; members are initialized in order
    // of declaration.
    std::shared_ptr<QPrinter> printer = std::make_shared<QPrinter>();
    QMPrintSpec spec{std::make_shared<QPPrintSpec>(printer)};
};

// Keeps the box's own order, so comparing the result checks the order as well as the entries. An
// empty box gives an empty vector.
std::vector<std::string> Entries(const QComboBox& box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i).toStdString());
    return texts;
}

// Spoken order is MARY, john (V.O.), BOB, Mary; the box holds a blank entry and then BOB, JOHN,
// MARY, so the two spellings of Mary merge and the extension is dropped.
TEST_F(QPScriptPrintListsTest, TheCharactersAreTheScriptsSpeakingCast) {
    Run([](QAbstractPrintDialog* shown) {
        // Each once, in capitals, without extensions, in the cast's order.
        EXPECT_EQ(Entries(*shown->findChild<QComboBox*>("sides")),
                  (std::vector<std::string>{"", "BOB", "JOHN", "MARY"}));
        shown->reject();
    });
}

TEST_F(QPScriptPrintListsTest, TheRevisionListStartsAtTheLastFullRevision) {
    // The active index counts all four sets, not the entries listed. Index 2 is "Yellow", second
    // in a list that starts at "Pink"; index 0 is "Blue", which is not listed, so nothing is
    // selected. That case comes last, so the empty string has to replace the "Pink" stored just
    // before it.
    struct {
        int32_t active;
        const char* selected;  // stored as the selected revision on OK
    } const cases[] = {{2, "Yellow"}, {3, "Green"}, {1, "Pink"}, {0, ""}};
    for (const auto& c : cases) {
        Revisions().SetActiveSetIndex(c.active);
        ASSERT_TRUE(Run([&](QAbstractPrintDialog* shown) {
            auto* sets = shown->findChild<QComboBox*>("revisionSet");
            EXPECT_EQ(Entries(*sets), (std::vector<std::string>{"Pink", "Yellow", "Green"}));
            EXPECT_EQ(sets->currentText().toStdString(), c.selected);
            shown->accept();
        }));
        EXPECT_EQ(QMPrintOptions::Instance().selectedRevision, c.selected) << c.active;
    }
    // With no full revision every set counts.
    Revisions().GetRevisionSets()[1].SetFullRevision(false);
    Run([](QAbstractPrintDialog* shown) {
        EXPECT_EQ(Entries(*shown->findChild<QComboBox*>("revisionSet")),
                  (std::vector<std::string>{"Blue", "Pink", "Yellow", "Green"}));
        shown->reject();
    });
}

// Answers the PDF save question with a file of the test's choosing.
class ChosenPDF : public QMSaveAsDialogFactory {
public:
    std::optional<QMSaveAsChoice> RunSaveAsDialog(QMDocument&, const std::vector<std::string>& descriptions,
                                                  const std::vector<std::string>& extensions, const std::string&,
                                                  const std::string&) override {
        // Recorded before the target is looked at, so a cancelled question leaves its offer on
        // record too.
        offered = descriptions;
        offeredExtensions = extensions;
        // An empty target plays the writer cancelling the question.
        if (target.empty()) return std::nullopt;
        // The 0 picks the first of the offered file types.
        return QMSaveAsChoice{0, QMFileSpec::QMFileSpecFromPath(target)};
    }
    std::string target;
    std::vector<std::string> offered;
    std::vector<std::string> offeredExtensions;
};

TEST_F(QPScriptPrintListsTest, PrintToPDFWritesTheScriptAndPrintsNothing) {
    // The raw pointer is kept so the callback can change the target between clicks; it must not be
    // used after DestroyInstance.
    auto* files = new ChosenPDF;
    QMSaveAsDialogFactory::SetInstance(files);
    const std::string path = (fFolder.Path() / "pressed.pdf").string();
    // Starts true so that a callback that never reaches the check fails the test.
    bool stayedOpen = true;

    // Cancelling the file question keeps the dialog open and writes nothing.
    const bool printed = Run([&](QAbstractPrintDialog* shown) {
        auto* button = shown->findChild<QPushButton*>("printToPDF");
        // The target is still empty, so this click is the cancelled question.
        button->click();
        EXPECT_TRUE(shown->isVisible());
        files->target = path;
        button->click();
        stayedOpen = shown->isVisible();
        // RunDialog would not return if the dialog stayed open, so a failure here still ends the
        // test.
        if (stayedOpen) shown->reject();
    });
    // False although a file was written: the caller is left with nothing to print.
    EXPECT_FALSE(printed);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(files->offeredExtensions, std::vector<std::string>{"pdf"});

    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(CommandOutput("pdfinfo '" + path + "'").find("Pages:"), std::string::npos);
    const std::string words = CommandOutput("pdftotext -layout '" + path + "' -");
    for (const char* said : {"INT. HOUSE - DAY", "EXT. YARD - NIGHT", "BOB", "Hello."})
        EXPECT_NE(words.find(said), std::string::npos) << said;
    QMSaveAsDialogFactory::DestroyInstance();
}

// A script whose text colour is red prints red only with "Print text in
// color" ticked in the dialog, and black without, as Print to PDF shows on
// the page.
TEST_F(QPScriptPrintListsTest, PrintTextInColorDecidesWhetherTheTextColourPrints) {
    // The option is read afresh from the stored settings as each page is
    // drawn: settings of the test's own.
    qmtest::TempDir configHome;
    // Declared after the temporary folder, so it is destroyed first and the variable stops naming
    // the folder before the folder object goes.
    const qmtest::ScopedEnv config("XDG_CONFIG_HOME", configHome.Folder());
    QMRegistryStore::ResetDefault();
    QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
    // Puts the singletons back on every way out, including an ASSERT that returns early. As the
    // last of these locals it runs first, while the folder and the variable are still in place.
    struct Restore {
        ~Restore() {
            QMSaveAsDialogFactory::DestroyInstance();
            QMPreferencesFactory::DestroyInstance();
            QMRegistryStore::ResetDefault();
        }
    } restore;
    auto* files = new ChosenPDF;
    QMSaveAsDialogFactory::SetInstance(files);
    Tx().SetTextColor(QMColor(65535, 0, 0));
    for (const bool coloured : {true, false}) {
        // The option starts as the opposite of what is wanted, so the tick box has to change it:
        // for the red pass it is false, the box opens unticked and the click ticks it.
        QMPrintOptions::Instance().printColoredText = !coloured;
        files->target = (fFolder.Path() / (coloured ? "red.pdf" : "black.pdf")).string();
        Run([&](QAbstractPrintDialog* shown) {
            auto* box = shown->findChild<QCheckBox*>("coloredText");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), !coloured);
            box->click();
            shown->findChild<QPushButton*>("printToPDF")->click();
            if (shown->isVisible()) shown->reject();
        });
        const std::string prefix = (fFolder.Path() / (coloured ? "red" : "black")).string();
        // At 36 dots per inch a US Letter page is 306 by 396 pixels, quick to scan. With
        // -singlefile no page number is added, so the image is the prefix plus ".png".
        CommandOutput("pdftoppm -r 36 -singlefile -f 1 -l 1 -png '" + files->target + "' '" + prefix + "'");
        const QImage page(QString::fromStdString(prefix + ".png"));
        ASSERT_FALSE(page.isNull()) << files->target;
        int red = 0, dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                // The limits leave out the blended edges of letters: (255, 0, 0) counts as red and
                // (0, 0, 0) as dark, but a half-blended (255, 128, 128) counts as neither.
                if (pixel.red() > 160 && pixel.green() < 100 && pixel.blue() < 100) ++red;
                if (pixel.red() < 100 && pixel.green() < 100 && pixel.blue() < 100) ++dark;
            }
        if (coloured) {
            EXPECT_GT(red, 20);
        } else {
            // Can be exact because black text on white blends to greys, whose equal channels never
            // pass the red test.
            EXPECT_EQ(red, 0);
            EXPECT_GT(dark, 20);
        }
    }
}

// A generated script of about three pages.
class QPScriptPrintPagesTest : public QPScriptExportFixture {
protected:
    QPScriptPrintPagesTest() {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        QMPrintOptions::ResetInstance();
        document = std::make_unique<QMSPDocument>();
        document->GetScript().GetMoreContinued().SetDocumentDefaults();
        Tx().SetPageSizeByName("US Letter");
        document->GetScript().ResetElements();
        InsertParagraphs(Tx(), document->GetScript().GetElementList(), GenerateScreenplay(3));
        Tx().GetPageCount(QMLayout::kUpdate);
    }
    ~QPScriptPrintPagesTest() override {
        document.reset();
        QMPrintOptions::ResetInstance();
    }
    QMMultiPageText& Tx() { return dynamic_cast<QMMultiPageText&>(*document->GetText()); }

    std::unique_ptr<QMSPDocument> document;
};

// Pages typed in the dialog's page list are the pages Print to PDF writes.
TEST_F(QPScriptPrintPagesTest, PrintToPDFTakesThePagesOfThePageList) {
    // Makes sure page 3 exists, since the generated length is approximate and the range typed
    // below needs it.
    ASSERT_GE(Tx().GetPageCount(QMLayout::kUpdate), 3);
    auto* files = new ChosenPDF;
    QMSaveAsDialogFactory::SetInstance(files);
    const std::string path = (fFolder.Path() / "pages.pdf").string();
    files->target = path;
    auto printer = std::make_shared<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    QMPrintSpec spec(std::make_shared<QPPrintSpec>(printer));
    QPCommonDialogFactory factory;
    const std::unique_ptr<QMPrintDialog> dialog = factory.CreatePrintDialog(document.get());
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<QAbstractPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        QTest::keyClicks(shown->findChild<QLineEdit*>("pageList"), "2-3");
        shown->findChild<QPushButton*>("printToPDF")->click();
        // Ends the dialog if the PDF was not written, so that RunDialog returns and the checks
        // below can fail.
        if (shown->isVisible()) shown->reject();
    });
    EXPECT_FALSE(dialog->RunDialog(spec));
    QMSaveAsDialogFactory::DestroyInstance();
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    // Pages 2 to 3 make two pages. The match includes pdfinfo's column spacing and the line end,
    // so a count such as 20 does not pass.
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
}

}  // namespace
