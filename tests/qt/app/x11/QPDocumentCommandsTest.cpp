// File > Revert and File > Save As PDF through the program's menus, with
// real keys (xdotool) into the menu and into Qt's file dialog; the PDF is
// read back with pdfinfo, pdftotext and pdffonts.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <filesystem>
#include <string>

#include "QMCommandIDs.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMPrintOptions.h"
#include "QMRTDocument.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPDocumentWindows.h"
#include "QPRTView.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

// Fixture for driving the program's real menus and file dialogs. Each test puts a document into
// the fixture's temporary folder, opens it and compares the text, the windows, the recorded alerts
// or the written PDF with what stood before. Keystrokes come from a separate process and land
// wherever the X server's focus is, so the helpers wait for visibility and focus before any key is
// sent. The PDF helpers turn a failed external tool into an empty text or -1, which then fails the
// caller's comparison.
class QPDocumentCommandsTest : public ProgramWithAlertsTest {
protected:
    QPDocumentWindows& Windows() { return Frame().GetDocumentWindows(); }
    // The copy throws if the name is already in the folder, so a test must use a new name for each
    // call. A failed wait is recorded but does not stop the test, and a failed open returns null,
    // which is why callers assert on the result.
    QPChildFrame* OpenSample(const std::string& name) {
        const auto path = folder.Path() / name;
        std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", path);
        QPChildFrame* window = Windows().Open(path.string());
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(window && WaitFor([window] {
            QPSPDisplay* display = window->GetPanes().ScriptDisplay();
            return display && display->isVisible() && display->hasFocus();
        }));
        return window;
    }
    // Object marks are kept, so two results compare equal only if the embedded marks agree as well
    // as the letters; styles play no part.
    static std::string Chars(QPChildFrame& window) {
        QMTxText& text = *window.GetDocument().GetScriptDocument().GetText();
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    // Gives standard output alone; the exit code is not looked at. A program that cannot start or
    // runs past 30 seconds gives an empty string, the same as one that printed nothing.
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000)) return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    static int PdfPages(const std::filesystem::path& pdf) {
        // The label is six characters long, so a line such as "Pages:   5" is cut to "   5",
        // trimmed and read as 5. Without such a line the result is -1, which no real page count
        // equals.
        for (const QString& line : Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())}).split('\n'))
            if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
        return -1;
    }
    static QString PdfText(const std::filesystem::path& pdf) {
        // The final "-" makes pdftotext write to standard output, where Run collects it, instead
        // of to a file beside the PDF.
        return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()),
                                                 QStringLiteral("-")});
    }
    // File > Save As PDF from the menu, the file's name typed into the
    // dialog; `beforeTyping` may work the dialog first.
    bool SaveAsPDFThroughTheMenu(QWidget& window, const std::filesystem::path& typed,
                                 const std::function<void(QFileDialog&)>& beforeTyping = {}) {
        // Set once the dialog has been found, and then just tested for null: the dialog may be
        // gone by the time the end condition looks at it.
        QFileDialog* seen = nullptr;
        QTimer poll;
        // The handler holds references to this function's locals. The timer is declared after
        // `seen` and dies first, so no tick can reach them after the return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (seen || !dialog || !dialog->isVisible() || dialog->objectName() != QStringLiteral("SaveAsPDFDialog"))
                return;
            // The keys go where the X server's focus is: type only once the
            // dialog has it, in its name field.
            if (!dialog->isActiveWindow() || !qobject_cast<QLineEdit*>(QApplication::focusWidget())) return;
            // Marked before the callback runs, so a tick that arrives while the callback works the
            // dialog cannot start a second round of typing.
            seen = dialog;
            if (beforeTyping) beforeTyping(*dialog);
            // Detached because the dialog's event loop must go on running to receive the keys;
            // waiting here would block it. Ctrl+A makes the typed path replace any suggested name.
            // The path stands in single quotes for the shell, so it must not contain one itself.
            QProcess::startDetached(QStringLiteral("sh"),
                                    {QStringLiteral("-c"), QStringLiteral("sleep 0.3; xdotool key ctrl+a; xdotool type "
                                                                          "--delay 10 '%1'; xdotool key Return")
                                                               .arg(QString::fromStdString(typed.string()))});
        });
        // Started before the menu keys go out, since the ticks have to arrive while the modal
        // dialog is up.
        poll.start(50);
        // The pause lets the File menu open before its letter key is sent. Having no modal widget
        // is not enough to finish, as that is also true before the dialog shows; `seen` tells the
        // two apart.
        return SendWhile(window, {QStringLiteral("key alt+f"), QStringLiteral("sleep 0.4"), QStringLiteral("key d")},
                         [&] { return seen && QApplication::activeModalWidget() == nullptr; });
    }

    TempDir folder;
};

TEST_F(QPDocumentCommandsTest, RevertIsOfferedOnceTheScriptChangedAndGivesBackTheSavedFile) {
    QPChildFrame* window = OpenSample("Sample.qmx");
    ASSERT_NE(window, nullptr);
    const std::string saved = Chars(*window);
    EXPECT_FALSE(Frame().GetRoute().IsEnabled(QMCommandIDs::kRevert)) << "nothing to go back to yet";
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+End"), QStringLiteral("type --delay 20 Lost"),
                                    QStringLiteral("key Return")},
                          [&] { return Chars(*window).find("Lost") != std::string::npos; }));
    ASSERT_TRUE(Frame().GetRoute().IsEnabled(QMCommandIDs::kRevert));

    // File > Revert from the menu, confirmed.
    alerts->answer = kQMAlertOK;
    // Reverting replaces the child window, so the end is recognised by a single open window with
    // another address. From here on `window` may be compared but not used; the test goes on with
    // the new front window.
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key alt+f"), QStringLiteral("sleep 0.4"), QStringLiteral("key r")},
                          [&] {
                              const auto open = Windows().Windows();
                              return open.size() == 1 && open.front() != window;
                          }));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.front(),
              "Do you want to revert to the most recently saved revision of the document \"Sample.qmx\"?");
    QPChildFrame* reverted = Windows().Windows().front();
    EXPECT_EQ(Chars(*reverted), saved);
    EXPECT_FALSE(reverted->GetDocument().IsModified());
    // The file is the reverted script's own again: it saves in place.
    EXPECT_EQ(reverted->GetDocument().GetFileAccess(), QMFileAccess::kWritable);
    EXPECT_FALSE(reverted->GetDocument().GetScriptDocument().GetText()->IsReadOnly());
    EXPECT_TRUE(alerts->alerts.size() == 1) << "no in-use alert";
}

TEST_F(QPDocumentCommandsTest, CancellingRevertKeepsTheChanges) {
    QPChildFrame* window = OpenSample("Sample.qmx");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+End"), QStringLiteral("type --delay 20 Kept")},
                          [&] { return Chars(*window).find("Kept") != std::string::npos; }));
    // The answer is set before the command because the alert is answered from it without a key
    // press, so DoCommand can be called directly.
    alerts->answer = kQMAlertCancel;
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kRevert));
    EXPECT_EQ(alerts->alerts.size(), 1u);
    ASSERT_EQ(Windows().Windows().size(), 1u);
    // The same window, not merely one window: a revert would have put a new one in its place.
    EXPECT_EQ(Windows().Windows().front(), window);
    EXPECT_NE(Chars(*window).find("Kept"), std::string::npos);
}

TEST_F(QPDocumentCommandsTest, SaveAsPDFWritesEveryPageWithTheTitlePageAndLeavesThePrintChoicesAlone) {
    QPChildFrame* window = OpenSample("Sample.qmx");
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    const int pages = script.GetPageCount();
    // With four pages the choices below would print one page (the range) or two (the even ones),
    // so neither can be mistaken for the five pages of a full PDF with its title page.
    ASSERT_GE(pages, 4);
    // What the last printout chose: page 2 only, without the title page.
    script.SetPrintPageRange("2");
    QMPrintOptions::Instance().printTitlePage = false;
    QMPrintOptions::Instance().whichPages = QMPrintWhichPages::kEven;
    ASSERT_TRUE(Frame().GetRoute().IsEnabled(QMCommandIDs::kSaveAsPDF));

    bool titleBoxChecked = false;
    ASSERT_TRUE(SaveAsPDFThroughTheMenu(*window, folder.Path() / "Keeper", [&](QFileDialog& dialog) {
        // A missing box counts as unchecked, so the check below fails for it too.
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("IncludeTitlePage"));
        titleBoxChecked = box && box->isChecked();
    }));
    EXPECT_TRUE(titleBoxChecked) << "the title page goes first unless the writer said otherwise";
    const auto pdf = folder.Path() / "Keeper.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << "the typed name gets \".pdf\"";
    // GetPageCount leaves out the title page, hence one more page in the PDF.
    EXPECT_EQ(PdfPages(pdf), pages + 1);
    std::filesystem::copy_file(pdf, QM_BUILD_DIR "/screenshots/save-as-pdf.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const QString text = PdfText(pdf);
    // This name stands on the title page and not in the script's pages; the test without a title
    // page relies on its absence.
    EXPECT_TRUE(text.contains(QStringLiteral("Tamsin Rowe"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("INT. LIGHTHOUSE KEEPER'S COTTAGE - NIGHT")));
    // The script's one face, its own program embedded under its name.
    const QStringList fonts = Run(QStringLiteral("pdffonts"), {QString::fromStdString(pdf.string())}).split('\n').mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        // Splitting after the last line break leaves an empty final entry.
        if (font.trimmed().isEmpty()) continue;
        // The space after the name keeps a longer font name from matching.
        EXPECT_TRUE(font.startsWith(QStringLiteral("CourierPrime-Regular ")) &&
                    font.contains(QStringLiteral("CID Type 0C (OT)")) && font.contains(QStringLiteral(" yes ")))
            << font.toStdString();
    }
    EXPECT_TRUE(alerts->alerts.empty());

    EXPECT_EQ(script.GetPrintPageRange(), "2") << "the printout's choices are back";
    EXPECT_FALSE(QMPrintOptions::Instance().printTitlePage);
    EXPECT_EQ(QMPrintOptions::Instance().whichPages, QMPrintWhichPages::kEven);
}

TEST_F(QPDocumentCommandsTest, WithoutTheTitlePageTheChoiceIsKeptAndAWrongExtensionGainsPdf) {
    QPChildFrame* window = OpenSample("Sample.qmx");
    ASSERT_NE(window, nullptr);
    const int pages = window->GetDocument().GetScriptDocument().GetPageCount();
    ASSERT_TRUE(SaveAsPDFThroughTheMenu(*window, folder.Path() / "Notes.txt", [](QFileDialog& dialog) {
        // A click flips the box, so this leaves the title page out because the box starts checked.
        if (auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("IncludeTitlePage"))) box->click();
    }));
    // The extension is added to the typed name, not put in place of ".txt".
    const auto pdf = folder.Path() / "Notes.txt.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Notes.txt"));
    EXPECT_EQ(PdfPages(pdf), pages);
    EXPECT_FALSE(PdfText(pdf).contains(QStringLiteral("Tamsin Rowe")));
    // Starts as the opposite of what is expected, so a read that leaves it untouched fails.
    bool include = true;
    QMPreference().GetBool(QMPrefKeys::kIncludeTitlePageInPDF, include);
    EXPECT_FALSE(include);

    // The next dialog starts from that choice; Escape writes nothing.
    bool boxChecked = true;
    QTimer poll;
    bool seen = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (seen || !dialog || !dialog->isVisible()) return;
        seen = true;
        if (auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("IncludeTitlePage"))) boxChecked = box->isChecked();
        QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.3; xdotool key Escape")});
    });
    poll.start(50);
    // Counting entries catches a stray file under any name.
    const auto before = std::distance(std::filesystem::directory_iterator(folder.Path()), {});
    // The command returns after the dialog has closed, so the timer that sends Escape must already
    // be running.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSaveAsPDF));
    EXPECT_TRUE(seen);
    EXPECT_FALSE(boxChecked);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), before);
}

TEST_F(QPDocumentCommandsTest, ATextDocumentSavesAsPDFWithoutATitlePageQuestion) {
    const auto memo = folder.Path() / "Memo.qmr";
    {
        // The block ends the source document's life before the program opens the file it wrote.
        QMRTDocument source;
        source.GetText()->InsertTextRaw("Call the location scout", QMRangeSpec(0, 0));
        source.WriteToFile(QMFile(QMFileSpec::QMFileSpecFromPath(memo.string())));
    }
    ASSERT_NE(Windows().OpenFile(memo.string()), nullptr);
    auto* window = dynamic_cast<QPRTView*>(Frame().GetMdiArea()->activeSubWindow()->widget());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().isVisible(); }));
    // This window does not come from OpenSample, so visibility and focus are arranged here before
    // the menu keys are sent.
    window->GetTextWindow().setFocus();
    // Starts true so that a callback that never ran cannot pass for a dialog without the box.
    bool asked = true;
    ASSERT_TRUE(SaveAsPDFThroughTheMenu(*window, folder.Path() / "Memo", [&](QFileDialog& dialog) {
        asked = dialog.findChild<QCheckBox*>(QStringLiteral("IncludeTitlePage")) != nullptr;
    }));
    EXPECT_FALSE(asked);
    const auto pdf = folder.Path() / "Memo.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Call the location scout")));
}

}  // namespace
