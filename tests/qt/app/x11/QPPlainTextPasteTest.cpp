// Screenplay text from other programs pasted into a script with Control+V
// in the real window: the clipboard is another program's (xclip on the
// virtual X server), holding what pandoc wrote of a scene typed in a plain
// document (fixtures/paste/kitchen-scene.md: lines with blank lines between)
// and what pdftotext -layout read from the program's own printout. Every
// line becomes a paragraph of its own with the element it is, blank lines
// make no paragraphs, the paragraph at the caret keeps its text, and one
// Undo takes the paste back. Screenshots: build/screenshots/paste-*.png.

#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <string>
#include <vector>

#include "PdfPrintDialogs.h"
#include "QMCommonDialogFactory.h"
#include "QMPrintOptions.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPSPDocument.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

using Texts = std::vector<std::string>;

QString Keys(const char* keys) { return QStringLiteral("key --delay 60 ") + QString::fromUtf8(keys); }
QString Typed(const char* text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromUtf8(text)); }

constexpr int32_t kPrint = 57607;

// Runs the shell command; answers its output.
std::string Shell(const std::string& command) {
    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromStdString(command)});
    shell.waitForFinished(30000);
    return shell.readAllStandardOutput().toStdString();
}

class QPPlainTextPasteTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        if (Shell("command -v pandoc").empty()) GTEST_SKIP() << "needs pandoc";
        QMPrintOptions::SetRunFormatAssistant(false);
    }
    // The file's text becomes the clipboard's, offered by xclip, which
    // stays in the background serving it.
    void OfferOnTheClipboard(const std::filesystem::path& file) {
        Shell("xclip -selection clipboard -i '" + file.string() + "' >/dev/null 2>&1");
        ASSERT_EQ(Shell("xclip -selection clipboard -o"), ReadFile(file));
    }
    QMSPDocument& Script(QPChildFrame& window) { return window.GetDocument().GetScriptDocument(); }
    bool SendUntil(QPChildFrame& window, const QStringList& runs, const std::function<bool()>& done) {
        SendWhile(window.GetTextWindow(), runs, [] { return true; });
        return WaitFor(done, 5000);
    }

    TempDir folder;
};

// A heading and an action typed, then the scene pandoc wrote pasted at the
// end of the action.
TEST_F(QPPlainTextPasteTest, AScenePandocWroteComesInAsItsElements) {
    const std::filesystem::path text = folder.Path() / "kitchen.txt";
    Shell("pandoc -f markdown -t plain '" + Fixture("paste/kitchen-scene.md").string() + "' -o '" + text.string() + "'");
    ASSERT_FALSE(ReadFile(text).empty());
    OfferOnTheClipboard(text);

    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = Script(*window);
    ASSERT_TRUE(SendUntil(*window, {Typed("INT. HALL - DAY"), Keys("Return"), Typed("The door creaks.")},
                          [&] { return ParagraphsOf(script).back() == "The door creaks."; }));
    const Texts typed = ParagraphsOf(script);
    const Texts typedElements = ElementsOf(script);
    const Texts pasted{"INT. HALL - DAY", "The door creaks.", "INT. KITCHEN - NIGHT",
                       "Tom sits down. The kettle boils.", "TOM", "Where is everyone?", "MARY (O.S.)",
                       "(from upstairs)", "Up here. Bring the tea.", "CUT TO:"};
    const Texts pastedElements{"Scene Heading", "Action",        "Scene Heading", "Action",   "Character",
                               "Dialogue",      "Character",     "Parenthetical", "Dialogue", "Transition"};
    EXPECT_TRUE(SendUntil(*window, {Keys("ctrl+v")}, [&] { return ParagraphsOf(script).size() > typed.size(); }));
    SaveScreenshot("paste-pandoc-scene.png");
    EXPECT_EQ(ParagraphsOf(script), pasted);
    EXPECT_EQ(ElementsOf(script), pastedElements);

    EXPECT_TRUE(SendUntil(*window, {Keys("ctrl+z")}, [&] { return ParagraphsOf(script) == typed; }))
        << ParagraphsOf(script).size();
    EXPECT_EQ(ElementsOf(script), typedElements);
}

// The program's own printout of a scene (the standard elements, their
// blank lines, a wrapped action and a wrapped speech), read back by
// pdftotext with its layout (indented cues and speeches), pasted into a new
// script: the same paragraphs with the same elements, before the new
// script's empty one.
TEST_F(QPPlainTextPasteTest, TheProgramsOwnPrintoutReadByPdftotextPastesAsTheScene) {
    const Paragraphs scene{
        {"INT. LIGHTHOUSE - NIGHT", "Scene Heading"},
        {"Rain lashes the windows while Mara climbs the spiral stairs with a lantern held high.", "Action"},
        {"MARA", "Character"},
        {"(calling up)", "Parenthetical"},
        {"Is anyone up there? The storm took the lamp an hour ago and the boats are still out.", "Dialogue"},
        {"She reaches the lamp room.", "Action"},
        {"CUT TO:", "Transition"},
        {"EXT. CLIFF - DAWN", "Scene Heading"}};
    QPChildFrame* printed = NewScriptInFocus();
    ASSERT_NE(printed, nullptr);
    QMTxText& printedText = *Script(*printed).GetText();
    printedText.SuspendDrawing();
    InsertParagraphs(printedText, Script(*printed).GetScript().GetElementList(), scene);
    printedText.ResumeDrawing(QMRedraw::kYes);
    const Texts paragraphs = ParagraphsOf(Script(*printed));
    const Texts elements = ElementsOf(Script(*printed));
    const std::filesystem::path pdf = folder.Path() / "Lighthouse.pdf";
    {
        PdfDialogs dialogs(pdf.string());
        QMCommonDialogFactory* program = QMCommonDialogFactory::Instance();
        QMCommonDialogFactory::SetInstance(&dialogs);
        Frame().DoCommand(kPrint);
        QMCommonDialogFactory::SetInstance(program);
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::filesystem::path text = folder.Path() / "Lighthouse.txt";
    Shell("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'");
    ASSERT_NE(ReadFile(text).find("MARA"), std::string::npos) << ReadFile(text);
    OfferOnTheClipboard(text);

    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = Script(*window);
    EXPECT_TRUE(SendUntil(*window, {Keys("ctrl+v")}, [&] { return ParagraphsOf(script).size() > 1; }));
    SaveScreenshot("paste-own-printout.png");
    Texts expected = paragraphs, expectedElements = elements;
    expected.push_back("");
    expectedElements.push_back(ElementsOf(script).back());
    EXPECT_EQ(ParagraphsOf(script), expected) << ReadFile(text);
    EXPECT_EQ(ElementsOf(script), expectedElements);
}

}  // namespace
