// A script opened from a file and exported through File > Export, read by
// other programs: the RTF by pandoc (every paragraph, the dual-dialogue
// block's two speeches among them, each paragraph under the style of its
// element, custom ones too, in a font table of monospaced faces), the HTML
// by pandoc (a whole page with its character set and title, the letters as
// written), a double hyphen at the right edge kept whole on screen, in
// the PDF and in the text with layout, and the CONT'D marks read as the
// settings hold them in the cue, at a page top and in every export. The
// RTF is kept as build/screenshots/export-script.rtf.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "QMCommandIDs.h"
#include "QMLaidOutLines.h"
#include "QMMoreContinued.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSaveAsDialog.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPChildFrame.h"
#include "QPDocumentWindows.h"
#include "QPSPDocument.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The line holding `word`, its leading blanks taken off; empty when none.
std::string LineWith(const std::vector<std::string>& lines, const std::string& word) {
    for (const std::string& line : lines)
        if (line.find(word) != std::string::npos) return line.substr(line.find_first_not_of(' '));
    return {};
}

// The paragraphs of our RTF: each group's \s number and text, read by
// hand; the text has its escapes as written.
struct RTFParagraph {
    int style;
    std::string text;
};
std::vector<RTFParagraph> RTFParagraphs(const std::string& rtf) {
    std::vector<RTFParagraph> paragraphs;
    static const std::regex group(R"re(\{\\pard\\plain [^ ]* [^ ]*\\s(\d+)\\fi-?\d+\\ri-?\d+\\li-?\d+ ([^\r]*?)\\par \}\r)re");
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), group); it != std::sregex_iterator(); ++it)
        paragraphs.push_back({std::stoi((*it)[1]), (*it)[2]});
    return paragraphs;
}

// The style sheet's names by \s number.
std::map<int, std::string> RTFStyles(const std::string& rtf) {
    std::map<int, std::string> styles;
    static const std::regex style(R"re(\{\\s(\d+)[^ ]* \\sbasedon0\\snext\d+ ([^;]*);\})re");
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), style); it != std::sregex_iterator(); ++it)
        styles[std::stoi((*it)[1])] = (*it)[2];
    return styles;
}

class QPExportReadBackTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        script = folder.Path() / "steel-and-brick.qmx";
        fs::copy_file(Fixture("export/steel-and-brick.qmx"), script);
        ASSERT_NE(Windows().OpenFile(script.string()), nullptr);
        window = Windows().Windows().front();
        ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }));
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    // File > Export into the file, the format chosen by its description.
    void Export(const fs::path& file, const std::string& description) {
        QMSaveAsDialogFactory* programSaveAs = QMSaveAsDialogFactory::Instance();
        ChosenFormat chosen(file.string(), description);
        QMSaveAsDialogFactory::SetInstance(&chosen);
        EXPECT_TRUE(Frame().DoCommand(QMCommandIDs::kExport));
        QMSaveAsDialogFactory::SetInstance(programSaveAs);
    }
    TempDir folder;
    fs::path script;
    QPChildFrame* window = nullptr;
};

// What the script holds, one paragraph a line, the block's speeches in
// their order (left, then right); the automatic CONT'D, which idle time
// may or may not have added yet, left out.
const std::vector<std::pair<std::string, std::string>> kParagraphs = {
    {"Scene Heading", "INT. HALL - DAY"},
    {"Action", "Steel stares at the rain for a long while now, contemplating--something."},
    {"Character", "STEEL"},
    {"Dialogue", "Go."},
    {"Character", "BRICK"},
    {"Dialogue", "Stay."},
    {"Montage", "Clocks, kettles, rain."},
    {"Character", "STEEL"},
    {"Parenthetical", "(quietly)"},
    {"Dialogue", "Caf\xE9 au lait? <b> & {braces} \\ back"},
    {"Transition", "CUT TO:"},
};

std::string WithoutContinued(std::string text) {
    const size_t mark = text.find(" (CONT'D)");
    if (mark != std::string::npos) text.erase(mark);
    return text;
}

}  // namespace

// Export through the real dialog, Rich Text Format picked from its types:
// pandoc reads every paragraph in order, both speeches of the block among
// them; every paragraph stands under its element's style, the custom
// Montage too; every font the text names is in the font table, a
// monospaced face other programs know.
TEST_F(QPExportReadBackTest, TheRTFReadsBackInPandocWithEveryParagraphUnderItsElement) {
    const fs::path out = folder.Path() / "Hall";
    QString chosen;
    DeferredKeys type(
        [&] { return ShownModal<QFileDialog>() != nullptr; },
        // Past the template and the 5-7 document and template.
        [&] { return FileTypeKeys(*ShownModal<QFileDialog>(), 3); });
    DeferredKeys name(
        [&] {
            QFileDialog* dialog = type.Finished() ? ShownModal<QFileDialog>() : nullptr;
            if (dialog == nullptr) return false;
            chosen = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            if (!chosen.endsWith(QStringLiteral(".rtf"))) return false;
            SaveScreenshot("export-rtf-chosen.png");
            return true;
        },
        [&] { return FileNameKeys(*ShownModal<QFileDialog>(), QString::fromStdString(out.string())); });
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key alt+f t")},
                          [&] { return name.Finished() && QApplication::activeModalWidget() == nullptr; }));
    const fs::path rtf = out.string() + ".rtf";
    ASSERT_TRUE(fs::exists(rtf)) << chosen.toStdString();
    const std::string bytes = ReadFile(rtf);
    // Kept for a look in another word processor.
    fs::create_directories(QM_BUILD_DIR "/screenshots");
    fs::copy_file(rtf, QM_BUILD_DIR "/screenshots/export-script.rtf", fs::copy_options::overwrite_existing);

    int status = -1;
    const std::vector<std::string> plain =
        Lines(OutputOf(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                                QStringLiteral("plain"), QString::fromStdString(rtf.string())},
                     &status));
    ASSERT_EQ(status, 0) << "pandoc is missing or refused the file: scripts/install-deps.sh";
    std::vector<std::string> read;
    for (const std::string& line : plain)
        if (!line.empty()) read.push_back(WithoutContinued(line.substr(line.find_first_not_of(' '))));
    std::vector<std::string> expected;
    for (const auto& [element, text] : kParagraphs)
        expected.push_back(text == kParagraphs[9].second ? "Caf\xC3\xA9 au lait? <b> & {braces} \\ back" : text);
    EXPECT_EQ(read, expected) << bytes;

    const std::map<int, std::string> styles = RTFStyles(bytes);
    const std::vector<RTFParagraph> paragraphs = RTFParagraphs(bytes);
    ASSERT_EQ(paragraphs.size(), kParagraphs.size()) << bytes;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        EXPECT_EQ(styles.count(paragraphs[i].style) ? styles.at(paragraphs[i].style) : "<none>",
                  kParagraphs[i].first)
            << paragraphs[i].text;
    }

    // Every \f the text names is a monospaced face of the font table.
    static const std::regex font(R"re(\{\\f(\d+)\\fmodern\\fcharset0\\fprq1 Courier New;\})re");
    std::smatch entry;
    ASSERT_TRUE(std::regex_search(bytes, entry, font)) << bytes.substr(0, 200);
    const std::string number = entry[1];
    static const std::regex used(R"re(\\f(\d+)\\fs)re");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), used); it != std::sregex_iterator(); ++it)
        EXPECT_EQ((*it)[1].str(), number);
    EXPECT_NE(bytes.find("\\deff" + number + " "), std::string::npos);
}

// The HTML is a whole page: doctype, character set and the script's name
// as its title; pandoc reads the letters past ASCII and the escaped
// markup as the script holds them, the block's two speeches among them.
TEST_F(QPExportReadBackTest, TheHTMLIsAWholePageThatPandocReadsWithTheRightLetters) {
    const fs::path html = folder.Path() / "hall.html";
    Export(html, "HTML Document (*.html)|*.html;*.htm;*.htx|");
    const std::string page = ReadFile(html);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r<html>\r<head>\r<meta charset=\"utf-8\">\r<title>steel-and-brick</title>\r"
                         "</head>\r<body>\r",
                         0),
              0u)
        << page.substr(0, 200);
    EXPECT_TRUE(std::all_of(page.begin(), page.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));

    int status = -1;
    const std::vector<std::string> plain =
        Lines(OutputOf(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("html"), QStringLiteral("-t"),
                                                QStringLiteral("plain"), QString::fromStdString(html.string())},
                     &status));
    ASSERT_EQ(status, 0) << "pandoc is missing or refused the file: scripts/install-deps.sh";
    EXPECT_EQ(LineWith(plain, "au lait"), "Caf\xC3\xA9 au lait? <b> & {braces} \\ back");
    EXPECT_EQ(LineWith(plain, "Go."), "Go.");
    EXPECT_EQ(LineWith(plain, "Stay."), "Stay.");
    EXPECT_EQ(LineWith(plain, "BRICK"), "BRICK");
}

// The Action line reaches the right edge inside "--": the window, the PDF
// and the text with layout all end the line before the word that holds
// the dash, never between its hyphens.
TEST_F(QPExportReadBackTest, ADoubleHyphenAtTheEdgeStaysWholeOnScreenInThePDFAndInTheLayoutText) {
    QMTxText& text = *Script().GetText();
    const std::string all =
        text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    const int32_t word = int32_t(all.find("contemplating"));
    const QMLaidOutLines screen(text);
    const QMLaidOutLines::Line* line = screen.Find(word);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->start, word) << "the window's line starts inside the word";

    const fs::path layout = folder.Path() / "hall.txt";
    Export(layout, "Text with Layout (*.txt)|*.txt|");
    const std::vector<std::string> lines = Lines(ReadFile(layout));
    EXPECT_EQ(LineWith(lines, "Steel stares"), "Steel stares at the rain for a long while now,");
    EXPECT_EQ(LineWith(lines, "contemplating"), "contemplating--something.");

    const fs::path pdf = folder.Path() / "hall.pdf";
    Export(pdf, "PDF (*.pdf)|*.pdf|");
    const std::vector<std::string> printed =
        Lines(OutputOf(QStringLiteral("pdftotext"),
                     {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")}));
    EXPECT_EQ(LineWith(printed, "Steel stares"), "Steel stares at the rain for a long while now,");
    EXPECT_EQ(LineWith(printed, "contemplating"), "contemplating--something.");
    QTest::qWait(300);
    SaveScreenshot("double-hyphen-window.png");
}

// With smart quotes on, the automatic CONT'D that the script writes into a
// cue and the one printed atop a page where a speech goes on read as the
// settings hold them, with the straight apostrophe, in the cue itself, in
// the PDF and in the exports.
TEST_F(QPExportReadBackTest, TheContinuedMarksReadAsTheSettingsHoldThem) {
    window = Windows().NewScript();
    ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }));
    QMSPDocument& document = Script();
    ASSERT_TRUE(document.GetSPText().GetBase().IsSmartQuotes());
    ASSERT_EQ(document.GetScript().GetMoreContinued().GetContinuedText(), "(CONT'D)");
    Paragraphs paragraphs = {{"INT. HALL - DAY", "Scene Heading"}};
    for (int i = 0; i < 22; ++i) paragraphs.push_back({"Rain falls on the hall.", "Action"});
    std::string speech;
    for (int i = 0; i < 20; ++i) speech += "We wait here. ";
    paragraphs.push_back({"BOB", "Character"});
    paragraphs.push_back({speech + "Then we go.", "Dialogue"});
    paragraphs.push_back({"He sits.", "Action"});
    paragraphs.push_back({"BOB", "Character"});
    paragraphs.push_back({"Now.", "Dialogue"});
    InsertParagraphs(*document.GetText(), document.GetScript().GetElementList(), paragraphs);
    document.GetScript().RefreshSceneList();

    // The PDF makes the automatic marks current before it prints.
    const fs::path pdf = folder.Path() / "bob.pdf";
    Export(pdf, "PDF (*.pdf)|*.pdf|");
    const std::vector<std::string> cues = ParagraphsOf(document);
    EXPECT_EQ(cues[cues.size() - 2], "BOB (CONT'D)");
    const std::string printed =
        OutputOf(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()),
                                             QStringLiteral("-")});
    size_t marks = 0;
    for (size_t at = printed.find("BOB (CONT'D)"); at != std::string::npos; at = printed.find("BOB (CONT'D)", at + 1))
        ++marks;
    EXPECT_EQ(marks, 2u) << "the page top's and the cue's" << printed;
    EXPECT_EQ(printed.find("CONT\xE2\x80\x99" "D"), std::string::npos) << printed;

    for (const auto& [file, description] : std::vector<std::pair<const char*, const char*>>{
             {"bob.txt", "Plain Text (*.txt)|*.txt|"}, {"bob-layout.txt", "Text with Layout (*.txt)|*.txt|"},
             {"bob.rtf", "Rich Text Format (*.rtf)|*.rtf|"}}) {
        Export(folder.Path() / file, description);
        EXPECT_NE(ReadFile(folder.Path() / file).find("BOB (CONT'D)"), std::string::npos) << file;
    }
}
