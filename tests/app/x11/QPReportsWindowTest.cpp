// Tools > Reports in the real program: the Scene Report dialog opened from
// the menu with real keys, a sort order chosen, OK; the report opens in a
// new text window of its own, which saves and prints. The choice is in the
// settings for the next dialog. Keys go to the dialog only once it shows
// and is active; every wait is for a condition.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>

#include <filesystem>
#include <memory>
#include <string>

#include "PdfPrintDialogs.h"
#include "QMCommonDialogFactory.h"
#include "QMHeaderDisplayObject.h"
#include "QMMultiPageText.h"
#include "QMPrintOptions.h"
#include "QMRTDocument.h"
#include "QMReportPrefs.h"
#include "QMSaveAsDialog.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QPRTDocument.h"
#include "QPRTWindow.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

QString Keys(const char* keys) { return QStringLiteral("key --delay 80 ") + QString::fromUtf8(keys); }

// The report dialog once it shows.
QDialog* ReportDialog() {
    QDialog* dialog = ShownModal<QDialog>();
    return dialog && dialog->objectName() == QStringLiteral("ReportDialog") ? dialog : nullptr;
}

QString PdfLayoutText(const std::filesystem::path& pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000)) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

class QPReportsWindowTest : public ProgramWithAlertsTest {
protected:
    void TearDown() override {
        if (programSaveAs) QMSaveAsDialogFactory::SetInstance(programSaveAs);
        if (programCommon) QMCommonDialogFactory::SetInstance(programCommon);
        ProgramWithAlertsTest::TearDown();
    }
    // The report window, once it is the active document window.
    QPRTWindow* ActiveReport() {
        QMdiSubWindow* frame = Frame().GetMdiArea()->activeSubWindow();
        return frame ? dynamic_cast<QPRTWindow*>(frame->widget()) : nullptr;
    }

    TempDir folder;
    QMSaveAsDialogFactory* programSaveAs = nullptr;
    QMCommonDialogFactory* programCommon = nullptr;
};

TEST_F(QPReportsWindowTest, TheSceneReportOpensInAWindowThatSavesAndPrints) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    Paragraphs paragraphs = {{"INT. KITCHEN - DAY", "Scene Heading"},
                             {"ANN", "Character"},
                             {"Where is the salt?", "Dialogue"},
                             {"EXT. GARDEN - NIGHT", "Scene Heading"},
                             {"BOB", "Character"},
                             {"Done.", "Dialogue"},
                             {"INT. ATTIC - DAY", "Scene Heading"},
                             {"Dust.", "Action"}};
    // Enough further scenes for a second page of the report.
    for (int i = 1; i <= 40; ++i) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(i) + " - DAY", "Scene Heading"});
        paragraphs.push_back({"Quiet.", "Action"});
    }
    InsertParagraphs(*script.GetText(), script.GetScript().GetElementList(), paragraphs);
    script.GetScript().RefreshSceneList();

    // Tools > Reports > Scene Report; the second sort choice, "Heading, A
    // to Z"; OK.
    QString chosen, font;
    DeferredKeys choosing([] { return ReportDialog() != nullptr; }, {Keys("alt+s Down Down")});
    DeferredKeys confirming(
        [&] {
            QDialog* dialog = ReportDialog();
            auto* sort = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("sort")) : nullptr;
            if (!choosing.Finished() || !sort || sort->currentIndex() != 1) return false;
            chosen = sort->currentText();
            font = dialog->findChild<QComboBox*>(QStringLiteral("font"))->currentText();
            SaveScreenshot("scene-report-dialog.png");
            return true;
        },
        {Keys("Return")});
    ASSERT_TRUE(SendWhile(*window, {Keys("alt+t"), QStringLiteral("sleep 0.5"), Keys("e"), Keys("s")},
                          [&] { return confirming.Finished() && ActiveReport() != nullptr; }));
    EXPECT_EQ(chosen, QStringLiteral("Heading, A to Z"));
    // The program's report font, though no installed family has its name.
    EXPECT_EQ(font, QStringLiteral("Courier Quillmate"));

    QPRTWindow* report = ActiveReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetDocument().GetTitle(), "Document - Scene Report");
    QMTxText& text = *report->GetDocument().GetRTDocument().GetText();
    const std::string chars = text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore,
                                           QMObjectMarks::kDrop);
    // Sorted by heading: the attic, the garden, the kitchen.
    const size_t attic = chars.find("INT. ATTIC - DAY\t1\t"), garden = chars.find("EXT. GARDEN - NIGHT\t1\t"),
                 kitchen = chars.find("INT. KITCHEN - DAY\t1\t");
    ASSERT_NE(attic, std::string::npos) << chars;
    EXPECT_LT(garden, attic);
    EXPECT_LT(attic, kitchen);
    EXPECT_EQ(chars.rfind("Document -- Scene Report\r", 0), 0u) << chars;
    ASSERT_TRUE(WaitFor([&] { return report->isVisible(); }));
    SaveScreenshot("scene-report-window.png");

    // The choice was kept in the settings.
    const QMSceneReportPrefs kept;
    EXPECT_EQ(kept.SortBy, "Heading, A to Z");
    EXPECT_EQ(kept.GetFontName(), "Courier Quillmate");

    // Saved as the program's text document.
    const std::filesystem::path saved = folder.Path() / "Scenes.qmx";
    programSaveAs = QMSaveAsDialogFactory::Instance();
    FixedSaveAs saveAs(saved.string());
    QMSaveAsDialogFactory::SetInstance(&saveAs);
    ASSERT_TRUE(Frame().DoCommand(57604));  // File > Save As
    QMSaveAsDialogFactory::SetInstance(programSaveAs);
    programSaveAs = nullptr;
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_NE(ReadFile(saved).find("INT. ATTIC - DAY"), std::string::npos);

    // Printed to a PDF file: the title, the column headings and the scene
    // lines with their pages and lengths.
    const std::filesystem::path pdf = folder.Path() / "Scenes.pdf";
    programCommon = QMCommonDialogFactory::Instance();
    PdfDialogs pdfDialogs(pdf.string());
    QMCommonDialogFactory::SetInstance(&pdfDialogs);
    QMPrintOptions::SetRunFormatAssistant(false);
    ASSERT_TRUE(Frame().DoCommand(57607));  // File > Print
    QMCommonDialogFactory::SetInstance(programCommon);
    programCommon = nullptr;
    const QString printed = PdfLayoutText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("DOCUMENT -- SCENE REPORT"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("HEADING +PAGE +LENGTH")))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("INT. ATTIC - DAY +1 +")))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("BOB (1)"))) << printed.toStdString();

    // Every page's footer shows the date; from the second page on the
    // header repeats the title line with the page number, then the column
    // headings.
    const QStringList pages = printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << printed.toStdString();
    const QString today = QString::fromStdString(QMShortDateToday());
    for (const QString& page : pages) {
        if (!page.trimmed().isEmpty()) {
            EXPECT_TRUE(page.contains(today)) << page.toStdString();
        }
    }
    const QStringList second = pages[1].trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(second.size(), 2);
    EXPECT_TRUE(second[0].contains(QRegularExpression(QStringLiteral("^DOCUMENT -- SCENE REPORT +2$"))))
        << second[0].toStdString();
    EXPECT_TRUE(second[1].contains(QRegularExpression(QStringLiteral("HEADING +PAGE +LENGTH"))))
        << second[1].toStdString();
    EXPECT_FALSE(pages[0].contains(QRegularExpression(QStringLiteral("SCENE REPORT +1"))));
}

// Tools > Reports > Script Report into a script document: a new script
// window opens with the paragraphs under their elements and the page
// header handed to its pages.
TEST_F(QPReportsWindowTest, TheScriptReportOpensANewScript) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    InsertParagraphs(*script.GetText(), script.GetScript().GetElementList(),
                     {{"INT. KITCHEN - DAY", "Scene Heading"}, {"ANN", "Character"}, {"Where is the salt?", "Dialogue"}});
    script.GetScript().RefreshSceneList();

    DeferredKeys choosing(
        [] {
            QDialog* dialog = ReportDialog();
            return dialog && dialog->findChild<QWidget*>(QStringLiteral("scriptDocument")) != nullptr;
        },
        {Keys("alt+s"), Keys("Return")});
    const auto activeScript = [&]() -> QPChildFrame* {
        QMdiSubWindow* frame = Frame().GetMdiArea()->activeSubWindow();
        auto* child = frame ? dynamic_cast<QPChildFrame*>(frame->widget()) : nullptr;
        return child != window ? child : nullptr;
    };
    ASSERT_TRUE(SendWhile(*window, {Keys("alt+t"), QStringLiteral("sleep 0.5"), Keys("e"), Keys("p")},
                          [&] { return choosing.Finished() && activeScript() != nullptr; }));
    QPChildFrame* report = activeScript();
    QMSPDocument& copy = report->GetDocument().GetScriptDocument();
    EXPECT_EQ(report->GetDocument().GetTitle(), "Document - Script Report");
    QMSPText& text = copy.GetSPText();
    const std::string chars = text.GetText({0, text.GetTextLength()});
    const size_t heading = chars.find("INT. KITCHEN - DAY\r"), speech = chars.find("Where is the salt?");
    ASSERT_NE(heading, std::string::npos) << chars;
    ASSERT_NE(speech, std::string::npos) << chars;
    EXPECT_EQ(text.GetElementAt(static_cast<int32_t>(heading))->GetName(), "Scene Heading");
    EXPECT_EQ(text.GetElementAt(static_cast<int32_t>(speech))->GetName(), "Dialogue");
    auto* pages = dynamic_cast<QMMultiPageText*>(copy.GetText());
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->GetPageData().headerMgr.IsFooterShown());
    ASSERT_TRUE(WaitFor([&] { return report->isVisible(); }));
    SaveScreenshot("script-report-window.png");
}

}  // namespace
