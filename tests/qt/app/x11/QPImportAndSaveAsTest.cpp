// Foreign files opened through the program's real open path, and File >
// Save As in the real window: a printout saved as text opens as a script
// with its elements, a File Converter file as a new script; a file of
// garbage is refused with an alert and changes no open script; Save As
// lists the script's own format and every export, and each export writes
// its file while the script keeps its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMImportFile.h"
#include "QMSPDocument.h"
#include "QMSceneNumberMgr.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPChildFrame.h"
#include "QPDocumentWindows.h"
#include "QPFormatPrompts.h"
#include "QPOpenFileAsDlg.h"
#include "QPSPDocument.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

std::string ImportFixture(const char* name) { return ReadFile(std::string(QM_FIXTURES_DIR) + "/import/" + name); }

class QPImportAndSaveAsTest : public ProgramWithAlertsTest {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder.Path() / name;
        WriteFile(path, bytes);
        return path;
    }
    QMSPDocument& ScriptOf(QPChildFrame& window) { return window.GetDocument().GetScriptDocument(); }

    TempDir folder;
};

}  // namespace

TEST_F(QPImportAndSaveAsTest, APrintoutSavedAsTextOpensAsAScriptWithItsElements) {
    const fs::path printout = Write("Lighthouse.txt", ImportFixture("printout.txt"));
    AnswerScript script;
    ASSERT_NE(Windows().OpenFile(printout.string()), nullptr);
    EXPECT_TRUE(script.Asked());
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    QMSPDocument& document = ScriptOf(*window);
    const std::vector<std::string> paragraphs = ParagraphsOf(document);
    ASSERT_EQ(paragraphs.size(), 14u);
    EXPECT_EQ(paragraphs[3], "Is anyone up there? The storm took the lamp an hour ago.");
    EXPECT_EQ(ElementsOf(document),
              (std::vector<std::string>{"Scene Heading", "Action", "Character", "Dialogue", "Character",
                                        "Parenthetical", "Dialogue", "Action", "Transition", "Scene Heading",
                                        "Action", "Character", "Dialogue", "Transition"}));
    EXPECT_EQ(document.GetSPText().GetSceneNumberMgr()->GetSceneNumberAt(0), "1");
    EXPECT_EQ(window->GetDocument().GetTitle(), "Lighthouse (converted)");
    EXPECT_TRUE(window->GetDocument().IsModified());
    EXPECT_FALSE(window->GetDocument().HasFile());
    EXPECT_TRUE(alerts->alerts.empty());
    ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }));
    QTest::qWait(300);
    SaveScreenshot("import-printout.png");
}

TEST_F(QPImportAndSaveAsTest, AFileConverterFileOpensAsANewScript) {
    const fs::path file = Write("Pier.fcf", ImportFixture("foreign.fcf"));
    ASSERT_NE(Windows().OpenFile(file.string()), nullptr);
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ParagraphsOf(ScriptOf(*window)),
              (std::vector<std::string>{"EXT. PIER - DUSK", "Gulls circle.", "A note", "CUT TO:"}));
    EXPECT_EQ(ElementsOf(ScriptOf(*window)),
              (std::vector<std::string>{"Scene Heading", "Action", "General", "Transition"}));
    EXPECT_EQ(window->GetDocument().GetTitle(), "Pier (converted)");
}

// Garbage named ".txt" and a damaged File Converter file: an alert that
// names the file and the cause, no window, and the open script as it was.
TEST_F(QPImportAndSaveAsTest, FilesThatAreNoTextAreRefusedAndChangeNoOpenScript) {
    QPChildFrame* open = NewScriptInFocus();
    ASSERT_NE(open, nullptr);
    TypeInto(*open, "Kept as typed.");
    const std::vector<std::string> before = ParagraphsOf(ScriptOf(*open));
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>(i * 31 % 256);
    const fs::path binary = Write("Program.txt", garbage);
    AnswerScript script;
    EXPECT_EQ(Windows().OpenFile(binary.string()), nullptr);
    const fs::path damaged = Write("Damaged.fcf", ImportFixture("foreign.fcf").substr(0, 30));
    EXPECT_EQ(Windows().OpenFile(damaged.string()), nullptr);
    EXPECT_EQ(Frames(), 1);
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[0], std::string("Program.txt") + QPDocumentWindowTexts::kCouldNotOpen +
                                     QMImportFileTexts::kBinary + ".");
    EXPECT_EQ(alerts->alerts[1].rfind(std::string("Damaged.fcf") + QPDocumentWindowTexts::kCouldNotOpen, 0), 0u)
        << alerts->alerts[1];
    EXPECT_EQ(ParagraphsOf(ScriptOf(*open)), before);
}

// A script of the older binary form: the note says its name (up to the
// last dot) and that saving writes the new format; the script keeps no
// path, so the old file is never written over. Ticking the box silences
// the note for the next one.
TEST_F(QPImportAndSaveAsTest, AnOlderBinaryScriptOpensWithItsNoteAndKeepsItsFile) {
    const fs::path old = folder.Path() / "Old.Draft.qmr";
    {
        QMSPDocument source;
        source.GetText()->InsertText("INT. ATTIC - NIGHT", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        source.WriteToFile(QMFile(QMFileSpec::QMFileSpecFromPath(old.string())));
    }
    const std::string bytes = ReadFile(old);
    std::string message;
    OnShownModal<QPFormatPromptDialog> answer([&](QPFormatPromptDialog& dialog) {
        message = dialog.findChild<QLabel*>(QStringLiteral("message"))->text().toStdString();
        SaveScreenshot("legacy-format-note.png");
        dialog.GetDontShowBox()->setChecked(true);
        dialog.accept();
    });
    ASSERT_NE(Windows().OpenFile(old.string()), nullptr);
    EXPECT_TRUE(answer.Done());
    EXPECT_EQ(message.rfind("The document \"Old.Draft\" is in an older file format (.qmr).", 0), 0u) << message;
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ParagraphsOf(ScriptOf(*window)).front(), "INT. ATTIC - NIGHT");
    EXPECT_FALSE(window->GetDocument().HasFile());

    // Silenced: the next one opens without a note.
    const fs::path other = folder.Path() / "Other.qmr";
    fs::copy_file(old, other);
    OnShownModal<QPFormatPromptDialog> again([&](QPFormatPromptDialog& dialog) { dialog.accept(); });
    ASSERT_NE(Windows().OpenFile(other.string()), nullptr);
    EXPECT_FALSE(again.Done());
    EXPECT_EQ(ReadFile(old), bytes);
}

namespace {

// What File > Save As lists in the real window, then the chosen type and
// name typed into its fields and Save pressed.
struct SaveAsRun {
    QStringList types;
    bool saved = false;
};

}  // namespace

// Save As offers the script's own format first and then every export;
// each export writes its file, and the script keeps its own file, title
// and unsaved state.
TEST_F(QPImportAndSaveAsTest, SaveAsListsEveryExportAndEachWritesItsFile) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    InsertParagraphs(*ScriptOf(*window).GetText(), ScriptOf(*window).GetScript().GetElementList(),
                     {{"INT. HALL - DAY", "Scene Heading"}, {"HERO", "Character"}, {"Go.", "Dialogue"}});
    const std::string title = window->GetDocument().GetTitle();

    struct Export {
        const char* type;
        const char* file;
        std::function<bool(const std::string&)> looksRight;
    };
    const std::vector<Export> exports = {
        {"Plain Text (*.txt)", "plain.txt", [](const std::string& b) { return b.rfind("INT. HALL - DAY\r\nHERO", 0) == 0; }},
        {"Text with Layout (*.txt)", "layout.txt",
         [](const std::string& b) { return b.find("INT. HALL - DAY") != std::string::npos && b.find("     HERO") != std::string::npos; }},
        {"HTML Document (*.html)", "page.html", [](const std::string& b) { return b.find("<pre>") != std::string::npos; }},
        {"File Converter Format (*.fcf)", "converter.fcf",
         [](const std::string& b) { return b.rfind(std::string("FCF2\0\0\0\1", 8), 0) == 0 && b.find("HERO\r") != std::string::npos; }},
        {"PDF (*.pdf)", "script.pdf", [](const std::string& b) { return b.rfind("%PDF", 0) == 0; }},
    };
    for (size_t i = 0; i < exports.size(); ++i) {
        const Export& want = exports[i];
        const fs::path out = folder.Path() / want.file;
        SaveAsRun run;
        OnShownModal<QFileDialog> fill([&](QFileDialog& dialog) {
            auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int item = 0; combo && item < combo->count(); ++item) run.types << combo->itemText(item);
            if (i == 0) SaveScreenshot("save-as-types.png");
            dialog.selectNameFilter(QString::fromUtf8(want.type));
            emit dialog.filterSelected(QString::fromUtf8(want.type));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setCompleter(nullptr);
            name->setText(QString::fromStdString(out.string()));
            static_cast<QDialog&>(dialog).accept();
            run.saved = true;
        });
        ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key alt+f a")},
                              [&] { return run.saved && QApplication::activeModalWidget() == nullptr && fs::exists(out); }))
            << want.type;
        if (i == 0) {
            EXPECT_EQ(run.types, (QStringList{"Quillmate Document (*.qmx)", "Quillmate Template (*.qmxt)",
                                              "Quillmate 5-7 Document (*.qmr)", "Quillmate 5-7 Template (*.qmt)",
                                              "Rich Text Format (*.rtf)", "Plain Text (*.txt)", "Text with Layout (*.txt)", "HTML Document (*.html)",
                                              "File Converter Format (*.fcf)", "Avid Script-Based Editing (*.txt)",
                                              "PDF (*.pdf)"}));
        }
        EXPECT_TRUE(want.looksRight(ReadFile(out))) << want.type;
        EXPECT_EQ(window->GetDocument().GetTitle(), title);
        EXPECT_FALSE(window->GetDocument().HasFile());
    }
}
