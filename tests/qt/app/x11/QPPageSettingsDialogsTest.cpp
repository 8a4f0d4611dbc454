// The page settings of a script, set through the real program's menus and
// dialogs with real keys (xdotool) and checked where a writer sees them:
// the pages in the window and the PDF that File > Print writes. Page
// Layout (margins, paper, margins with no room refused), the header and
// footer editor (the title and page number in the header, on the first
// page too), Scene Numbers (numbered, kept, printed in both margins),
// Mores and Continueds (the texts the page breaks print) and the
// watermark (on every page).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTabWidget>
#include <QProcess>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PdfPrintDialogs.h"
#include "QMAlert.h"
#include "QMCommonDialogFactory.h"
#include "QMMultiPageText.h"
#include "QMLockedPageMgr.h"
#include "QMPrintFactory.h"
#include "QMPrintOptions.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "StripsPrintFactory.h"
#include "QPAppX11Support.h"
#include "QPAdjustLockedPageDlg.h"
#include "QPChildFrame.h"
#include "QPHeaderDlg.h"
#include "QPMeasurementCtrl.h"
#include "QPMoreContinuedsDlg.h"
#include "QPPageLayoutDialog.h"
#include "QPSPDocument.h"
#include "QPSceneNumbersDialog.h"
#include "QPTxWindow.h"
#include "QPWatermarkDlg.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

constexpr int32_t kPrint = 57607;

// xdotool started in the background once `ready` holds, checked every
// 50 ms from the event loop, so also while a modal dialog's own loop runs:
// keys never go out before the dialog they are meant for is shown.
class KeysWhenShown {
public:
    KeysWhenShown(std::function<bool()> ready, QStringList runs) {
        QObject::connect(&fTimer, &QTimer::timeout, [this, ready = std::move(ready), runs = std::move(runs)] {
            if (fStarted || !ready()) return;
            fStarted = true;
            QStringList commands;
            for (const QString& run : runs) commands << QStringLiteral("xdotool ") + run;
            fProcess.start(QStringLiteral("sh"), {QStringLiteral("-c"), commands.join(QStringLiteral(" && "))});
        });
        fTimer.start(50);
    }
    ~KeysWhenShown() {
        fTimer.stop();
        if (fProcess.state() != QProcess::NotRunning) fProcess.kill();
        fProcess.waitForFinished(2000);
    }
    KeysWhenShown(const KeysWhenShown&) = delete;
    KeysWhenShown& operator=(const KeysWhenShown&) = delete;

    bool Finished() const { return fStarted && fProcess.state() == QProcess::NotRunning; }

private:
    QTimer fTimer;
    QProcess fProcess;
    bool fStarted = false;
};

// The modal dialog of the class, once it is shown and active.
template <class Widget>
Widget* ActiveModal() {
    auto* widget = dynamic_cast<Widget*>(QApplication::activeModalWidget());
    return widget && widget->isVisible() && widget->isActiveWindow() ? widget : nullptr;
}

// The text as laid out on the page, or (raw) in the order it is drawn.
std::string PdfText(const fs::path& pdf, bool raw = false) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {raw ? QStringLiteral("-raw") : QStringLiteral("-layout"),
                                                  QString::fromStdString(pdf.string()), QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return pdftotext.readAllStandardOutput().toStdString();
}

// The PDF's pages, split at form feeds.
std::vector<std::string> PdfPages(const fs::path& pdf, bool raw = false) {
    std::vector<std::string> pages(1);
    for (const char c : PdfText(pdf, raw)) {
        if (c == '\f') pages.emplace_back();
        else pages.back().push_back(c);
    }
    while (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
    return pages;
}

// The longest run of dark pixels along one row of the image.
int LongestDarkRun(const QImage& image) {
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

class QPPageSettingsDialogsTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        QMPrintOptions::SetRunFormatAssistant(false);
        titlePage = QMPrintOptions::Instance().printTitlePage;
        QMPrintOptions::Instance().printTitlePage = false;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (!IsSkipped()) QMPrintOptions::Instance().printTitlePage = titlePage;
        ProgramWithAlertsTest::TearDown();
    }

    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    QMMultiPageText& Pages() { return dynamic_cast<QMMultiPageText&>(*Script().GetText()); }
    void Put(const Paragraphs& paragraphs) {
        starts = InsertParagraphs(*Script().GetText(), Script().GetScript().GetElementList(), paragraphs);
        Script().GetScript().RefreshSceneList();
        Settle();
    }
    void Settle() {
        QMTxText& text = *Script().GetText();
        WaitFor([&] { return !text.IsLayoutPending() && !Script().GetScript().GetAutoContinueds().HasPendingWork(); });
        QCoreApplication::processEvents();
    }
    // Menu keys into the script window; true once `done` holds.
    bool Keys(const QStringList& runs, const std::function<bool()>& done) { return SendWhile(*window, runs, done); }
    bool NoModal() { return QApplication::activeModalWidget() == nullptr; }

    // File > Print into a PDF file: its pages as text.
    std::vector<std::string> Printed(const std::string& name, bool raw = false) {
        const fs::path pdf = folder.Path() / (name + ".pdf");
        PdfDialogs dialogs(pdf.string());
        QMCommonDialogFactory* program = QMCommonDialogFactory::Instance();
        QMCommonDialogFactory::SetInstance(&dialogs);
        Frame().DoCommand(kPrint);
        QMCommonDialogFactory::SetInstance(program);
        return PdfPages(pdf, raw);
    }

    static Paragraphs Actions(int count) {
        Paragraphs paragraphs{{"INT. HALL - DAY", "Scene Heading"}};
        for (int i = 1; i <= count; ++i) paragraphs.push_back({"Line " + std::to_string(i) + " of the hall.", "Action"});
        return paragraphs;
    }

    TempDir folder;
    QPChildFrame* window = nullptr;
    std::vector<int32_t> starts;
    bool titlePage = false;
};

}  // namespace

// Document > Page Layout: the top margin raised by four spin steps with the
// Up key and the paper switched to US Legal; OK lays the pages out at once
// on the longer paper. A header margin moved into the printer's unprintable
// strip is offered "Fix", which raises it to the printable area.
TEST_F(QPPageSettingsDialogsTest, PageLayoutChangesTheMarginsAndThePaperAndThePagesFollow) {
    // The default printer cannot print the top and bottom half inch.
    QMPrintFactory* programPrinting = QMPrintFactory::Instance();
    auto* strips = new StripsPrintFactory(36, 36);
    QMPrintFactory::SetInstance(strips);
    Put(Actions(120));
    const int32_t before = Script().GetPageCount();
    ASSERT_GT(before, 2);
    bool shown = false;
    KeysWhenShown layout(
        [&] {
            QPPageLayoutDialog* dialog = ActiveModal<QPPageLayoutDialog>();
            if (!dialog || !dialog->TopField().hasFocus()) {
                if (dialog) dialog->TopField().setFocus();
                return false;
            }
            dialog->PaperList().setCurrentText(QStringLiteral("US Legal"));
            dialog->HeaderField().SetInches(0.25);
            SaveScreenshot("page-layout-dialog.png");
            shown = true;
            return true;
        },
        {QStringLiteral("key Up Up Up Up"), QStringLiteral("sleep 0.2"), QStringLiteral("key Return")});
    ASSERT_TRUE(Keys({QStringLiteral("key alt+d"), QStringLiteral("key p")},
                     [&] { return layout.Finished() && NoModal(); }));
    Settle();
    ASSERT_TRUE(shown);
    const QMMultiPageData& data = Pages().GetPageData();
    EXPECT_EQ(data.topMargin, 72 + 36);
    EXPECT_EQ(Pages().GetPageSize().name, "US Legal");
    EXPECT_EQ(Pages().GetPageHeight(), 14.0f);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_NE(alerts->alerts[0].find("outside the printable area"), std::string::npos);
    EXPECT_EQ(data.headerOffset, 36);  // fixed to the printable top
    EXPECT_LT(Script().GetPageCount(), before);
    EXPECT_TRUE(window->GetDocument().IsModified());
    SaveScreenshot("page-layout-legal.png");

    // Ctrl+Z takes the whole layout back at once.
    ASSERT_TRUE(Keys({QStringLiteral("key ctrl+z")}, [&] { return Pages().GetPageSize().name == "US Letter"; }));
    EXPECT_EQ(Pages().GetPageData().topMargin, 72);
    Settle();
    EXPECT_EQ(Script().GetPageCount(), before);
    QMPrintFactory::SetInstance(programPrinting);
    delete strips;
}

// Top and bottom margins of four inches on A5 paper leave no room for the
// text: OK says so and keeps the dialog open; Escape then leaves the
// margins and the paper as they were.
TEST_F(QPPageSettingsDialogsTest, MarginsThatLeaveNoRoomForTheTextAreRefused) {
    Put(Actions(10));
    std::string said;
    KeysWhenShown layout(
        [&] {
            QPPageLayoutDialog* dialog = ActiveModal<QPPageLayoutDialog>();
            if (!dialog) return false;
            dialog->TopField().SetInches(4);
            dialog->BottomField().SetInches(4);
            dialog->PaperList().setCurrentText(QStringLiteral("A5"));
            return true;
        },
        {QStringLiteral("key Return")});
    KeysWhenShown refused(
        [&] {
            QMessageBox* box = ActiveModal<QMessageBox>();
            if (!layout.Finished() || !box) return false;
            said = box->text().toStdString();
            SaveScreenshot("page-layout-no-room.png");
            return true;
        },
        {QStringLiteral("key Return")});
    // The dialog, still open, takes the keys again.
    KeysWhenShown cancel(
        [&] {
            auto* dialog = dynamic_cast<QPPageLayoutDialog*>(QApplication::activeModalWidget());
            if (!refused.Finished() || !dialog) return false;
            dialog->activateWindow();
            return dialog->isActiveWindow();
        },
        {QStringLiteral("key Escape")});
    ASSERT_TRUE(Keys({QStringLiteral("key alt+d"), QStringLiteral("key p")},
                     [&] { return cancel.Finished() && NoModal(); }));
    EXPECT_NE(said.find("less than an inch for the text"), std::string::npos) << said;
    EXPECT_EQ(Pages().GetPageData().topMargin, 72);
    EXPECT_EQ(Pages().GetPageData().bottomMargin, 72);
    EXPECT_EQ(Pages().GetPageSize().name, "US Letter");
}

// Document > Header and Footer: the title typed after the page number in
// the header, "Pg " typed before it (the field drawn as a box meanwhile),
// and the header switched on for the first page; closing with Return prints "Pg", the page number and "THE
// LONG HALL" at the top of every page, the first included. Escape in a second session drops its typing.
TEST_F(QPPageSettingsDialogsTest, TheHeaderEditorPutsTheTitleAndPageNumberIntoThePrintedHeader) {
    Put(Actions(80));
    ASSERT_TRUE(Keys({QStringLiteral("key alt+d"), QStringLiteral("key h")}, [&] {
        QPHeaderDlg* editor = QPHeaderDlg::Current();
        return editor && editor->isActiveWindow() && editor->TextWindow(0).hasFocus();
    }));
    QPHeaderDlg& editor = *QPHeaderDlg::Current();
    ASSERT_TRUE(SendWhile(editor, {QStringLiteral("type --delay 20 ' THE LONG HALL'")},
                          [&] { return editor.WorkingText(0).GetTextLength() > 14; }));
    // Typed at the line's start, just before the page number field, the
    // letters stay text of their own.
    ASSERT_TRUE(SendWhile(editor, {QStringLiteral("key Home"), QStringLiteral("type --delay 20 'Pg '")},
                          [&] { return editor.WorkingText(0).GetTextLength() > 17; }));
    SaveScreenshot("header-editor-typed.png");
    // The page number field shows as a box while it is edited: a straight
    // edge far longer than any stroke of a letter.
    EXPECT_GE(LongestDarkRun(editor.TextWindow(0).grab().toImage()), 30);
    ASSERT_TRUE(SendWhile(editor, {QStringLiteral("key alt+o")}, [&] { return editor.Tabs().currentIndex() == 2; }));
    EXPECT_FALSE(editor.HeaderFirstPageBox().isChecked());
    ASSERT_TRUE(SendWhile(editor, {QStringLiteral("key alt+e")}, [&] { return editor.HeaderFirstPageBox().isChecked(); }));
    SaveScreenshot("header-editor-options.png");
    ASSERT_TRUE(SendWhile(editor, {QStringLiteral("key Return")}, [&] { return QPHeaderDlg::Current() == nullptr; }));
    Settle();

    const std::vector<std::string> pages = Printed("header");
    ASSERT_GE(pages.size(), 2u);
    for (size_t i = 0; i < pages.size(); ++i) {
        const size_t first = pages[i].find_first_not_of(" \n");
        const std::string top = pages[i].substr(first, pages[i].find('\n', first) - first);
        EXPECT_NE(top.find("Pg " + std::to_string(i + 1) + ". THE LONG HALL"), std::string::npos)
            << "page " << i + 1 << ":\n" << pages[i];
    }

    ASSERT_TRUE(Keys({QStringLiteral("key alt+d"), QStringLiteral("key h")}, [&] {
        QPHeaderDlg* again = QPHeaderDlg::Current();
        return again && again->isActiveWindow() && again->TextWindow(0).hasFocus();
    }));
    QPHeaderDlg& again = *QPHeaderDlg::Current();
    ASSERT_TRUE(SendWhile(again, {QStringLiteral("type --delay 20 'XYZ'"), QStringLiteral("key Escape")},
                          [&] { return QPHeaderDlg::Current() == nullptr; }));
    QMTxText& header = Pages().GetPageData().headerMgr.GetHeaderText();
    const std::string kept =
        header.GetText(QMRangeSpec(0, header.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    EXPECT_EQ(kept.find("XYZ"), std::string::npos) << kept;
    EXPECT_NE(kept.find(". THE LONG HALL"), std::string::npos) << kept;
}

// Production > Scene Numbers with "Add numbers" numbers the scene headings
// 1, 2, 3 and prints each number in both margins of its heading; a scene
// put between the first two and numbered again keeping the numbers gets
// "1A" while the others keep theirs.
TEST_F(QPPageSettingsDialogsTest, SceneNumbersNumberTheScenesKeepThemAndPrintThemInBothMargins) {
    Put({{"INT. HALL - DAY", "Scene Heading"}, {"They sit.", "Action"},
         {"EXT. YARD - NIGHT", "Scene Heading"}, {"Rain.", "Action"},
         {"INT. CELLAR - DAY", "Scene Heading"}, {"Dark.", "Action"}});
    QMSceneNumberMgr& numbers = *Script().GetSPText().GetSceneNumberMgr();
    auto addNumbers = [&](const char* screenshot) {
        KeysWhenShown add(
            [&] {
                QPSceneNumbersDialog* dialog = ActiveModal<QPSceneNumbersDialog>();
                if (!dialog) return false;
                EXPECT_FALSE(dialog->StartField().isEnabled());
                SaveScreenshot(screenshot);
                return true;
            },
            {QStringLiteral("key alt+a"), QStringLiteral("sleep 0.2"), QStringLiteral("key Return")});
        return Keys({QStringLiteral("key alt+p"), QStringLiteral("key n")}, [&] { return add.Finished() && NoModal(); });
    };
    ASSERT_TRUE(addNumbers("scene-numbers-dialog.png"));
    Settle();
    EXPECT_EQ(numbers.GetSceneNumberAt(starts[0]), "1");
    EXPECT_EQ(numbers.GetSceneNumberAt(starts[2]), "2");
    EXPECT_EQ(numbers.GetSceneNumberAt(starts[4]), "3");
    const std::vector<std::string> pages = Printed("numbers");
    ASSERT_FALSE(pages.empty());
    // Each heading's line: its number, the heading, its number again.
    const std::string& page = pages[0];
    for (const auto& [heading, number] : {std::pair{"INT. HALL - DAY", '1'}, std::pair{"EXT. YARD - NIGHT", '2'},
                                          std::pair{"INT. CELLAR - DAY", '3'}}) {
        const size_t at = page.find(heading);
        ASSERT_NE(at, std::string::npos) << page;
        const size_t start = page.rfind('\n', at) + 1;
        std::string line = page.substr(start, page.find('\n', at) - start);
        line = line.substr(line.find_first_not_of(' '));
        line = line.substr(0, line.find_last_not_of(' ') + 1);
        EXPECT_EQ(line.front(), number) << line;
        EXPECT_EQ(line.back(), number) << line;
    }

    Script().GetText()->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(starts[2]), QMRedraw::kYes);
    Script().GetText()->InsertText("INT. STAIRS - DAY\r", QMRangeSpec(starts[2], starts[2]), QMKeepFormat::kYes,
                                   QMRedraw::kYes);
    Script().GetScript().RefreshSceneList();
    Settle();
    const int32_t stairs = starts[2];
    ASSERT_TRUE(addNumbers("scene-numbers-again.png"));
    Settle();
    EXPECT_EQ(numbers.GetSceneNumberAt(starts[0]), "1");
    EXPECT_EQ(numbers.GetSceneNumberAt(stairs), "1A");
    EXPECT_EQ(numbers.GetSceneNumberAt(Script().GetText()->GetTextLength() - 1), "3");
}

// Document > Mores and Continueds: new texts typed for the dialogue marks
// are what the printed page breaks of a speech show.
TEST_F(QPPageSettingsDialogsTest, MoresAndContinuedsChangeTheMarksThePdfPrints) {
    Paragraphs paragraphs = Actions(44);
    std::string speech;
    for (int i = 0; i < 30; ++i) speech += "I keep talking so that this speech runs on. ";
    paragraphs.push_back({"BOB", "Character"});
    paragraphs.push_back({speech, "Dialogue"});
    Put(paragraphs);
    const std::vector<std::string> before = Printed("marks-before");
    size_t broken = 0;
    while (broken < before.size() && before[broken].find("(MORE)") == std::string::npos) ++broken;
    ASSERT_LT(broken + 1, before.size()) << "the speech is split by a page break";
    ASSERT_NE(before[broken + 1].find("BOB (CONT"), std::string::npos) << before[broken + 1];

    KeysWhenShown marks(
        [&] {
            QPMoreContinuedsDlg* dialog = ActiveModal<QPMoreContinuedsDlg>();
            if (!dialog) return false;
            if (!dialog->MarkField(0).hasFocus()) {
                dialog->MarkField(0).setFocus();
                return false;
            }
            return true;
        },
        {QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 20 '(MORE TO COME)'"), QStringLiteral("key Tab Tab"),
         QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 20 '(GOING ON)'"), QStringLiteral("sleep 0.2"),
         QStringLiteral("key Return")});
    ASSERT_TRUE(Keys({QStringLiteral("key alt+d"), QStringLiteral("key c")}, [&] { return marks.Finished() && NoModal(); }));
    Settle();
    EXPECT_EQ(Script().GetScript().GetMoreContinued().GetMoreText(), "(MORE TO COME)");
    EXPECT_TRUE(window->GetDocument().IsModified());
    const std::vector<std::string> after = Printed("marks-after");
    ASSERT_LT(broken + 1, after.size());
    EXPECT_NE(after[broken].find("(MORE TO COME)"), std::string::npos) << after[broken];
    EXPECT_NE(after[broken + 1].find("BOB (GOING ON)"), std::string::npos) << after[broken + 1];
    EXPECT_EQ(PdfText(folder.Path() / "marks-after.pdf").find("(MORE)"), std::string::npos);
}

// Document > Watermark: the typed text is printed on every page; the
// field takes 57 characters at most.
TEST_F(QPPageSettingsDialogsTest, TheWatermarkIsPrintedOnEveryPage) {
    Put(Actions(110));
    int longest = 0;
    KeysWhenShown watermark(
        [&] {
            QPWatermarkDlg* dialog = ActiveModal<QPWatermarkDlg>();
            if (!dialog || !dialog->TextField().hasFocus()) return false;
            longest = dialog->TextField().maxLength();
            SaveScreenshot("watermark-dialog.png");
            return true;
        },
        {QStringLiteral("type --delay 20 'STUDIO DRAFT'"), QStringLiteral("key Return")});
    ASSERT_TRUE(Keys({QStringLiteral("key alt+d"), QStringLiteral("key w")}, [&] { return watermark.Finished() && NoModal(); }));
    EXPECT_EQ(longest, 57);
    EXPECT_EQ(Pages().GetTitle(), "STUDIO DRAFT");
    EXPECT_TRUE(window->GetDocument().IsModified());
    // The watermark runs across the page at a slant: its letters, drawn
    // one after the other, are read without the spaces between lines.
    const std::vector<std::string> pages = Printed("watermark", true);
    ASSERT_GE(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        std::string letters;
        for (const char c : pages[i])
            if (c != ' ' && c != '\n') letters.push_back(c);
        EXPECT_NE(letters.find("STUDIODRAFT"), std::string::npos) << "page " << i + 1 << ":\n" << pages[i];
    }
}

// Production > Locking Tools > Adjust Locked Page, with the pages locked
// and the caret in the last paragraph of page 1: the dialog offers pages 1
// and 2; choosing 2 starts page 2 at that paragraph, and so does the PDF.
TEST_F(QPPageSettingsDialogsTest, AdjustLockedPageStartsTheChosenPageAtTheCurrentParagraph) {
    Put(Actions(80));
    QMLockedPageMgr& locks = Script().GetSPText().GetTextData().GetLockedPageMgr();
    locks.LockPages();
    ASSERT_GE(locks.GetRuns().size(), 2u);
    const int32_t secondPage = locks.GetRuns()[1].GetPosition();
    size_t moved = 0;
    while (moved + 1 < starts.size() && starts[moved + 1] < secondPage) ++moved;
    ASSERT_GT(moved, 0u);
    Script().GetSPText().SetSelection({starts[moved] + 2, starts[moved] + 2});
    alerts->answer = kQMAlertYes;

    QStringList offered;
    DeferredKeys choose(
        [&] {
            auto* dialog = ShownModal<QPAdjustLockedPageDlg>();
            if (!dialog || !dialog->isActiveWindow()) return false;
            for (int i = 0; i < dialog->PageList().count(); ++i) offered << dialog->PageList().item(i)->text();
            SaveScreenshot("adjust-locked-page.png");
            return true;
        },
        QStringList{QStringLiteral("key Down"), QStringLiteral("key Return")});
    ASSERT_TRUE(Keys({QStringLiteral("key alt+p"), QStringLiteral("key t"), QStringLiteral("key c")}, [&] {
        return choose.Finished() && NoModal() && locks.GetRuns()[1].GetPosition() == starts[moved];
    }));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(Script().IsModified());
    Settle();

    const std::string line = "Line " + std::to_string(moved) + " of the hall.";
    const std::vector<std::string> pages = Printed("adjusted");
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].find(line), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find(line), std::string::npos) << pages[1];
}
