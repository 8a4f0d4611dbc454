// Files other programs wrote, opened through File > Open as a writer opens
// them (the real Open dialog, Script in Open File As): our own printout
// read back by `pdftotext -layout` and another program's plain text export
// come back as the script they were, a speech that a page break cut as
// one speech, and the title page on the script's title page rather than
// in its text; the window opens on the first page; the new script is
// titled after its file, and Save As and Open start from that file's
// folder; RTF's Unicode numbers name only letters that exist; noise named
// ".fcf" is refused with its name and cause.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMCommandIDs.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMFileConverterImportObject.h"
#include "QMStringUtilities.h"
#include "QMStyleSheetID.h"
#include "QMMultiPageText.h"
#include "QMPrintOptions.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMScriptDefaults.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPChildFrame.h"
#include "QPDocumentWindows.h"
#include "QPOpenFileAsDlg.h"
#include "PdfPrintDialogs.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

using Paragraph = std::pair<std::string, std::string>;  // text, element

std::vector<Paragraph> ParagraphsWithElements(QMSPDocument& script) {
    const std::vector<std::string> texts = ParagraphsOf(script);
    const std::vector<std::string> elements = ElementsOf(script);
    std::vector<Paragraph> out;
    for (size_t i = 0; i < texts.size() && i < elements.size(); ++i) out.emplace_back(texts[i], elements[i]);
    return out;
}

// How many paragraphs of `want` come back in `got` with their text and
// element, in order (the longest common subsequence).
size_t Kept(const std::vector<Paragraph>& want, const std::vector<Paragraph>& got) {
    std::vector<std::vector<size_t>> table(want.size() + 1, std::vector<size_t>(got.size() + 1, 0));
    for (size_t i = 1; i <= want.size(); ++i)
        for (size_t j = 1; j <= got.size(); ++j)
            table[i][j] = want[i - 1] == got[j - 1] ? table[i - 1][j - 1] + 1
                                                    : std::max(table[i - 1][j], table[i][j - 1]);
    return table[want.size()][got.size()];
}

// What did not come back, for the failure message.
std::string Missing(const std::vector<Paragraph>& want, const std::vector<Paragraph>& got) {
    std::string out;
    for (const Paragraph& p : want)
        if (std::find(got.begin(), got.end(), p) == got.end()) out += "  " + p.second + ": " + p.first + "\n";
    return out;
}

class QPImportPagesTest : public ProgramWithAlertsTest {
protected:
    // File > Open through the keyboard: Ctrl+O, the path typed into the
    // Open dialog, Return; then Return for Script in Open File As. The
    // window the file opened in, or null.
    QPChildFrame* OpenThroughTheDialog(const fs::path& file) {
        QPChildFrame* before = Windows().Active();
        QWidget& main = Frame();
        const bool opened = SendWhile(
            main,
            {QStringLiteral("key ctrl+o"), QStringLiteral("sleep 1.5"),
             QStringLiteral("type --delay 15 '%1'").arg(QString::fromStdString(file.string())),
             QStringLiteral("key Return"), QStringLiteral("sleep 1.5"), QStringLiteral("key Return")},
            [&] { return Windows().Active() != nullptr && Windows().Active() != before; }, 60000);
        return opened ? Windows().Active() : nullptr;
    }

    TempDir folder;
};

}  // namespace

// 257 paragraphs of a script with a title page, printed to PDF through
// File > Print, turned into page text by pdftotext -layout and opened as
// a script: at least 250 come back with their text and element, the
// speeches that a page break cut among them, and the title page's lines
// stand on the new script's title page, not in its text.
TEST_F(QPImportPagesTest, OurPrintoutReadBackAsPageTextComesBackAsTheScript) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& source = window->GetDocument().GetScriptDocument();
    Paragraphs paragraphs = GenerateScreenplay(24);
    ASSERT_GE(paragraphs.size(), 257u);
    paragraphs.resize(257);
    // Some speeches of many sentences, so that page breaks cut speeches.
    int speeches = 0;
    for (auto& [text, element] : paragraphs)
        if (std::string(element) == "Dialogue" && ++speeches % 20 == 0)
            for (int sentence = 0; sentence < 30; ++sentence) text += " The rain will not stop tonight, not for us.";
    InsertParagraphs(*source.GetText(), source.GetScript().GetElementList(), paragraphs);
    QMBuildDefaultTitlePage(*source.GetTitlePage(), "THE LIGHTHOUSE", "written by\rJane Author",
                            "Jane Author\r12 Harbour Road");
    QMPrintOptions options = QMPrintOptions::Load();
    options.printTitlePage = true;
    ASSERT_TRUE(options.Save());
    QMPrintOptions::ResetInstance();
    QMPrintOptions::SetRunFormatAssistant(false);

    const fs::path pdf = folder.Path() / "Lighthouse.pdf";
    AnswerPrintDialogWithFile(pdf);
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kPrint));
    ASSERT_TRUE(fs::exists(pdf));
    // The printout made the automatic continueds current in the script:
    // what it printed is what the script holds now.
    const std::vector<Paragraph> printed = ParagraphsWithElements(source);
    ASSERT_EQ(printed.size(), 257u);

    const fs::path text = folder.Path() / "Lighthouse.txt";
    OutputOf(QStringLiteral("pdftotext"),
             {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QString::fromStdString(text.string())},
             nullptr, 60000);
    ASSERT_TRUE(fs::exists(text));
    // The premise: page breaks cut speeches, and the page text says so.
    const std::string pages = ReadFile(text);
    EXPECT_GE(std::count(pages.begin(), pages.end(), '\f'), 10);
    size_t more = 0;
    for (size_t at = pages.find("(MORE)"); at != std::string::npos; at = pages.find("(MORE)", at + 1)) ++more;
    EXPECT_GE(more, 2u);

    QPChildFrame* opened = OpenThroughTheDialog(text);
    ASSERT_NE(opened, nullptr);
    QMSPDocument& imported = opened->GetDocument().GetScriptDocument();
    const std::vector<Paragraph> got = ParagraphsWithElements(imported);
    const size_t kept = Kept(printed, got);
    EXPECT_GE(kept, 250u) << Missing(printed, got);
    // The title page's lines are not the script's.
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const Paragraph& p) { return p.first == "THE LIGHTHOUSE"; }), 0);
    QMTxText& title = *imported.GetTitlePage();
    const std::string titleText =
        title.GetText(QMRangeSpec(0, title.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    EXPECT_NE(titleText.find("THE LIGHTHOUSE"), std::string::npos) << titleText;
    EXPECT_NE(titleText.find("Jane Author"), std::string::npos) << titleText;
    EXPECT_TRUE(alerts->alerts.empty());
}

// The width of the page the display shows (from the first pixel that is
// not the desk's colour, which the display's edges show, to the desk again),
// a fifth of the way down; and the dark pixels on it above that.
struct PageShown {
    int width = 0;
    int inked = 0;
};
PageShown PageOf(QWidget& display) {
    const QImage image = display.grab().toImage();
    PageShown shown;
    const int row = image.height() / 5;
    const QRgb desk = image.pixel(image.width() - 2, row);
    int left = 0;
    while (left < image.width() && image.pixel(left, row) == desk) ++left;
    while (left + shown.width < image.width() && image.pixel(left + shown.width, row) != desk) ++shown.width;
    for (int y = 0; y < row; ++y)
        for (int x = left; x < left + shown.width; ++x) shown.inked += qGray(image.pixel(x, y)) < 128;
    return shown;
}

// Another program's plain text export and LibreOffice's RTF through File >
// Open: the window shows the script's first page at once, as wide as any
// script's page, with the script's first lines on it, and the caret at
// its start.
TEST_F(QPImportPagesTest, AnImportOpensShowingItsFirstPage) {
    QPChildFrame* fresh = NewScriptInFocus();
    ASSERT_NE(fresh, nullptr);
    QTest::qWait(300);
    const PageShown empty = PageOf(*fresh->GetPanes().ScriptDisplay());
    ASSERT_GT(empty.width, 400);
    for (const char* name : {"import/another-export.txt", "rtf/screenplay-libreoffice.rtf"}) {
        SCOPED_TRACE(name);
        const fs::path file = folder.Path() / fs::path(name).filename();
        fs::copy_file(Fixture(name), file);
        QPChildFrame* window = OpenThroughTheDialog(file);
        ASSERT_NE(window, nullptr);
        QTest::qWait(500);
        SaveScreenshot(("import-first-page-" + fs::path(name).stem().string() + ".png").c_str());
        const PageShown page = PageOf(*window->GetPanes().ScriptDisplay());
        EXPECT_EQ(page.width, empty.width);
        EXPECT_GT(page.inked, 500);
        EXPECT_EQ(window->GetTextWindow().GetText()->GetSelectionRange().GetStart(), 0);
    }
}

// A text opened as a script is titled after its file, "(converted)"; Save
// As proposes the file's name in its folder (not "Document" in the home
// folder) and saves there; File > Open then starts in that folder.
TEST_F(QPImportPagesTest, AnImportIsNamedAfterItsFileAndSaveAsAndOpenStartInItsFolder) {
    const fs::path drafts = folder.Path() / "Drafts";
    fs::create_directories(drafts);
    const fs::path file = drafts / "Last Ferry.txt";
    fs::copy_file(Fixture("import/another-export.txt"), file);
    QPChildFrame* window = OpenThroughTheDialog(file);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetDocument().GetTitle(), "Last Ferry (converted)");

    QString proposedFolder, proposedName;
    OnShownModal<QFileDialog> save([&](QFileDialog& dialog) {
        proposedFolder = dialog.directory().absolutePath();
        proposedName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        QTest::qWait(500);
        SaveScreenshot("import-save-as.png");
        static_cast<QDialog&>(dialog).accept();
    });
    const fs::path saved = drafts / "Last Ferry.qmx";
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key alt+f a")},
                          [&] { return save.Done() && QApplication::activeModalWidget() == nullptr && fs::exists(saved); }));
    EXPECT_EQ(proposedFolder.toStdString(), drafts.string());
    EXPECT_EQ(proposedName.toStdString(), "Last Ferry.qmx");
    EXPECT_EQ(window->GetDocument().GetTitle(), "Last Ferry.qmx");

    QString openFolder;
    OnShownModal<QFileDialog> open([&](QFileDialog& dialog) {
        openFolder = dialog.directory().absolutePath();
        static_cast<QDialog&>(dialog).reject();
    });
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+o")},
                          [&] { return open.Done() && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(openFolder.toStdString(), drafts.string());
}

// RTF's \u is a signed 16-bit number: numbers beyond it name no letter,
// so the question on opening names only the letters the file holds (a
// face beyond 16 bits made of two surrogates, and half of one).
TEST_F(QPImportPagesTest, RTFUnicodeNumbersNameOnlyLettersThatExist) {
    const fs::path file = folder.Path() / "Numbers.rtf";
    fs::copy_file(Fixture("rtf/unicode-numbers.rtf"), file);
    QPChildFrame* window = OpenThroughTheDialog(file);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0], "Numbers.rtf holds letters that Quillmate cannot keep: U+1F600 as ?, U+FFFD as ?.");
    EXPECT_EQ(ParagraphsOf(window->GetDocument().GetScriptDocument()),
              (std::vector<std::string>{"A?B?C ?D ?E ?F"}));
}

// 100,000 random bytes named ".fcf" are no script: refused with the file's
// name and the cause, and no window opens.
TEST_F(QPImportPagesTest, NoiseNamedAsAFileConverterFileIsRefused) {
    std::string noise;
    uint32_t seed = 7;
    for (int i = 0; i < 100000; ++i) noise += static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    const fs::path file = folder.Path() / "Noise.fcf";
    WriteFile(file, noise);
    QWidget& main = Frame();
    ASSERT_TRUE(SendWhile(main,
                          {QStringLiteral("key ctrl+o"), QStringLiteral("sleep 1.5"),
                           QStringLiteral("type --delay 15 '%1'").arg(QString::fromStdString(file.string())),
                           QStringLiteral("key Return")},
                          [&] { return !alerts->alerts.empty(); }));
    EXPECT_EQ(alerts->alerts[0], std::string("Noise.fcf") + QPDocumentWindowTexts::kCouldNotOpen +
                                     QMFileConverterTexts::kNotAFile + ".");
    EXPECT_EQ(Frames(), 0);
}

// A script exported through File > Export as Rich Text Format and opened
// again through File > Open as a script: every paragraph comes back with
// its element (its style names it), a custom element too, which the new
// script gains.
TEST_F(QPImportPagesTest, OurRTFExportOpensAgainAsTheSameScript) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& source = window->GetDocument().GetScriptDocument();
    QMElementList& elements = source.GetScript().GetElementList();
    QMElement montage = elements.At(2);
    montage.SetName("Montage");
    montage.GetParagraphSpec().SetLeftIndent(144);
    montage.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID());
    source.GetScript().ApplyElementStyle(montage, QMChangeExisting::kNo);
    elements.Append(montage);
    const std::vector<Paragraph> written = {
        {"EXT. HARBOUR - NIGHT", "Scene Heading"},
        {"Fog rolls over the black water.", "Action"},
        {"DELIA", "Character"},
        {"(out of breath)", "Parenthetical"},
        {"Is this the last one?", "Dialogue"},
        {"THE FERRY'S LAMP", "Shot"},
        {"The pier, the fog, the lamp going out.", "Montage"},
        {"TOMAS", "Character"},
        {"It always is.", "Dialogue"},
        {"She sits. The engine turns over.", "Action"},
        {"CUT TO:", "Transition"},
    };
    Paragraphs paragraphs;
    for (const auto& [text, element] : written) paragraphs.push_back({text, element.c_str()});
    InsertParagraphs(*source.GetText(), elements, paragraphs);

    const fs::path rtf = folder.Path() / "Harbour.rtf";
    OnShownModal<QFileDialog> exportTo([&](QFileDialog& dialog) {
        dialog.selectNameFilter(QStringLiteral("Rich Text Format (*.rtf)"));
        emit dialog.filterSelected(QStringLiteral("Rich Text Format (*.rtf)"));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setCompleter(nullptr);
        name->setText(QString::fromStdString(rtf.string()));
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key alt+f t")},
                          [&] { return exportTo.Done() && QApplication::activeModalWidget() == nullptr && fs::exists(rtf); }));

    QPChildFrame* opened = OpenThroughTheDialog(rtf);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetDocument().GetTitle(), "Harbour (converted)");
    const std::vector<Paragraph> got = ParagraphsWithElements(opened->GetDocument().GetScriptDocument());
    ASSERT_EQ(got.size(), written.size()) << ReadFile(rtf);
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, written[i].first);
        // A custom element's style may carry its name in capitals.
        EXPECT_TRUE(EqualsIgnoringAsciiCase(got[i].second, written[i].second)) << got[i].second;
    }
}
