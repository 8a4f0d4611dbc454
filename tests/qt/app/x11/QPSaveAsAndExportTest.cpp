// The save dialog of the real program under the program's name rules, and
// File > Export, driven by real keys (xdotool): a typed name keeps the
// script's extension whatever it ends in, the replace question is asked of
// the name that will be written, an export writes a dual-dialogue block's
// two speeches into the file, and the export's progress dialog stops the
// export when the writer clicks its Cancel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AlertRecorder.h"
#include "GeneratedScreenplay.h"
#include "QMCommandIDs.h"
#include "QMDualDialogueEdits.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSaveAsDialog.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPDialogFactory.h"
#include "QPDocumentWindows.h"
#include "QPProgressDlg.h"
#include "QPSPDocument.h"
#include "QPChildFrame.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

class QPSaveAsAndExportTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = Frame().GetDocumentWindows().NewScript();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] { return window->isVisible() && window->GetTextWindow().hasFocus(); }));
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    void Put(const Paragraphs& paragraphs) {
        starts = InsertParagraphs(*Script().GetText(), Script().GetScript().GetElementList(), paragraphs);
        Script().GetScript().RefreshSceneList();
    }
    // Keys into the save dialog the first key opens: its name field
    // emptied, the text typed, Return.
    // The name is typed once the save dialog shows with its name field in
    // focus, however long it takes to come: typed before, it would go into
    // the script and leave the dialog waiting for ever. The field's
    // completion list is taken off: shown (it lists the folder's files as
    // they load, so whenever it likes), it takes the Return for itself.
    bool SaveByKeys(const QString& opening, const std::string& typed, const std::function<bool()>& done) {
        const QString name = QString::fromStdString(typed);
        DeferredKeys naming(
            [] {
                QFileDialog* dialog = ShownModal<QFileDialog>();
                auto* field = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
                if (field == nullptr || dialog->focusWidget() != field) return false;
                field->setCompleter(nullptr);
                return true;
            },
                            [name] {
                                return QStringList{QStringLiteral("key ctrl+a"),
                                                   QStringLiteral("type --delay 15 '%1'").arg(name),
                                                   QStringLiteral("key Return")};
                            });
        return SendWhile(*window, {QStringLiteral("key %1").arg(opening)}, done);
    }
    TempDir folder;
    QPChildFrame* window = nullptr;
    std::vector<int32_t> starts;
};

}  // namespace

// "Notes.txt" is a script, not a text file: it is written as
// "Notes.txt.qmx" (a text file of that name would open as 14 pages of
// markup); "Mr. Smith Goes" has no extension, whatever its dots, and gets
// one, so File > Open lists it.
TEST_F(QPSaveAsAndExportTest, ATypedNameGetsTheScriptsExtensionWhateverItEndsIn) {
    Put({{"INT. HALL - DAY", "Scene Heading"}, {"They sit.", "Action"}});
    const fs::path notes = folder.Path() / "Notes.txt";
    ASSERT_TRUE(SaveByKeys("ctrl+s", notes.string(), [&] { return fs::exists(notes.string() + ".qmx"); }));
    EXPECT_FALSE(fs::exists(notes));
    EXPECT_EQ(ReadFile(notes.string() + ".qmx").rfind("<?xml", 0), 0u);
    EXPECT_EQ(window->GetDocument().GetTitle(), "Notes.txt.qmx");

    const fs::path smith = folder.Path() / "Mr. Smith Goes";
    ASSERT_TRUE(SaveByKeys("alt+f a", smith.string(), [&] { return fs::exists(smith.string() + ".qmx"); }));
    EXPECT_FALSE(fs::exists(smith));
    EXPECT_EQ(window->GetDocument().GetTitle(), "Mr. Smith Goes.qmx");
}

// The question names the file that would be replaced; No keeps it whole
// and the dialog open.
TEST_F(QPSaveAsAndExportTest, TheReplaceQuestionIsAskedOfTheNameThatWouldBeWritten) {
    Put({{"INT. HALL - DAY", "Scene Heading"}, {"They sit.", "Action"}});
    const fs::path draft = folder.Path() / "Draft.qmx";
    {
        std::ofstream out(draft);
        out << "kept";
    }
    QString question;
    DeferredKeys no(
        [&] {
            QMessageBox* box = ShownModal<QMessageBox>();
            if (box == nullptr) return false;
            question = box->text();
            SaveScreenshot("save-as-replace-question.png");
            return true;
        },
        [] { return QStringList{QStringLiteral("key Return")}; });
    // Once the question is answered and the save dialog is back, the test
    // closes it itself: an Escape could go to the name field's completion
    // list, which shows the file just named, and leave the dialog open.
    bool stayedOpen = false;
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        QFileDialog* dialog = no.Finished() ? ShownModal<QFileDialog>() : nullptr;
        if (dialog == nullptr) return;
        stayedOpen = true;
        dialog->reject();
    });
    close.start(50);
    ASSERT_TRUE(SaveByKeys("ctrl+s", (folder.Path() / "Draft").string(),
                           [&] { return stayedOpen && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(question.toStdString(), draft.string() + " already exists. Do you want to replace it?");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ReadFile(draft), "kept");
}

// File > Export, plain text chosen from the file types: the block's
// speeches are in the file, one after the other; the script keeps its
// block, its file and its title.
TEST_F(QPSaveAsAndExportTest, ExportWritesADualDialogueBlocksSpeechesIntoTheTextFile) {
    Put({{"INT. HALL - DAY", "Scene Heading"}, {"HERO 1", "Character"}, {"Go.", "Dialogue"},
         {"HERO 2", "Character"}, {"Stay.", "Dialogue"}, {"Silence.", "Action"}});
    ASSERT_EQ(QMMakeDualDialogue(Script().GetSPText(), starts[1]), starts[1]);
    const std::string title = window->GetDocument().GetTitle();
    const fs::path out = folder.Path() / "Hall";
    QString caption, first, switched;
    // The first type is the template; plain text is the second.
    DeferredKeys type(
        [&] { return ShownModal<QFileDialog>() != nullptr; },
        [&] {
            QFileDialog* dialog = ShownModal<QFileDialog>();
            caption = dialog->windowTitle();
            first = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            // Past the 5-7 document and template and RTF.
            return FileTypeKeys(*dialog, 4);
        });
    DeferredKeys name(
        [&] {
            QFileDialog* dialog = type.Finished() ? ShownModal<QFileDialog>() : nullptr;
            if (dialog == nullptr) return false;
            switched = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            if (!switched.endsWith(QStringLiteral(".txt"))) return false;
            SaveScreenshot("export-plain-text-chosen.png");
            return true;
        },
        [&] { return FileNameKeys(*ShownModal<QFileDialog>(), QString::fromStdString(out.string())); });
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key alt+f t")},
                          [&] { return name.Finished() && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(caption.toStdString(), "Export");
    EXPECT_TRUE(first.endsWith(QStringLiteral(".qmxt"))) << first.toStdString();
    EXPECT_TRUE(switched.endsWith(QStringLiteral(".txt"))) << switched.toStdString();
    EXPECT_EQ(ReadFile(out.string() + ".txt"), "INT. HALL - DAY\r\nHERO 1\r\nGo.\r\nHERO 2\r\nStay.\r\nSilence.");
    EXPECT_EQ(window->GetDocument().GetTitle(), title);
    EXPECT_NE(Script().GetText()->GetText(QMRangeSpec(0, Script().GetText()->GetTextLength()), QMCaseStyles::kIgnore,
                                          QMObjectMarks::kKeep)
                  .find("[]"),
              std::string::npos);
}

namespace {

// The program's own dialogs, progress among them, with alerts answered OK.
using ProgramDialogsAnswered = qmtest::AlertRecorderOver<QPDialogFactory>;

}  // namespace

// A long script's export (text with layout, a laid-out line a step) runs
// under the progress dialog; a real click on its Cancel stops the export
// between two steps, and no file is written.
TEST_F(QPSaveAsAndExportTest, CancelInTheExportsProgressStopsTheExportAndWritesNothing) {
    Put(GenerateScreenplay(600));
    const std::string before = ParagraphsOf(Script()).back();
    const fs::path out = folder.Path() / "long.txt";
    // The dialog shows at once, however quick the export on this machine.
    const std::chrono::milliseconds showDelay = QPProgressDlg::GetShowDelay();
    QPProgressDlg::SetShowDelay(std::chrono::milliseconds(0));
    QMSaveAsDialogFactory* programSaveAs = QMSaveAsDialogFactory::Instance();
    ChosenFormat chosen(out.string(), "Text with Layout (*.txt)|*.txt|");
    QMSaveAsDialogFactory::SetInstance(&chosen);
    ProgramDialogsAnswered dialogs;
    QMDialogFactory::SetInstance(&dialogs);

    int shownAt = -1;
    DeferredKeys cancel(
        [&] {
            QPProgressDlg* progress = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<QPProgressDlg*>(widget); dialog && dialog->isVisible()) progress = dialog;
            if (progress == nullptr || progress->GetCancelButton() == nullptr || progress->GetBar()->value() < 1)
                return false;
            shownAt = progress->GetBar()->value();
            SaveScreenshot("export-progress.png");
            return true;
        },
        [] {
            QPushButton* button = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<QPProgressDlg*>(widget); dialog && dialog->isVisible())
                    button = dialog->GetCancelButton();
            const QPoint at = button->mapToGlobal(button->rect().center());
            return QStringList{QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()), QStringLiteral("click 1")};
        });
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kExport));
    QPProgressDlg::SetShowDelay(showDelay);
    QMDialogFactory::SetInstance(alerts);
    QMSaveAsDialogFactory::SetInstance(programSaveAs);

    EXPECT_GE(shownAt, 1);
    EXPECT_LT(shownAt, 100);
    EXPECT_TRUE(WaitFor([&] { return cancel.Finished(); }));
    EXPECT_FALSE(fs::exists(out)) << "a cancelled export writes no file";
    EXPECT_TRUE(window->isEnabled()) << "the window takes the writer's work again";
    EXPECT_EQ(ParagraphsOf(Script()).back(), before);
    EXPECT_TRUE(dialogs.alerts.size() <= 1u);
}
