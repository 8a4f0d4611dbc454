// Tools > Reports in the real program: the Scene Report dialog opened from
// the menu with real keys, a sort order chosen, OK; the report opens in a
// new text window of its own, which saves and prints. The choice is in the
// settings for the next dialog. Keys go to the dialog only once it shows
// and is active; every wait is for a condition.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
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
#include "QPRTView.h"
#include "ScriptStyles.h"
#include "ScreenPages.h"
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
    QPRTView* ActiveReport() {
        QMdiSubWindow* frame = Frame().GetMdiArea()->activeSubWindow();
        return frame ? dynamic_cast<QPRTView*>(frame->widget()) : nullptr;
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

    // Tools > Reports > Scene Report; the box shows script order, one down
    // is the second sort choice, "Heading, A to Z"; OK.
    QString chosen, font;
    DeferredKeys choosing([] { return ReportDialog() != nullptr; }, {Keys("alt+s Down")});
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

    QPRTView* report = ActiveReport();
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

// The script a writer counted by hand (tests/fixtures/xml/lighthouse-reports.qmx):
// a FADE IN: before the first of 20 scenes over three pages, ten places.
class QPReportsOfAScriptTest : public QPReportsWindowTest {
protected:
    void SetUp() override {
        QPReportsWindowTest::SetUp();
        if (IsSkipped()) return;
        QMPrintOptions::SetRunFormatAssistant(false);
        const std::filesystem::path copy = folder.Path() / "Lighthouse.qmx";
        std::filesystem::copy_file(Fixture("xml/lighthouse-reports.qmx"), copy);
        script = Windows().Open(copy.string());
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            QPSPDisplay* display = script->GetPanes().ScriptDisplay();
            return display && display->isVisible() && display->hasFocus();
        }));
    }
    // File > Print of the active window; the PDF file.
    std::filesystem::path PrintedFile(const std::string& name) {
        const std::filesystem::path pdf = folder.Path() / (name + ".pdf");
        if (!programCommon) programCommon = QMCommonDialogFactory::Instance();
        PdfDialogs dialogs(pdf.string());
        QMCommonDialogFactory::SetInstance(&dialogs);
        Frame().DoCommand(57607);
        QMCommonDialogFactory::SetInstance(programCommon);
        return pdf;
    }
    // The same, its pages as text.
    std::vector<std::string> Printed(const std::string& name) { return PdfPageTexts(PrintedFile(name)); }
    // Tools > Reports and the report's letter, then `keys` in its dialog
    // once it shows, then Return; the report window once it is active.
    QPRTView* RunReport(const char* letter, const QStringList& keys = {}) {
        QPRTView* before = ActiveReport();
        DeferredKeys choosing([] { return ReportDialog() != nullptr; }, keys + QStringList{Keys("Return")});
        SendWhile(*script, {Keys("alt+t"), QStringLiteral("sleep 0.5"), Keys("e"), Keys(letter)},
                  [&] { return choosing.Finished() && ActiveReport() != nullptr && ActiveReport() != before; });
        QPRTView* report = ActiveReport();
        return report != before ? report : nullptr;
    }
    static std::string TextOf(QPRTView& report) {
        QMTxText& text = *report.GetDocument().GetRTDocument().GetText();
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kDrop);
    }

    QPChildFrame* script = nullptr;
};

// The lines of a report's text.
std::vector<std::string> LinesOf(const std::string& chars) {
    std::vector<std::string> lines(1);
    for (const char c : chars) {
        if (c == '\r') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The figures of the scene, location, cast, character and statistics
// reports, each opened from its dialog with the real keys, against what
// the script's source gives counted by hand, and their pages against the
// pages the script prints on.
//
// Counted by hand from the fixture: cues MINA 9 (in 9 scenes), TOM 7 (7),
// ZORA 1 (1; a non-speaking member of one more), OLD SAILOR none (a
// non-speaking member of two); 17 cues in all. Words of dialogue MINA 80
// (the long speech 60), TOM 18, ZORA 3: 101 in all. Shares are the whole
// part of the percentage: MINA 9/17 = 52, 80/101 = 79; TOM 41 and 17; ZORA
// 5 and 2. MINA and TOM answer each other ten times, ZORA and MINA twice.
// The places, the location part taken from the scene intro to the first
// " - ": HARBOUR 5 (DAWN 4, DAY 1), KITCHEN 7 (DAY 4, NIGHT 3), LIGHTHOUSE 6
// (EXT. - NIGHT 2, EXT. - DAY 1, INT. - NIGHT 1, INT. - STAIRS - NIGHT 2),
// CLIFF PATH 2. The longest scene is the ninth (the long speech).
TEST_F(QPReportsOfAScriptTest, TheFiguresAreTheHandCountsAndThePagesThePrintedOnes) {
    QMScript& source = script->GetDocument().GetScriptDocument().GetScript();
    source.RebuildSceneListIfStale();
    ASSERT_EQ(source.GetSceneCount(), 20);
    std::vector<std::string> headings;
    for (int32_t i = 0; i < source.GetSceneCount(); ++i) headings.push_back(source.GetScene(i).GetHeadingText());
    std::vector<std::string> printedPage;
    for (const int page : PrintedPageOfEach(Printed("script"), headings)) printedPage.push_back(std::to_string(page));
    ASSERT_EQ(printedPage.front(), "1");
    ASSERT_NE(printedPage.back(), "1");
    // The page of each heading's first scene.
    const auto firstPage = [&](const std::string& heading) {
        const auto at = std::find(headings.begin(), headings.end(), heading);
        return at == headings.end() ? std::string("?") : printedPage[size_t(at - headings.begin())];
    };
    const auto backToScript = [&] {
        Frame().GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(script->parentWidget()));
        script->GetTextWindow().setFocus();
        return WaitFor([&] { return Frame().GetMdiArea()->activeSubWindow() == script->parentWidget(); });
    };

    // The scene report: its dialog, with fresh settings, shows script order
    // as the sort; each scene on its printed page, its cast with the cues.
    QString sortShown;
    OnShownModal<QDialog> seen([&](QDialog& dialog) {
        if (auto* sort = dialog.findChild<QComboBox*>(QStringLiteral("sort"))) sortShown = sort->currentText();
        dialog.grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/reports-scene-dialog.png"));
    });
    QPRTView* report = RunReport("s");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(sortShown, QStringLiteral("Script order"));
    std::vector<std::string> lines = LinesOf(TextOf(*report));
    EXPECT_EQ(lines.front(), "Lighthouse -- Scene Report");
    std::vector<std::string> scenePages;
    for (const std::string& line : lines) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos && tab > 0 && line.rfind("Heading", 0) != 0)
            scenePages.push_back(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    // The twenty scenes, then the longest one again.
    ASSERT_EQ(scenePages.size(), 21u) << testing::PrintToString(lines);
    EXPECT_EQ(std::vector<std::string>(scenePages.begin(), scenePages.begin() + 20), printedPage);
    EXPECT_TRUE(Has(lines, "MINA (1), TOM (1)"));
    EXPECT_TRUE(Has(lines, "OLD SAILOR (0)"));
    EXPECT_TRUE(Has(lines, "MINA (1), ZORA (0)"));
    const auto longest = std::find(lines.begin(), lines.end(), "Longest scene:");
    ASSERT_NE(longest, lines.end());
    EXPECT_EQ(*(longest + 2), "INT. KITCHEN - NIGHT\t" + printedPage[8] + "\t3/8");
    ASSERT_TRUE(WaitFor([&] { return report->isVisible(); }));
    SaveScreenshot("reports-scene.png");
    // Its window shows the pages it prints, every letter inked (the last
    // of a cast line in italics too).
    const std::vector<QImage> shown = ShownPagesOf(report->GetTextWindow());
    const std::vector<QImage> paper = PdfPageImages(PrintedFile("scene-report"), 72);
    EXPECT_EQ(PagesDiffer(shown, paper, std::filesystem::path(QM_BUILD_DIR) / "screenshots" / "reports", "scene"), "");
    ASSERT_TRUE(backToScript());

    // The location report: each heading once, with its count and the page
    // of its first scene.
    report = RunReport("l");
    ASSERT_NE(report, nullptr);
    lines = LinesOf(TextOf(*report));
    EXPECT_EQ(lines.front(), "Lighthouse -- Location Count Report");
    for (const auto& [heading, count] : std::vector<std::pair<std::string, int>>{
             {"EXT. HARBOUR - DAWN", 4}, {"EXT. HARBOUR - DAY", 1}, {"INT. KITCHEN - DAY", 4},
             {"INT. KITCHEN - NIGHT", 3}, {"EXT. LIGHTHOUSE - NIGHT", 2}, {"EXT. LIGHTHOUSE - DAY", 1},
             {"INT. LIGHTHOUSE - NIGHT", 1}, {"INT. LIGHTHOUSE - STAIRS - NIGHT", 2}, {"EXT. CLIFF PATH - DUSK", 1},
             {"EXT. CLIFF PATH - NIGHT", 1}})
        EXPECT_TRUE(Has(lines, heading + " (" + std::to_string(count) + ")\tP." + firstPage(heading)))
            << heading << " on page " << firstPage(heading) << " in\n" << testing::PrintToString(lines);
    for (const char* group : {"HARBOUR (5 scenes)", "KITCHEN (7 scenes)", "LIGHTHOUSE (6 scenes)", "CLIFF PATH (2 scenes)"})
        EXPECT_TRUE(Has(lines, group)) << group;
    ASSERT_TRUE(backToScript());

    // The cast report.
    report = RunReport("a");
    ASSERT_NE(report, nullptr);
    lines = LinesOf(TextOf(*report));
    EXPECT_EQ(lines.front(), "Lighthouse -- Cast Report");
    for (const char* member : {"MINA\t\t9\t9\t0\t9", "OLD SAILOR\t\t0\t0\t2\t2", "TOM\t\t7\t7\t0\t7", "ZORA\t\t1\t1\t1\t2"})
        EXPECT_TRUE(Has(lines, member)) << member << " in\n" << testing::PrintToString(lines);
    ASSERT_TRUE(WaitFor([&] { return report->isVisible(); }));
    SaveScreenshot("reports-cast.png");
    // The column headings stand apart as printed: the bold headings are
    // measured as they are set.
    const std::vector<std::string> castPages = Printed("cast-report");
    ASSERT_FALSE(castPages.empty());
    EXPECT_TRUE(QString::fromStdString(castPages.front())
                    .contains(QRegularExpression(QStringLiteral("Total +Speaking {2,}Non-Speaking {2,}Total"))))
        << castPages.front();
    ASSERT_TRUE(backToScript());

    // The character report on MINA (the first of the list): its dialog's
    // heading is a label whose letter takes the keyboard to the list.
    bool headingNamesTheList = false;
    OnShownModal<QDialog> character([&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("characters"));
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == QStringLiteral("&Select a character:"))
                headingNamesTheList = list != nullptr && label->buddy() == list;
        dialog.grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/reports-character-dialog.png"));
    });
    report = RunReport("c");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(headingNamesTheList);
    lines = LinesOf(TextOf(*report));
    EXPECT_EQ(lines.front(), "Lighthouse -- Character Report \"MINA\"");
    EXPECT_TRUE(Has(lines, "MINA -- speeches: 9 (52% of all); words of dialogue: 80 (79% of all)."));
    EXPECT_TRUE(Has(lines, "MINA -- non-speaking scenes: 0."));
    EXPECT_TRUE(Has(lines, "MINA speaks most often with TOM."));
    EXPECT_TRUE(Has(lines, "Scene: INT. KITCHEN - NIGHT\tP." + printedPage[8]));
    ASSERT_TRUE(backToScript());

    // The statistics report.
    report = RunReport("t");
    ASSERT_NE(report, nullptr);
    lines = LinesOf(TextOf(*report));
    EXPECT_EQ(lines.front(), "Lighthouse -- Statistics Report");
    for (const char* figures : {"Speeches: 9 (52% of all); words of dialogue: 80 (79% of all dialogue)",
                                "Speeches: 7 (41% of all); words of dialogue: 18 (17% of all dialogue)",
                                "Speeches: 1 (5% of all); words of dialogue: 3 (2% of all dialogue)",
                                "Speeches: 0 (0% of all); words of dialogue: 0 (0% of all dialogue)"})
        EXPECT_TRUE(Has(lines, figures)) << figures << " in\n" << testing::PrintToString(lines);
    const auto zora = std::find(lines.begin(), lines.end(), "ZORA");
    ASSERT_NE(zora, lines.end());
    EXPECT_EQ(*(zora + 2), "Speaks most often with: MINA");
    EXPECT_EQ(*(zora + 4), "INT. KITCHEN - DAY, page " + firstPage("INT. KITCHEN - DAY") + ", 1 speech");
    ASSERT_TRUE(WaitFor([&] { return report->isVisible(); }));
    SaveScreenshot("reports-statistics.png");
}


// A caption or heading never ends a printed page with what it heads on the
// next: in a script of 35 one-line scenes the scene report's "Shortest
// scene:" and the statistics' heading of the seventeenth scene would each
// fall at the foot of a page (its figures on the next).
TEST_F(QPReportsWindowTest, ACaptionPrintsOnThePageOfWhatItHeads) {
    QMPrintOptions::SetRunFormatAssistant(false);
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    Paragraphs paragraphs;
    for (int i = 1; i <= 35; ++i) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(i) + " - DAY", "Scene Heading"});
        paragraphs.push_back({"Quiet.", "Action"});
    }
    InsertParagraphs(*script.GetText(), script.GetScript().GetElementList(), paragraphs);
    script.GetScript().RefreshSceneList();
    // Each printed page's last line above its footer (the date).
    const auto pageEnds = [&](const char* letter, const char* name) {
        DeferredKeys confirming([] { return ReportDialog() != nullptr; }, {Keys("Return")});
        QPRTView* before = ActiveReport();
        EXPECT_TRUE(SendWhile(*window, {Keys("alt+t"), QStringLiteral("sleep 0.5"), Keys("e"), Keys(letter)}, [&] {
            return confirming.Finished() && ActiveReport() != nullptr && ActiveReport() != before;
        }));
        const std::filesystem::path pdf = folder.Path() / name;
        programCommon = QMCommonDialogFactory::Instance();
        PdfDialogs pdfDialogs(pdf.string());
        QMCommonDialogFactory::SetInstance(&pdfDialogs);
        Frame().DoCommand(57607);
        QMCommonDialogFactory::SetInstance(programCommon);
        programCommon = nullptr;
        std::vector<std::string> ends;
        for (const std::string& page : PdfPageTexts(pdf)) {
            std::vector<std::string> shown;
            size_t from = 0;
            for (size_t end = page.find('\n'); from < page.size(); end = page.find('\n', from)) {
                const std::string line = page.substr(from, end == std::string::npos ? std::string::npos : end - from);
                if (line.find_first_not_of(' ') != std::string::npos) shown.push_back(line.substr(line.find_first_not_of(' ')));
                if (end == std::string::npos) break;
                from = end + 1;
            }
            if (shown.size() >= 2) ends.push_back(shown[shown.size() - 2]);
        }
        Frame().GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        window->GetTextWindow().setFocus();
        WaitFor([&] { return Frame().GetMdiArea()->activeSubWindow() == window->parentWidget(); });
        return ends;
    };
    const std::vector<std::string> scenes = pageEnds("s", "scenes.pdf");
    ASSERT_GE(scenes.size(), 3u);
    for (const std::string& end : scenes) EXPECT_EQ(end.find("SCENE:"), std::string::npos) << end;
    const std::vector<std::string> statistics = pageEnds("t", "statistics.pdf");
    ASSERT_GE(statistics.size(), 2u);
    const QRegularExpression heading(QStringLiteral("^INT\\. ROOM [0-9]+ - DAY$"));
    for (const std::string& end : statistics)
        EXPECT_FALSE(heading.match(QString::fromStdString(end)).hasMatch()) << end;
}

}  // namespace
