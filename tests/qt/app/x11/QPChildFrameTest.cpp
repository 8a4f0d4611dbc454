// Script windows through the program's real start-up on a (virtual) X
// server: File > New and its titles, opening files (the sample script, a
// file open already, each bad file), read-only opens, Save, Save As with
// its backup, the save question on closing, printing to a PDF file (also
// through Qt's own print dialog, page for page as the export) and
// the print preview.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMBackups.h"
#include "QMCommonDialogFactory.h"
#include "QMCoreStartupBindings.h"
#include "QMDialogFactory.h"
#include "QMDocumentFileLock.h"
#include "QMElementList.h"
#include "QMEmbeddedRef.h"
#include "QMScript.h"
#include "QMFilePlatformDocument.h"
#include "QMMultiPageText.h"
#include "QMPDFExportFormats.h"
#include "QMPrintDialog.h"
#include "QMPrintOptions.h"
#include "QMPrintSpec.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSaveAsDialog.h"
#include "QMSaveAsFormat.h"
#include "QPPreviewView.h"
#include "QMStartup.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPCommandLineInfo.h"
#include "QPDocumentWindows.h"
#include "QPMainFrame.h"
#include "QPPlatformBindings.h"
#include "QPPreScanDialog.h"
#include "QPPrinterChoice.h"
#include "QPQuillmateApp.h"
#include "QPSPDocument.h"
#include "QPChildFrame.h"
#include "QPTxWindow.h"
#include "PdfPrintDialogs.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

class QPChildFrameTest : public ProgramWithAlertsTest {
protected:
    // Stand-ins for the program's save and print dialogs, owned by the test;
    // the program's own come back before it ends.
    void UseSaveAs(std::unique_ptr<QMSaveAsDialogFactory> standIn) {
        if (!swappedSaveAs) programSaveAs = QMSaveAsDialogFactory::Instance();
        swappedSaveAs = true;
        QMSaveAsDialogFactory::SetInstance(standIn.get());
        standIns.push_back(std::move(standIn));
    }
    void UseCommonDialogs(std::unique_ptr<QMCommonDialogFactory> standIn) {
        // Works as UseSaveAs does, with its own flag, so that a test can swap one kind of dialog
        // and leave the other alone.
        if (!swappedCommon) programCommon = QMCommonDialogFactory::Instance();
        swappedCommon = true;
        QMCommonDialogFactory::SetInstance(standIn.get());
        commonStandIns.push_back(std::move(standIn));
    }
    void TearDown() override {
        if (swappedSaveAs) QMSaveAsDialogFactory::SetInstance(programSaveAs);
        if (swappedCommon) QMCommonDialogFactory::SetInstance(programCommon);
        ProgramWithAlertsTest::TearDown();
    }
    int SubWindows() { return int(Windows().Windows().size()); }
    // A private copy of the sample: other tests running at the same time
    // open the sample too, and a file another process holds opens read-only.
    std::filesystem::path Copy(const std::string& name) {
        const auto path = folder.Path() / name;
        // copy_file throws when the target exists, so a name can be used once per test.
        std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", path);
        return path;
    }

    QMSaveAsDialogFactory* programSaveAs = nullptr;
    QMCommonDialogFactory* programCommon = nullptr;
    bool swappedSaveAs = false, swappedCommon = false;
    std::vector<std::unique_ptr<QMSaveAsDialogFactory>> standIns;
    std::vector<std::unique_ptr<QMCommonDialogFactory>> commonStandIns;
    TempDir folder;
};

TEST_F(QPChildFrameTest, ThreeNewScriptsAreDocumentDocument2AndDocument3InPageView) {
    // The windows are made through the program's command, not by calling NewScript, so the
    // command's route is tested with it. Windows() must then list them in the order they were
    // made, because the titles are compared in order further down.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(program->Frame().DoCommand(57600));
    std::vector<std::string> titles;
    for (QPChildFrame* window : Windows().Windows()) {
        titles.push_back(window->GetDocument().GetTitle());
        auto* pages = dynamic_cast<QMMultiPageText*>(window->GetTextWindow().GetText());
        ASSERT_NE(pages, nullptr);
        EXPECT_TRUE(pages->IsPageDisplayOn());
        // A new script is not empty of elements: it starts with one paragraph, and that is a Scene
        // Heading.
        EXPECT_EQ(ElementsOf(window->GetDocument().GetScriptDocument()), std::vector<std::string>{"Scene Heading"});
        // A new script's defaults: its macros and its title page.
        QMSPDocument& script = window->GetDocument().GetScriptDocument();
        EXPECT_EQ(script.GetSPText().GetTextData().GetMacros().size(), 20u);
        EXPECT_GT(script.GetTitlePage()->GetTextLength(), 100);
    }
    // Typing must go into that first paragraph and leave its element as it was, so the list still
    // has one entry afterwards.
    TypeInto(*Windows().Active(), "INT. BARN - DAY");
    EXPECT_EQ(ElementsOf(Windows().Active()->GetDocument().GetScriptDocument()),
              std::vector<std::string>{"Scene Heading"});
    EXPECT_EQ(titles, (std::vector<std::string>{"Document", "Document 2", "Document 3"}));
    // Qt's windowTitle() returns the text with its [*] placeholder as it was set. The typing above
    // may have marked the script modified, but that changes what is drawn on screen, not this
    // string.
    EXPECT_EQ(program->Frame().windowTitle(), "Quillmate - [Document 3[*]]");
}

TEST_F(QPChildFrameTest, TheSampleOpensUnderItsNameWithItsScenesOnPagesAndItsTitlePage) {
    QPChildFrame* window = Windows().Open(Copy("sample.qmx").string());
    // The streamed text is evaluated when the assertion fails; the test for empty keeps front()
    // from being called on an empty list when the open failed without an alert.
    ASSERT_NE(window, nullptr) << (alerts->alerts.empty() ? "" : alerts->alerts.front());
    EXPECT_EQ(window->GetDocument().GetTitle(), "sample.qmx");
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    const std::vector<std::string> elements = ElementsOf(script);
    EXPECT_GE(std::count(elements.begin(), elements.end(), "Scene Heading"), 5);
    EXPECT_GE(script.GetPageCount(), 4);
    // Some speech runs across a page end.
    QMTxText& text = *script.GetText();
    const std::vector<std::string> paragraphs = ParagraphsOf(script);
    bool split = false;
    // start is the text offset of paragraph i. Each step adds the paragraph's length plus one for
    // the break after it, and does so before i moves on: lengths 5 and 7 give starts 0, 6 and 14.
    // A speech counts as split when its first position and the position just after its last
    // character lie on different pages. elements and paragraphs have to run in parallel for this.
    for (size_t i = 0, start = 0; i < paragraphs.size(); start += paragraphs[i].size() + 1, ++i)
        if (elements[i] == "Dialogue")
            split = split || text.GetPageIndexAt(QMTextPosition(int32_t(start)), QMLayout::kUpdate) !=
                                 text.GetPageIndexAt(QMTextPosition(int32_t(start + paragraphs[i].size())),
                                                     QMLayout::kUpdate);
    EXPECT_TRUE(split);
    EXPECT_GT(script.GetTitlePage()->GetTextLength(), 20);
    // A screenplay page as a new script makes one: the standard elements'
    // blank lines and the page number in the header from page 2.
    const QMElementList& list = script.GetScript().GetElementList();
    // Blank lines expected before a paragraph of each element. Dialogue has 0 because it follows
    // directly under the character's name.
    const std::pair<const char*, int32_t> blank[] = {{"Scene Heading", 2}, {"Action", 1}, {"Character", 1},
                                                     {"Dialogue", 0}, {"Transition", 1}};
    for (const auto& [name, lines] : blank) {
        // Stops the test for a missing element before the next line dereferences the result.
        ASSERT_NE(list.FindByName(name), nullptr) << name;
        EXPECT_EQ(list.FindByName(name)->GetParagraphSpec().GetSpaceBefore(), lines) << name;
    }
    // The cast is unchecked: it relies on the script's text being a multi-page text.
    QMMultiPageText& pages = static_cast<QMMultiPageText&>(text);
    EXPECT_TRUE(pages.GetPageData().headerMgr.IsHeaderShown());
    EXPECT_FALSE(pages.GetPageData().headerMgr.IsHeaderOnFirstPage());
    QMEmbeddedRef field;
    // The result is a position, so 0 is a hit as well: the field may be the very first thing in
    // the header.
    EXPECT_GE(pages.GetPageData().headerMgr.GetHeaderText().FindEmbeddedRef(field, 0, QMEmbeddedRefKind::kHeaderField), 0)
        << "the page number in the header";
    // The window is painted from the event loop some time after the open, so the test waits until
    // enough dark pixels show that text was really drawn.
    ASSERT_TRUE(WaitFor([&] { return DarkPixels(window->GetTextWindow()) > 1000; }));
    EXPECT_TRUE(alerts->alerts.empty()) << alerts->alerts.front();
}

TEST_F(QPChildFrameTest, AFileOpenAlreadyComesBackFromMinimisedInsteadOfASecondCopy) {
    const auto path = Copy("Act One.qmx");
    // A second window beside the file's own, so that there is something else that could be active
    // when the minimised one is asked for again.
    Windows().NewScript();
    QPChildFrame* first = Windows().Open(path.string());
    ASSERT_NE(first, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showMinimized();
    ASSERT_TRUE(WaitFor([&] { return frame->isMinimized(); }));
    // Another spelling of the same file.
    std::filesystem::create_directory(folder.Path() / "sub");
    EXPECT_EQ(Windows().Open((folder.Path() / "sub" / ".." / "Act One.qmx").string()), first);
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(program->Frame().GetMdiArea()->activeSubWindow(), frame);
    // Two windows are the new script and Act One; a third would mean that the other spelling had
    // been taken for another file.
    EXPECT_EQ(SubWindows(), 2);
    // A name that differs only in case is another file.
    std::filesystem::copy_file(path, folder.Path() / "act one.qmx");
    QPChildFrame* other = Windows().Open((folder.Path() / "act one.qmx").string());
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(SubWindows(), 3);
}

TEST_F(QPChildFrameTest, EachBadFileIsNamedInAnAlertWithItsCauseAndLeavesNoWindow) {
    const std::string sample = ReadFile(QM_SOURCE_DATA_DIR "/sample.qmx");
    // Half of the sample begins like a proper script and then breaks off, so the reader meets the
    // error well inside the file.
    WriteFile(folder.Path() / "Truncated.qmx", sample.substr(0, sample.size() / 2));
    WriteFile(folder.Path() / "Malformed.qmx", "<?xml version=\"1.0\"?>\n<Quillmate DocumentType=\"Script\" Version=\"2\"><Content></Quillmate>");
    WriteFile(folder.Path() / "Notes.bin", std::string("\x89PNG\r\n\x1a\n not a script at all", 28));
    WriteFile(folder.Path() / "Book.qmx", "<?xml version=\"1.0\"?>\n<Book/>");
    std::filesystem::create_directory(folder.Path() / "Folder.qmx");
    struct Case {
        const char* name;
        const char* cause;
    };
    const Case cases[] = {
        {"Missing.qmx", "there is no such file"},
        {"Truncated.qmx", "not well-formed"},
        {"Malformed.qmx", "not well-formed"},
        {"Book.qmx", "\"Book\""},
        {"Notes.bin", "neither a script nor a readable XML document"},
        {"Folder.qmx", "a folder"},
    };
    // The alerts are cleared before each open, so the count of one belongs to this file alone. A
    // file must fail with one alert, not with one from the reader and another from the window
    // code.
    for (const Case& each : cases) {
        alerts->alerts.clear();
        EXPECT_EQ(Windows().Open((folder.Path() / each.name).string()), nullptr) << each.name;
        ASSERT_EQ(alerts->alerts.size(), 1u) << each.name;
        const std::string& alert = alerts->alerts.front();
        // rfind with position 0 can match at the very start and nowhere else, so this asks whether
        // the alert begins with the file's name, as in "Missing.qmx could not be opened: ". The
        // cause may stand anywhere after it.
        EXPECT_EQ(alert.rfind(std::string(each.name) + " could not be opened: ", 0), 0u) << alert;
        EXPECT_NE(alert.find(each.cause), std::string::npos) << alert;
        EXPECT_EQ(SubWindows(), 0) << each.name;
    }
    // Root may read a file whatever its permission bits say, so for root the open would succeed
    // and this case is left out.
    if (::geteuid() != 0) {
        const auto locked = Copy("Locked.qmx");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        alerts->alerts.clear();
        EXPECT_EQ(Windows().Open(locked.string()), nullptr);
        ASSERT_EQ(alerts->alerts.size(), 1u);
        EXPECT_NE(alerts->alerts.front().find("Permission denied"), std::string::npos) << alerts->alerts.front();
    }
}

TEST_F(QPChildFrameTest, AFileAnotherCopyHoldsOpensReadOnlyAndTakesNoTyping) {
    const auto path = Copy("Held.qmx");
    // Plays the other copy of the program. The lock is held until the end of the test, so the
    // window opened below finds the file taken.
    QMDocumentFileLock other;
    ASSERT_EQ(other.Open(path.string()), QMFileAccess::kWritable);
    QPChildFrame* window = Windows().Open(path.string());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(alerts->alerts, (std::vector<std::string>{QMFileDocumentTexts::kOpenedReadOnly}));
    const int32_t length = window->GetTextWindow().GetText()->GetTextLength();
    window->GetTextWindow().setFocus();
    // QTest hands the keys to the widget before it returns, so the length can be compared at once,
    // without a wait.
    QTest::keyClicks(&window->GetTextWindow(), "xyz");
    EXPECT_EQ(window->GetTextWindow().GetText()->GetTextLength(), length);
}

TEST_F(QPChildFrameTest, SaveAsWritesTheScriptTakesItsNameAndLeavesADatedBackup) {
    QPChildFrame* window = Windows().NewScript();
    TypeInto(*window, "INT. ATTIC - NIGHT");
    const auto target = folder.Path() / "Attic.qmx";
    UseSaveAs(std::make_unique<FixedSaveAs>(target.string()));
    QMBackups::SetBackupActive(true);
    // Backups of earlier runs would spoil the count of exactly one below.
    std::filesystem::remove_all(QMBackups::GetBackupFolder());

    ASSERT_TRUE(program->Frame().DoCommand(57603));  // Save: no file yet, so the dialog
    EXPECT_NE(ReadFile(target).find("INT. ATTIC - NIGHT"), std::string::npos);
    EXPECT_EQ(window->GetDocument().GetTitle(), "Attic.qmx");
    EXPECT_FALSE(window->GetDocument().IsModified());
    std::vector<std::string> backups;
    for (const auto& entry : std::filesystem::directory_iterator(QMBackups::GetBackupFolder()))
        backups.push_back(entry.path().filename().string());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(QMBackups::IsBackupFileName(backups.front())) << backups.front();
    EXPECT_NE(backups.front().find("Attic.qmx"), std::string::npos);
    // The backup is the saved script itself, in the same form.
    EXPECT_EQ(ReadFile(QMBackups::GetBackupFolder() + "/" + backups.front()), ReadFile(target));

    // A second save goes into the same file without a dialog.
    TypeInto(*window, " 2");
    UseSaveAs(std::make_unique<FixedSaveAs>((folder.Path() / "Never.qmx").string()));
    ASSERT_TRUE(program->Frame().DoCommand(57603));
    EXPECT_NE(ReadFile(target).find("INT. ATTIC - NIGHT 2"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Never.qmx"));
}

TEST_F(QPChildFrameTest, ABackupFolderThatCannotBeMadeAlertsButTheSaveStands) {
    QPChildFrame* window = Windows().NewScript();
    TypeInto(*window, "EXT. ROOF - DAY");
    QMBackups::SetBackupActive(true);
    std::string backupFolder = QMBackups::GetBackupFolder();
    // The folder's name comes with a slash at its end. It is taken off so that the path can name a
    // plain file, and put back where the expected alert is built.
    backupFolder.pop_back();
    std::filesystem::remove_all(backupFolder);
    std::filesystem::create_directories(std::filesystem::path(backupFolder).parent_path());
    // A plain file in the folder's place makes creating the folder fail for root too, which taking
    // away permissions would not.
    WriteFile(backupFolder, "a file where the folder should be");
    const auto target = folder.Path() / "Roof.qmx";
    UseSaveAs(std::make_unique<FixedSaveAs>(target.string()));

    ASSERT_TRUE(program->Frame().DoCommand(57604));
    EXPECT_NE(ReadFile(target).find("EXT. ROOF - DAY"), std::string::npos);
    // The missing folder is asked about first; the default folder it
    // falls back to cannot be made.
    EXPECT_EQ(alerts->alerts, (std::vector<std::string>{std::string(QMBackupTexts::kMissingFolderStart) + backupFolder +
                                                            "/" + QMBackupTexts::kMissingFolderEnd,
                                                        QMBackupTexts::kBackupFailed}));
    EXPECT_TRUE(QMBackups::IsBackupActive());
    // The blocking file goes away again, so that later saves can make the backup folder.
    std::filesystem::remove(backupFolder);
}

TEST_F(QPChildFrameTest, ClosingAModifiedScriptAsksAndCancelKeepsItNoDropsItYesSavesIt) {
    QPChildFrame* window = Windows().NewScript();
    TypeInto(*window, "FADE IN:");
    // The first of three rounds. Cancel has to leave the window and its unsaved changes, because
    // the next round closes the same script and relies on being asked again.
    alerts->answer = kQMAlertCancel;
    ASSERT_TRUE(program->Frame().DoCommand(57602));
    EXPECT_EQ(alerts->alerts, (std::vector<std::string>{"Save changes to Document?"}));
    EXPECT_EQ(SubWindows(), 1);

    const auto target = folder.Path() / "Fade.qmx";
    UseSaveAs(std::make_unique<FixedSaveAs>(target.string()));
    alerts->answer = kQMAlertYes;
    ASSERT_TRUE(program->Frame().DoCommand(57602));
    ASSERT_TRUE(WaitFor([&] { return SubWindows() == 0; }));
    EXPECT_NE(ReadFile(target).find("FADE IN:"), std::string::npos);

    TypeInto(*Windows().NewScript(), "Lost words");
    alerts->answer = kQMAlertNo;
    ASSERT_TRUE(program->Frame().DoCommand(57602));
    ASSERT_TRUE(WaitFor([&] { return SubWindows() == 0; }));
}

// Counts a PDF's pages with the pdfinfo tool, which prints a line such as "Pages:   7"; the six
// characters of "Pages:" are cut off and the rest is read as 7. It gives -1 when the tool cannot
// start, takes over 20 seconds or prints no such line, and -1 never equals a real page count.
int PdfPages(const std::filesystem::path& pdf) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    if (!pdfinfo.waitForFinished(20000)) return -1;
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

TEST_F(QPChildFrameTest, PrintingTheSampleToAPDFFileGivesEveryPageOfTheScript) {
    QPChildFrame* window = Windows().Open(Copy("sample.qmx").string());
    ASSERT_NE(window, nullptr);
    // Without this the scan's question could come up before the printout and wait for an answer
    // nobody gives.
    QMPrintOptions::SetRunFormatAssistant(false);
    const auto pdf = folder.Path() / "Sample.pdf";
    UseCommonDialogs(std::make_unique<PdfDialogs>(pdf.string()));
    ASSERT_TRUE(program->Frame().DoCommand(57607));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const int pages = window->GetDocument().GetScriptDocument().GetPageCount();
    // The title page is not part of the script's own page count, so it is added when the option
    // prints it: 6 script pages make a PDF of 7.
    EXPECT_EQ(PdfPages(pdf), pages + (QMPrintOptions::Instance().printTitlePage ? 1 : 0));
}

// Each page's text, in order.
std::vector<QString> PdfPageTexts(const std::filesystem::path& pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    // A failed run gives no pages, which the callers' size checks turn into a test failure.
    if (!pdftotext.waitForFinished(20000)) return {};
    // Two pages arrive as "A\fB\f" and split into "A", "B" and an empty rest, which is dropped
    // below so that the vector's size is the page count.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The text ends with a form feed after the last page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return {pages.begin(), pages.end()};
}

TEST_F(QPChildFrameTest, PrintingToAFileFromQtsDialogGivesTheExportsPages) {
    QPChildFrame* window = Windows().Open(Copy("sample.qmx").string());
    ASSERT_NE(window, nullptr);
    QMPrintOptions::SetRunFormatAssistant(false);
    const auto printed = folder.Path() / "Printed.pdf";
    // Has to be arranged before the command, which does not return while the dialog is open.
    AnswerPrintDialogWithFile(printed);
    ASSERT_TRUE(program->Frame().DoCommand(57607));
    ASSERT_TRUE(std::filesystem::exists(printed));

    const auto exported = folder.Path() / "Exported.pdf";
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    // The export gets the same title page option as the printout; otherwise the pages would be off
    // by one and no comparison would hold.
    QMSaveAsFormat(new QMSPToPDFExportObject(QMPrintOptions::Instance().printTitlePage))
        .SaveDocument(script, QMFileSpec::QMFileSpecFromPath(exported.string()), QMSaveCopy::kCopy);
    const std::vector<QString> exportPages = PdfPageTexts(exported);
    const std::vector<QString> printPages = PdfPageTexts(printed);
    // Guards the comparison: two empty lists would be equal and prove nothing.
    ASSERT_GE(exportPages.size(), 6u);
    ASSERT_EQ(printPages.size(), exportPages.size());
    for (size_t page = 0; page < exportPages.size(); ++page)
        EXPECT_EQ(printPages[page].toStdString(), exportPages[page].toStdString()) << "page " << page + 1;
}

// "Scan for script formatting errors" ticked in the print dialog puts the
// scan's question before the printout (Escape there prints nothing); left
// unticked, the script prints at once.
TEST_F(QPChildFrameTest, TheScanSwitchOfThePrintDialogPutsTheScanBeforeThePrintout) {
    QPChildFrame* window = Windows().Open(Copy("sample.qmx").string());
    ASSERT_NE(window, nullptr);
    QMPrintOptions::SetRunFormatAssistantAsk(true);
    for (const bool scan : {true, false}) {
        // The setting starts as the opposite of what is wanted, so the box must be clicked in both
        // rounds: for scan true it opens unticked and gets ticked, for scan false the reverse.
        QMPrintOptions::SetRunFormatAssistant(!scan);
        const auto printed = folder.Path() / (scan ? "Scanned.pdf" : "Unscanned.pdf");
        bool switched = false, asked = false;
        QTimer poll;
        // Runs inside the dialogs' own event loops while DoCommand below is blocked. The scan's
        // question is looked for first, since it appears after the print dialog has been accepted;
        // any other modal window is left alone.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (auto* question = dynamic_cast<QPPreScanDialog*>(shown); question && question->isVisible()) {
                asked = true;
                QTest::keyClick(question, Qt::Key_Escape);
                return;
            }
            auto* dialog = qobject_cast<QPrintDialog*>(shown);
            if (!dialog || !dialog->isVisible() || switched) return;
            auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("scanForErrors"));
            if (box && box->isChecked() != scan) {
                box->click();
                // Read back from the box instead of assumed, so a click that had no effect fails
                // the test. Once set, later polls return early and the dialog is filled in and
                // accepted a single time.
                switched = box->isChecked() == scan;
                // The script's own tab, for a person to look at.
                for (auto* button : dialog->findChildren<QPushButton*>())
                    if (button->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Options >>"))) button->click();
                for (auto* tabs : dialog->findChildren<QTabWidget*>())
                    for (int i = 0; i < tabs->count(); ++i)
                        if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
                QApplication::processEvents();
                if (scan) SaveScreenshot("print-dialog-scan-ticked.png");
            }
            // The printer is chosen before the file name is filled in. This part also runs when
            // the box was not found: the dialog still closes, and the test fails on switched
            // instead of hanging.
            for (auto* printers : dialog->findChildren<QComboBox*>()) {
                const int toFile = printers->findText(QStringLiteral("Print to File"), Qt::MatchStartsWith);
                if (toFile >= 0) printers->setCurrentIndex(toFile);
            }
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                name->setText(QString::fromStdString(printed.string()));
            dialog->accept();
        });
        poll.start(50);
        program->Frame().DoCommand(57607);
        EXPECT_TRUE(switched) << scan;
        // Checked both ways: the question must come when ticked and must stay away when not.
        EXPECT_EQ(asked, scan);
        // Escape on the question prints without a scan, as Print Now does.
        EXPECT_TRUE(std::filesystem::exists(printed)) << scan;
    }
}

TEST_F(QPChildFrameTest, APreviewOpenedWithPageFiveAtTheTopStartsAtPageFive) {
    QPChildFrame* window = Windows().Open(Copy("sample.qmx").string());
    ASSERT_NE(window, nullptr);
    QMTxText& text = *window->GetTextWindow().GetText();
    // The open's idle passes (layout, CONT'D marks, cast list) may still
    // move lines to other pages: the page in sight is chosen once they stand.
    // The script window then shows its key hint ("Typefill ready") in the
    // status bar while the preview opens, and clears it: the preview's page
    // label must come back.
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    ASSERT_TRUE(WaitFor([&] {
        return !script.GetText()->IsLayoutPending() && !script.GetScript().GetAutoContinueds().HasPendingWork() &&
               !script.GetScript().GetAutoCastList().HasPendingWork();
    }, 20000));
    // Page 5 has to exist for the search below to end, and page 6 for the step to the next page
    // later on.
    ASSERT_GE(text.GetPageCount(QMLayout::kUpdate), 6);
    // Page indexes count from 0, so index 4 is the fifth page. The loop stops at the first
    // position on it, which is the start of that page's first line.
    int32_t offset = 0;
    while (text.GetPageIndexAt(QMTextPosition(offset), QMLayout::kUpdate) < 4) ++offset;
    const QMRect line = text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(offset));
    // The line's top in document coordinates becomes the scroll position, which puts the line at
    // the upper edge of the window.
    text.SetScrollPosition(QMPoint(0, line.y));
    window->GetTextWindow().Redraw();

    ASSERT_TRUE(program->Frame().DoCommand(57609));
    QPrintPreviewWidget* pages = nullptr;
    // The preview fills itself after the command has returned. pages is set from inside the wait
    // and can be used once a page count shows that the preview has been laid out.
    ASSERT_TRUE(WaitFor([&] {
        auto* dialog = window->findChild<QPrintPreviewDialog*>(QStringLiteral("PrintPreview"));
        pages = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
        return pages && pages->pageCount() > 0;
    }));
    EXPECT_EQ(pages->currentPage(), 5);
    EXPECT_EQ(pages->pageCount(), text.GetPageCount(QMLayout::kUpdate) +
                                      (QMPrintOptions::Instance().printTitlePage ? 1 : 0));

    // The preview holds the main window's commands off while it shows, and
    // the status bar names the page in sight by its label.
    auto* preview = window->findChild<QPPreviewView*>(QStringLiteral("PrintPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowModality(), Qt::WindowModal);
    const int titlePages = QMPrintOptions::Instance().printTitlePage ? 1 : 0;
    // Turns a preview page, counted from 1, into a script page, counted from 0, leaving out a
    // title page in front: page 5 is index 4 without a title page and index 3 with one.
    const auto labelOf = [&](int page) { return QString::fromStdString(text.GetPageLabel(page - 1 - titlePages)); };
    QStatusBar& status = *program->Frame().statusBar();
    EXPECT_TRUE(WaitFor([&] { return status.currentMessage() == labelOf(5); })) << status.currentMessage().toStdString();
    // The preview's own buttons: the next page, then all pages at once.
    const auto button = [&](const char* text) {
        for (QAction* action : preview->findChildren<QAction*>())
            if (action->text() == QLatin1String(text)) return action;
        ADD_FAILURE() << "no button " << text;
        return static_cast<QAction*>(nullptr);
    };
    if (QAction* next = button("Next page")) next->trigger();
    EXPECT_TRUE(WaitFor([&] { return status.currentMessage() == labelOf(6); })) << status.currentMessage().toStdString();
    if (QAction* all = button("Show overview of all pages")) all->trigger();
    // With a title page, labelOf(1) would ask for index -1, so the range then starts with the
    // words "Title Page" instead of a label.
    const QString all = (titlePages ? QStringLiteral("Title Page") : labelOf(1)) + QStringLiteral(" through ") +
                        labelOf(pages->pageCount());
    EXPECT_TRUE(WaitFor([&] { return status.currentMessage() == all; })) << status.currentMessage().toStdString();
    SaveScreenshot("preview-pages-in-sight.png");
    // The same first and last label give one label, not a range from a page to itself.
    EXPECT_EQ(QPPreviewView::PagesText("2A", "2A"), "2A");
    EXPECT_EQ(QPPreviewView::PagesText("2A", "3"), "2A through 3");
    // The preview is a child of the script window and modal to it, so it is closed before the
    // fixture takes the program down.
    preview->close();
}

}  // namespace
