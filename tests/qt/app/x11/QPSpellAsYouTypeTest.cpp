// Spell-as-you-type in the real script window, through the program's own
// start-up and real keys (xdotool on a virtual X server) with the real
// en_US dictionary: a misspelt word gets the red zigzag at the next idle
// run once the caret has left it, loses it when corrected, and the zigzag
// never reaches the PDF. Without a dictionary the program runs on and the
// status bar says that spelling cannot be checked.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPrinter>
#include <QStatusBar>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "PageImages.h"
#include "QMCommonDialogFactory.h"
#include "QMPrintDialog.h"
#include "QMPrintOptions.h"
#include "QMPrintSpec.h"
#include "QMSpellCheckEngineImp.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QMUndoHistory.h"
#include "QPPrinterChoice.h"
#include "PdfPrintDialogs.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kSpellPrint = 57607;

QString SpellType(const std::string& text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromStdString(text)); }
QString SpellKey(const char* keys) { return QStringLiteral("key ") + QString::fromUtf8(keys); }

bool IsZigzagRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; }

// Pixels of the zigzag's pure red (antialiasing aside).
int ZigzagPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += IsZigzagRed(image.pixel(x, y));
    return count;
}

// The lowest row with zigzag red; -1 without any. The word typed last
// stands on the lowest line typed.
int LowestZigzagRow(const QImage& image) {
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (IsZigzagRed(image.pixel(x, y))) return y;
    return -1;
}

class QPSpellAsYouTypeTest : public ProgramWithAlertsTest {
protected:
    QMTxText& Text(QPChildFrame& window) { return *window.GetDocument().GetScriptDocument().GetText(); }
    std::string Chars(QPChildFrame& window) {
        QMTxText& text = Text(window);
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    // The mark over the first occurrence of the word: -1 marked, 0 not, 1 mixed.
    int32_t Mark(QPChildFrame& window, const std::string& word) {
        const size_t at = Chars(window).find(word);
        if (at == std::string::npos) return 2;
        const QMFontDesc desc = Text(window).GetCharFormat(QMRangeSpec(int32_t(at), int32_t(at + word.size())));
        return desc.IsAdornmentStyleValid() ? desc.GetAdornmentStyle() : 1;
    }
    QImage Shown(QPChildFrame& window) {
        QCoreApplication::processEvents();
        return window.GetTextWindow().grab().toImage();
    }
    void SaveImage(const QImage& image, const char* name) {
        const std::filesystem::path folder = std::filesystem::path(QM_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        image.save(QString::fromStdString((folder / name).string()));
    }

    TempDir folder;
};

TEST_F(QPSpellAsYouTypeTest, AMisspeltWordIsMarkedAtIdleCorrectedItIsNotAndThePdfHasNoMark) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(SendWhile(*window, {SpellType("INT. DINER - NIGHT"), SpellKey("Return"), SpellType("We sat")},
                          [] { return true; }));
    const int before = LowestZigzagRow(Shown(*window));
    // The word and a blank after it: the caret has left the word.
    QElapsedTimer sinceTyped;
    ASSERT_TRUE(SendWhile(*window, {SpellType(" teh ")}, [] { return true; }));
    sinceTyped.start();
    ASSERT_TRUE(WaitFor([&] { return Mark(*window, "teh") == -1; }, 5000)) << Chars(*window);
    RecordProperty("marked_after_ms", int(sinceTyped.elapsed()));
    EXPECT_EQ(Mark(*window, "We sat "), 0);
    QImage marked;
    // The zigzag under the word, on the action's line below the heading.
    ASSERT_TRUE(WaitFor([&] { return LowestZigzagRow(marked = Shown(*window)) > before + 5; }, 3000));
    const int markRow = LowestZigzagRow(marked);
    SaveImage(marked, "spell-as-you-type-marked.png");

    // Printed to PDF: the text is there, its mark is not.
    const std::filesystem::path pdf = folder.Path() / "marked.pdf";
    auto dialogs = std::make_unique<PdfDialogs>(pdf.string());
    QMCommonDialogFactory* programCommon = QMCommonDialogFactory::Instance();
    QMCommonDialogFactory::SetInstance(dialogs.get());
    QMPrintOptions::SetRunFormatAssistant(false);
    Frame().DoCommand(kSpellPrint);
    QMCommonDialogFactory::SetInstance(programCommon);
    const std::vector<QImage> pages = PdfPageImages(pdf, 72);
    ASSERT_FALSE(pages.empty());
    int printedRed = 0;
    for (const QImage& page : pages) printedRed += ZigzagPixels(page);
    EXPECT_EQ(printedRed, 0);
    EXPECT_EQ(Mark(*window, "teh"), -1) << "printing leaves the mark on screen";

    // Corrected: the word's mark goes at the next idle run.
    ASSERT_TRUE(SendWhile(*window, {SpellKey("BackSpace BackSpace BackSpace BackSpace"), SpellType("the ")}, [] { return true; }));
    ASSERT_TRUE(WaitFor([&] { return Mark(*window, "We sat the ") == 0; }, 5000)) << Chars(*window);
    QImage corrected;
    EXPECT_TRUE(WaitFor([&] { return LowestZigzagRow(corrected = Shown(*window)) < markRow - 5; }, 3000));
    SaveImage(corrected, "spell-as-you-type-corrected.png");
}

TEST_F(QPSpellAsYouTypeTest, TheWordBeingTypedIsNotMarkedWhileTheCaretIsInIt) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(SendWhile(*window, {SpellType("INT. DINER - NIGHT"), SpellKey("Return"), SpellType("We sat teh"), QStringLiteral("sleep 1.5")},
                          [] { return true; }));
    EXPECT_EQ(Mark(*window, "teh"), 0);
    ASSERT_TRUE(SendWhile(*window, {SpellKey("Home")}, [] { return true; }));
    EXPECT_TRUE(WaitFor([&] { return Mark(*window, "teh") == -1; }, 5000));
}

// Marks are no edit: a script opened from its file, marked at idle time,
// is still unmodified and its undo list empty.
TEST_F(QPSpellAsYouTypeTest, MarkingAnOpenedScriptLeavesItUnmodified) {
    std::ifstream in(Fixture("xml/diner-pages.qmx"), std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A word on the first page, which the window shows.
    const size_t at = xml.find("Rain streaks the windows.");
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, 25, "Rain streaks teh windows.");
    const std::filesystem::path copy = folder.Path() / "Diner.qmx";
    std::ofstream(copy, std::ios::binary) << xml;
    QPChildFrame* window = Frame().GetDocumentWindows().Open(copy.string());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
    // The writer's first key after the file opened: idleness counts from it.
    ASSERT_TRUE(SendWhile(*window, {SpellKey("ctrl+Home")}, [] { return true; }));
    ASSERT_TRUE(WaitFor([&] { return Mark(*window, "teh") == -1; }, 8000));
    EXPECT_EQ(Mark(*window, "Rain streaks "), 0);
    EXPECT_EQ(Mark(*window, " windows."), 0);
    EXPECT_FALSE(window->GetDocument().IsModified());
    QMUndoHistory* undo = window->GetDocument().GetScriptDocument().GetUndoMgr();
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->CanUndo());
}

// A program whose dictionary folders hold no dictionary.
class QPNoDictionaryTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        setenv("DICPATH", empty.Path().c_str(), 1);
        ProgramWithAlertsTest::SetUp();
    }
    void TearDown() override {
        ProgramWithAlertsTest::TearDown();
        unsetenv("DICPATH");
    }
    TempDir empty;
};

TEST_F(QPNoDictionaryTest, TheProgramRunsAndTheStatusBarSaysSpellingCannotBeChecked) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QStatusBar* bar = Frame().statusBar();
    ASSERT_TRUE(WaitFor([&] { return bar->currentMessage().contains(QStringLiteral("Spelling cannot be checked")); },
                        5000))
        << bar->currentMessage().toStdString();
    ASSERT_TRUE(SendWhile(*window, {SpellType("INT. DINER - NIGHT"), SpellKey("Return"), SpellType("We sat teh "), QStringLiteral("sleep 1.2")},
                          [] { return true; }));
    QMTxText& text = *window->GetDocument().GetScriptDocument().GetText();
    const QMFontDesc desc = text.GetCharFormat(QMRangeSpec(0, text.GetTextLength()));
    EXPECT_TRUE(desc.IsAdornmentStyleValid() && desc.GetAdornmentStyle() == 0) << "nothing marked";
    EXPECT_FALSE(IsSpellEngineReady());
    EXPECT_TRUE(alerts->alerts.empty());
}

}  // namespace
