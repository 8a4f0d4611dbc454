// Tools > Script Compare in the real window: the older script's window,
// the newer script typed into the compare's file dialog, the comparison in
// a new window that prints its marks, an added paragraph in its element's
// format; a plain text file is refused with an alert, a damaged script with
// its name and the cause. Screenshot: build/screenshots/script-compare.png; the PDF:
// build/screenshots/script-compare.pdf.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <string>

#include "MenuWatch.h"
#include "QMElement.h"
#include "QMParagraphDesc.h"
#include "QMScriptCompareController.h"
#include "QMTestSupport.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

class QPScriptCompareWindowTest : public ProgramWithAlertsTest {
protected:
    static std::string Chars(QPChildFrame& window) {
        QMTxText& text = *window.GetDocument().GetScriptDocument().GetText();
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000)) return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The file dialog of the given name, once its name field has the keys.
    static bool FileFieldReady(const char* name) {
        QFileDialog* dialog = ShownModal<QFileDialog>();
        if (!dialog || dialog->objectName() != QLatin1String(name)) return false;
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (field == nullptr || dialog->focusWidget() != field) return false;
        field->setCompleter(nullptr);  // its list would take the Return
        return true;
    }
    // The menu opened with alt+`menu`, its item `item` pressed, and `path`
    // typed into the file dialog of that name; then the loop turns until
    // `done`.
    bool MenuThenFile(QPChildFrame& window, const char* menu, const char* item, const char* dialog,
                      const std::filesystem::path& path, const std::function<bool()>& done) {
        MenuWatch watch({QString::fromLatin1(item)});
        const QString typed = QString::fromStdString(path.string());
        DeferredKeys keys([dialog] { return FileFieldReady(dialog); },
                          [typed] {
                              return QStringList{QStringLiteral("key ctrl+a"),
                                                 QStringLiteral("type --delay 10 '%1'").arg(typed),
                                                 QStringLiteral("key Return")};
                          });
        return SendWhile(window, {QStringLiteral("key alt+%1").arg(QLatin1String(menu))}, [&] {
            return watch.seen && keys.Finished() && QApplication::activeModalWidget() == nullptr && done();
        });
    }
    // Pixels of the rendered PDF pages that are plainly red and plainly blue,
    // and the longest row of red pixels (the strike-out line) with where it
    // starts.
    static std::tuple<int, int, int, int> RedAndBlue(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
        Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                         QString::fromStdString(pdf.string()),
                                         QString::fromStdString((folder / "page").string())});
        int red = 0, blue = 0, longest = 0, longestFrom = -1;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".png") continue;
            const QImage image(QString::fromStdString(entry.path().string()));
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0, row = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    const bool isRed = c.red() > 180 && c.green() < 90 && c.blue() < 90;
                    red += isRed;
                    blue += c.blue() > 180 && c.red() < 90 && c.green() < 90;
                    row = isRed ? row + 1 : 0;
                    if (row > longest) {
                        longest = row;
                        longestFrom = x - row + 1;
                    }
                }
        }
        return {red, blue, longest, longestFrom};
    }

    TempDir folder;
};

TEST_F(QPScriptCompareWindowTest, ComparesTheWindowsScriptWithAChosenFileIntoANewWindowThatPrintsItsMarks) {
    const std::string older = ReadFile(Fixture("xml/short-script.qmx"));
    std::string newer = older;
    newer.replace(newer.find("two, sugar."), 3, "three");
    newer.insert(newer.find("  </Content>"),
                 "    <Paragraph Type=\"Action\">\n      <Text>Rosa turns off the sign.</Text>\n    </Paragraph>\n");
    const auto olderPath = folder.Path() / "Diner.draft1.qmx";
    const auto newerPath = folder.Path() / "Diner.draft2.qmx";
    const auto textPath = folder.Path() / "notes.txt";
    WriteFile(olderPath, older);
    WriteFile(newerPath, newer);
    WriteFile(textPath, "INT. DINER - NIGHT\n");

    QPChildFrame* first = Windows().Open(olderPath.string());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WaitFor([first] {
        QPSPDisplay* display = first->GetPanes().ScriptDisplay();
        return display && display->isVisible() && display->hasFocus();
    }));
    const std::string olderText = Chars(*first);

    // A plain text file is no script: an alert, and no window.
    ASSERT_TRUE(MenuThenFile(*first, "t", "r", "ScriptCompareDialog", textPath, [&] { return !alerts->alerts.empty(); }));
    EXPECT_EQ(alerts->alerts, std::vector<std::string>{QMScriptCompareTexts::kNotAScript});
    EXPECT_EQ(Windows().Windows().size(), 1u);
    alerts->alerts.clear();

    // The newer draft: the comparison opens in a new, modified window.
    QPChildFrame* result = nullptr;
    ASSERT_TRUE(MenuThenFile(*first, "t", "r", "ScriptCompareDialog", newerPath, [&] {
        result = Windows().Active();
        return result && result != first && result->GetPanes().ScriptDisplay() &&
               result->GetPanes().ScriptDisplay()->isVisible();
    }));
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_EQ(result->GetDocument().GetTitle(), "Diner.draft1 Changes");
    EXPECT_TRUE(result->GetDocument().GetScriptDocument().IsModified());
    EXPECT_FALSE(result->GetDocument().HasFile());
    EXPECT_EQ(Chars(*result),
              "INT. ALL-NIGHT DINER - NIGHT\rRosa pours the last coffee of the night.\rROSA\r"
              "We close at twothree, sugar.\rRosa turns off the sign.");
    QMTxText& text = *result->GetDocument().GetScriptDocument().GetText();
    const int32_t two = int32_t(Chars(*result).find("twothree"));
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(two, two + 3)).GetTextColor(), QMColor(65535, 0, 0));
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(two + 3, two + 8)).GetTextColor(), QMColor(0, 0, 65535));
    // Neither script changed.
    EXPECT_EQ(Chars(*first), olderText);
    EXPECT_FALSE(first->GetDocument().GetScriptDocument().IsModified());
    EXPECT_EQ(ReadFile(olderPath), older);
    EXPECT_EQ(ReadFile(newerPath), newer);
    ASSERT_TRUE(WaitFor([&] { return result->GetPanes().ScriptDisplay()->hasFocus(); }));
    std::filesystem::create_directories(QM_BUILD_DIR "/screenshots");
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(QM_BUILD_DIR "/screenshots/script-compare.png"));

    // File > Save As PDF prints it with its marks.
    const auto pdf = folder.Path() / "Changes.pdf";
    ASSERT_TRUE(MenuThenFile(*result, "f", "d", "SaveAsPDFDialog", pdf, [&] { return std::filesystem::exists(pdf); }));
    std::filesystem::copy_file(pdf, QM_BUILD_DIR "/screenshots/script-compare.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const QString printed = Run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    // The removed word directly followed by the added one.
    EXPECT_TRUE(printed.contains(QStringLiteral("We close at twothree, sugar."))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Rosa turns off the sign."))) << printed.toStdString();
    const auto pages = folder.Path() / "pages";
    std::filesystem::create_directories(pages);
    const auto [red, blue, longestRed, lineFrom] = RedAndBlue(pdf, pages);
    EXPECT_GT(red, 20) << "the removed word prints red";
    EXPECT_GT(blue, 100) << "the added words print blue";
    // "two" is 0.3 inch wide, 45 pixels at 150 dots an inch: its strike-out
    // line is the one long red row (no letter has one that long).
    EXPECT_GE(longestRed, 38) << "the removed word is struck out";
    EXPECT_LE(longestRed, 50) << "the line stays over the word";
    // The speech starts 2.5 inches in, "two" 12 characters later: 555
    // pixels from the page's left edge.
    EXPECT_NEAR(lineFrom, 555, 12) << "the line lies over the word, not in the margin";
}


// A draft with the standard elements (the file names no settings), and the
// next draft with an action added between two of its paragraphs.
const std::string kHallDraft =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
    "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">\n<Content>\n"
    "<Paragraph Type=\"Scene Heading\"><Text>INT. HALL - DAY</Text></Paragraph>\n"
    "<Paragraph Type=\"Action\"><Text>Rain falls.</Text></Paragraph>\n"
    "<Paragraph Type=\"Character\"><Text>BOB</Text></Paragraph>\n"
    "<Paragraph Type=\"Dialogue\"><Text>We wait.</Text></Paragraph>\n"
    "</Content>\n</Quillmate>\n";

std::string WithThunder() {
    std::string newer = kHallDraft;
    newer.insert(newer.find("<Paragraph Type=\"Character\">"),
                 "<Paragraph Type=\"Action\"><Text>Thunder rolls over the hills.</Text></Paragraph>\n");
    return newer;
}

// The column of the line that holds the text, and whether the line above
// it is blank; -1 when no line holds it.
std::pair<int, bool> PrintedAt(const QString& printed, const QString& text) {
    const QStringList lines = printed.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        if (const int at = lines[i].indexOf(text); at >= 0) return {at, i > 0 && lines[i - 1].trimmed().isEmpty()};
    return {-1, false};
}

// A paragraph only the newer draft holds is written in its element's
// format, as an unchanged paragraph of the same element is: its element,
// its indent and its space before, in the window and in print.
TEST_F(QPScriptCompareWindowTest, AnAddedParagraphStandsInItsElementsFormatOnScreenAndInPrint) {
    const auto olderPath = folder.Path() / "Hall1.qmx";
    const auto newerPath = folder.Path() / "Hall2.qmx";
    WriteFile(olderPath, kHallDraft);
    WriteFile(newerPath, WithThunder());
    QPChildFrame* first = Windows().Open(olderPath.string());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WaitFor([first] {
        QPSPDisplay* display = first->GetPanes().ScriptDisplay();
        return display && display->isVisible() && display->hasFocus();
    }));
    QPChildFrame* result = nullptr;
    ASSERT_TRUE(MenuThenFile(*first, "t", "r", "ScriptCompareDialog", newerPath, [&] {
        result = Windows().Active();
        return result && result != first && result->GetPanes().ScriptDisplay() &&
               result->GetPanes().ScriptDisplay()->isVisible();
    }));
    QMSPDocument& changes = result->GetDocument().GetScriptDocument();
    QMTxText& text = *changes.GetText();
    const std::string chars = Chars(*result);
    const int32_t rain = int32_t(chars.find("Rain"));
    const int32_t thunder = int32_t(chars.find("Thunder"));
    ASSERT_GE(thunder, 0);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(thunder, thunder + 7)).GetTextColor(), QMColor(0, 0, 65535));
    const QMElement* element = changes.GetSPText().GetElementAt(thunder);
    EXPECT_EQ(element ? element->GetName() : "<none>", "Action");
    const QMParagraphDesc unchanged = text.GetParagraphFormat(QMRangeSpec(rain, rain));
    const QMParagraphDesc added = text.GetParagraphFormat(QMRangeSpec(thunder, thunder));
    EXPECT_EQ(added.GetLeftIndent(), unchanged.GetLeftIndent());
    EXPECT_EQ(added.GetSpaceBefore(), unchanged.GetSpaceBefore());
    ASSERT_GT(unchanged.GetSpaceBefore(), 0);
    QTest::qWait(300);
    SaveScreenshot("script-compare-added.png");

    const auto pdf = folder.Path() / "Changes.pdf";
    ASSERT_TRUE(MenuThenFile(*result, "f", "d", "SaveAsPDFDialog", pdf, [&] { return std::filesystem::exists(pdf); }));
    const QString printed =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    const auto [rainColumn, rainBlank] = PrintedAt(printed, QStringLiteral("Rain falls."));
    const auto [thunderColumn, thunderBlank] = PrintedAt(printed, QStringLiteral("Thunder rolls"));
    EXPECT_EQ(thunderColumn, rainColumn) << printed.toStdString();
    EXPECT_TRUE(rainBlank && thunderBlank) << printed.toStdString();
}

// A damaged draft picked as the second script is refused with its name and
// the cause, as File > Open would give them; no window opens.
TEST_F(QPScriptCompareWindowTest, ADamagedDraftIsRefusedWithItsNameAndTheCause) {
    const auto olderPath = folder.Path() / "Hall1.qmx";
    const auto cutPath = folder.Path() / "Hall2.qmx";
    WriteFile(olderPath, kHallDraft);
    const std::string newer = WithThunder();
    WriteFile(cutPath, newer.substr(0, newer.size() / 2));
    QPChildFrame* first = Windows().Open(olderPath.string());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WaitFor([first] {
        QPSPDisplay* display = first->GetPanes().ScriptDisplay();
        return display && display->isVisible() && display->hasFocus();
    }));
    ASSERT_TRUE(MenuThenFile(*first, "t", "r", "ScriptCompareDialog", cutPath, [&] { return !alerts->alerts.empty(); }));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    const std::string& alert = alerts->alerts.front();
    EXPECT_EQ(alert.rfind("Hall2.qmx could not be compared: ", 0), 0u) << alert;
    EXPECT_NE(alert.find("line"), std::string::npos) << alert;
    EXPECT_EQ(alert.back(), '.');
    EXPECT_EQ(Windows().Windows().size(), 1u);
}

}  // namespace
