// A script's title page in a window of its own, driven by real keys: it
// opens from Document > Title Page on the script's paper, what is typed
// there prints on the title page of File > Print and comes back after the
// script is saved from the title page and opened again; its undo steps
// are its own; a second Title Page brings the same window forward, and
// closing it asks nothing.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PdfPrintDialogs.h"
#include "QMCommandIDs.h"
#include "QMCommonDialogFactory.h"
#include "QMMultiPageText.h"
#include "QMPrintOptions.h"
#include "QMSPDocument.h"
#include "QMTestSupport.h"
#include "QPRulerView.h"
#include "QPTitlePageView.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

std::string AllText(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// The PDF's text in its printed layout, pages split at the form feeds.
std::vector<std::string> PdfLayoutPages(const fs::path& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()),
                                            QStringLiteral("-")});
    if (!run.waitForFinished(20000)) return {};
    std::vector<std::string> pages;
    for (const QString& page : QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f')))
        pages.push_back(page.toStdString());
    if (!pages.empty() && QString::fromStdString(pages.back()).trimmed().isEmpty()) pages.pop_back();
    return pages;
}

class QPTitlePageViewTest : public ProgramWithAlertsTest {
protected:
    void TearDown() override {
        if (programCommon) QMCommonDialogFactory::SetInstance(programCommon);
        ProgramWithAlertsTest::TearDown();
    }
    void PrintToPdf(const fs::path& pdf) {
        if (!programCommon) programCommon = QMCommonDialogFactory::Instance();
        pdfDialogs = std::make_unique<PdfDialogs>(pdf.string());
        QMCommonDialogFactory::SetInstance(pdfDialogs.get());
    }
    QPChildFrame* OpenCopyOfSample() {
        const fs::path path = folder.Path() / "Diner.qmx";
        if (!fs::exists(path)) fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", path);
        QPChildFrame* window = Windows().Open(path.string());
        return window && WaitFor([&] { return window->GetTextWindow().isVisible(); }) ? window : nullptr;
    }
    std::vector<QPTitlePageView*> TitlePages() {
        std::vector<QPTitlePageView*> found;
        for (QMdiSubWindow* frame : Frame().GetMdiArea()->subWindowList())
            if (auto* page = dynamic_cast<QPTitlePageView*>(frame->widget()); page && !frame->isHidden())
                found.push_back(page);
        return found;
    }
    QPTitlePageView* ActiveTitlePage() {
        QMdiSubWindow* frame = Frame().GetMdiArea()->activeSubWindow();
        return frame ? dynamic_cast<QPTitlePageView*>(frame->widget()) : nullptr;
    }
    // Document > Title Page from the script window's menu bar.
    QPTitlePageView* OpenTitlePageByMenu(QPChildFrame& script) {
        const bool shown = SendWhile(script, {QStringLiteral("key alt+d"), QStringLiteral("sleep 0.4"),
                                              QStringLiteral("key t"), QStringLiteral("key Return")},
                                     [&] {
                                         QPTitlePageView* page = ActiveTitlePage();
                                         return page && page->GetTextWindow().hasFocus();
                                     });
        return shown ? ActiveTitlePage() : nullptr;
    }

    TempDir folder;
    QMCommonDialogFactory* programCommon = nullptr;
    std::unique_ptr<PdfDialogs> pdfDialogs;
};

TEST_F(QPTitlePageViewTest, WhatIsTypedOnTheTitlePagePrintsWithTheScriptAndComesBackAfterSaving) {
    QPChildFrame* script = OpenCopyOfSample();
    ASSERT_NE(script, nullptr);
    QMSPDocument& core = script->GetDocument().GetScriptDocument();
    QPTitlePageView* page = OpenTitlePageByMenu(*script);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDocument().GetTitle(), "Title Page - Diner.qmx");
    QMMultiPageText& titleText = *core.GetTitlePage();
    EXPECT_EQ(&titleText, page->GetTextWindow().GetText()) << "the window edits the script's own title page";
    // The title page takes the script's paper.
    auto* scriptPages = dynamic_cast<QMMultiPageText*>(core.GetText());
    ASSERT_NE(scriptPages, nullptr);
    EXPECT_EQ(titleText.GetPageSize().width, scriptPages->GetPageSize().width);
    EXPECT_EQ(titleText.GetPageSize().height, scriptPages->GetPageSize().height);
    EXPECT_FALSE(script->GetDocument().IsModified());

    // The title, the author and the contact, over the whole page.
    ASSERT_TRUE(SendWhile(*page,
                          {QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 20 'RAIN ON THE DINER'"),
                           QStringLiteral("key Return"), QStringLiteral("type --delay 20 'Written by Ada Quill'"),
                           QStringLiteral("key Return"), QStringLiteral("type --delay 20 'Call 555 0100'")},
                          [&] { return AllText(titleText).find("0100") != std::string::npos; }));
    EXPECT_EQ(AllText(titleText), "RAIN ON THE DINER\rWritten by Ada Quill\rCall 555 0100");
    EXPECT_TRUE(script->GetDocument().IsModified()) << "typing on the title page modifies the script";
    SaveScreenshot("title-page-window.png");

    // A second Title Page brings the same window forward.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kTitlePage));
    EXPECT_EQ(TitlePages().size(), 1u);

    // File > Print from the script: the title page first, then the script.
    QMPrintOptions::SetRunFormatAssistant(false);
    QMPrintOptions::Instance().printTitlePage = true;
    QMPrintOptions::Instance().Save();
    const fs::path pdf = folder.Path() / "Diner.pdf";
    PrintToPdf(pdf);
    Frame().GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(script->parentWidget()));
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kPrint));
    const std::vector<std::string> pages = PdfLayoutPages(pdf);
    ASSERT_GE(pages.size(), 2u);
    // The title page's own paragraph formats set them in capitals.
    for (const char* line : {"RAIN ON THE DINER", "WRITTEN BY ADA QUILL", "CALL 555 0100"})
        EXPECT_NE(pages[0].find(line), std::string::npos) << line << " on\n" << pages[0];
    EXPECT_EQ(pages[1].find("RAIN ON THE DINER"), std::string::npos);

    // Control+S in the title page saves the script; closing it asks nothing.
    page = OpenTitlePageByMenu(*script);
    ASSERT_NE(page, nullptr);
    const std::string path = script->GetDocument().GetPathName();
    const std::string before = ReadFile(path);
    ASSERT_TRUE(SendWhile(*page, {QStringLiteral("key ctrl+s")}, [&] { return ReadFile(path) != before; }));
    EXPECT_FALSE(script->GetDocument().IsModified());
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kClose));
    ASSERT_TRUE(WaitFor([&] { return TitlePages().empty(); }));
    EXPECT_TRUE(alerts->alerts.empty());

    // Closed and opened again, the script has the typed title page.
    script->parentWidget()->close();
    ASSERT_TRUE(WaitFor([&] { return Windows().Windows().empty(); }));
    QPChildFrame* reopened = OpenCopyOfSample();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(AllText(*reopened->GetDocument().GetScriptDocument().GetTitlePage()),
              "RAIN ON THE DINER\rWritten by Ada Quill\rCall 555 0100");
}

TEST_F(QPTitlePageViewTest, UndoOnTheTitlePageTakesBackItsOwnEditsAndLeavesTheScript) {
    QPChildFrame* script = OpenCopyOfSample();
    ASSERT_NE(script, nullptr);
    QMSPDocument& core = script->GetDocument().GetScriptDocument();
    const std::string scriptText = AllText(*core.GetText());
    QPTitlePageView* page = OpenTitlePageByMenu(*script);
    ASSERT_NE(page, nullptr);
    QMMultiPageText& titleText = *core.GetTitlePage();
    const std::string original = AllText(titleText);
    ASSERT_TRUE(SendWhile(*page, {QStringLiteral("key ctrl+Home"), QStringLiteral("type --delay 20 'DRAFT '")},
                          [&] { return AllText(titleText).rfind("DRAFT ", 0) == 0; }));
    ASSERT_TRUE(SendWhile(*page, {QStringLiteral("key ctrl+z")}, [&] { return AllText(titleText) == original; }))
        << AllText(titleText);
    EXPECT_EQ(AllText(*core.GetText()), scriptText);
    ASSERT_TRUE(SendWhile(*page, {QStringLiteral("key ctrl+y")}, [&] { return AllText(titleText) != original; }));
    EXPECT_EQ(AllText(titleText).rfind("DRAFT ", 0), 0u);
}

// The centred lines of a title page, typed with real keys: after every
// letter the window shows what drawing it whole shows (a letter added to a
// centred line moves the whole line, not only the letter's place).
// Screenshot: build/screenshots/title-page-typed.png.
TEST_F(QPTitlePageViewTest, TypedCentredLinesShowAsTheWholeWindowDrawsThem) {
    QPChildFrame* script = OpenCopyOfSample();
    ASSERT_NE(script, nullptr);
    QPTitlePageView* page = OpenTitlePageByMenu(*script);
    ASSERT_NE(page, nullptr);
    QMMultiPageText& titleText = *script->GetDocument().GetScriptDocument().GetTitlePage();
    QPTxWindow& window = page->GetTextWindow();
    const auto differing = [](const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x) count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    };
    ASSERT_TRUE(SendWhile(*page, {QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 20 'RAIN ON THE DINER'"),
                                  QStringLiteral("key Return")},
                          [&] { return AllText(titleText).find('\r') != std::string::npos; }));
    for (const char* typed : {"W", "r", "i", "t", "t", "e", "n", "space", "b", "y", "space", "A", "d", "a"}) {
        SCOPED_TRACE(typed);
        const size_t before = AllText(titleText).size();
        ASSERT_TRUE(SendWhile(*page, {QStringLiteral("key %1").arg(QLatin1String(typed))},
                              [&] { return AllText(titleText).size() == before + 1; }));
        QCoreApplication::processEvents();
        const QImage shown = window.grab().toImage();
        window.Redraw();
        const QImage whole = window.grab().toImage();
        // The caret may blink between the two pictures.
        ASSERT_LT(differing(shown, whole), 60) << "the window shows a line the text does not hold";
    }
    SaveScreenshot("title-page-typed.png");
}

// Closing the title page brings its own script to the front, not another
// open script.
TEST_F(QPTitlePageViewTest, ClosingTheTitlePageActivatesItsOwnScript) {
    // The other script opened first, the title page's script after it.
    QPChildFrame* other = Windows().NewScript();
    ASSERT_NE(other, nullptr);
    QPChildFrame* script = OpenCopyOfSample();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Windows().Active() == script; }));
    QPTitlePageView* page = OpenTitlePageByMenu(*script);
    ASSERT_NE(page, nullptr);
    // File > Close in the title page's window.
    ASSERT_TRUE(SendWhile(*page, {QStringLiteral("key alt+f"), QStringLiteral("sleep 0.4"), QStringLiteral("key c")},
                          [&] { return TitlePages().empty(); }));
    EXPECT_TRUE(WaitFor([&] { return Windows().Active() == script && script->GetTextWindow().hasFocus(); }))
        << "the active window is " << (Windows().Active() == other ? "the other script" : "another window");
    EXPECT_EQ(Frames(), 2);
    SaveScreenshot("title-page-closed.png");
}

}  // namespace
