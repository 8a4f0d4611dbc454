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
    InsertParagraphs(*script.GetText(), script.GetScript().GetElementList(),
                     {{"INT. KITCHEN - DAY", "Scene Heading"},
                      {"ANN", "Character"},
                      {"Where is the salt?", "Dialogue"},
                      {"EXT. GARDEN - NIGHT", "Scene Heading"},
                      {"BOB", "Character"},
                      {"Done.", "Dialogue"},
                      {"INT. ATTIC - DAY", "Scene Heading"},
                      {"Dust.", "Action"}});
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
}

}  // namespace
