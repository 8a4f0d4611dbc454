// The page a writer works on is the page that prints. Every page of a
// script with a speech across a page end (MORE and CONT'D), a heading at a
// page top, dual dialogue, an automatic CONT'D and a note, grabbed from the
// script window's pane and from File > Print Preview, shows the lines of
// the PDF that File > Print writes, at the same places (both drawn at one
// point a pixel, or at the zoom's share of it, compared ink against ink).
// Each case does one thing a writer does through the real window and keys
// first: open the script, scroll part way down and up with the scroll bar,
// type into it, save it through the save dialog and the questions after
// it, zoom to 75% and 150% and back, switch to normal view and back; and a
// new script typed past its first page and saved for the first time.
//
// The grabs and the difference of each page (the pane's, the paper's, and
// red where the paper has ink the screen lacks, blue the other way) go to
// build/screenshots/window-and-paper/.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GlyphInk.h"
#include "PageImages.h"
#include "QMAutoContinueds.h"
#include "QMCommonDialogFactory.h"
#include "QMMultiPageText.h"
#include "QMPrintDialog.h"
#include "QMPrintOptions.h"
#include "QMPrintSpec.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPPrinterChoice.h"
#include "QPSPDisplay.h"
#include "QPSplitterWnd.h"
#include "QPViewFactory.h"
#include "PdfPrintDialogs.h"
#include "QPMeasurementCtrl.h"
#include "QPRevisionsDlg.h"
#include "ScreenPages.h"
#include "ScriptWindowSupport.h"
#include "TxDocumentAreas.h"
#include "TxScroll.h"

namespace {

using namespace qmtest;

constexpr int32_t kPrint = 57607;
constexpr int32_t kPrintPreview = 57609;
constexpr const char* kFixture = "xml/diner-pages.qmx";
// Screen and paper are compared left of 8 inches: the screen's note flags
// stand in the last half inch of the page, where nothing prints.
constexpr int kComparedWidthPoints = 576;

// The white sheet of paper on a preview's grey desk: a run of white at
// least a page wide, down its left and right edges for at least a page's
// height (the bottom of the page before it shows above it, cut short).
QRect WhiteSheet(const QImage& shown, int minimumHeight, int minimumWidth = 600, QRgb paper = qRgb(255, 255, 255)) {
    const auto white = [&](int x, int y) { return shown.pixel(x, y) == paper; };
    for (int y = 0; y < shown.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shown.width(); ++x) {
            run = white(x, y) ? run + 1 : 0;
            if (run < minimumWidth) continue;
            const int left = x - run + 1;
            int right = x;
            while (right + 1 < shown.width() && white(right + 1, y)) ++right;
            int bottom = y;
            while (bottom + 1 < shown.height() && white(left, bottom + 1) && white(right, bottom + 1)) ++bottom;
            if (bottom - y + 1 >= minimumHeight) return QRect(QPoint(left, y), QPoint(right, bottom));
            y = bottom;
            break;
        }
    }
    return {};
}

std::filesystem::path ScreenshotFolder() {
    const std::filesystem::path folder = std::filesystem::path(QM_BUILD_DIR) / "screenshots" / "window-and-paper";
    std::filesystem::create_directories(folder);
    return folder;
}

class QPWindowShowsWhatPrintsTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        QMPrintOptions::SetRunFormatAssistant(false);
        fTitlePage = QMPrintOptions::Instance().printTitlePage;
    }
    void TearDown() override {
        if (fProgramCommon) QMCommonDialogFactory::SetInstance(fProgramCommon);
        ProgramWithAlertsTest::TearDown();
    }

    QPChildFrame* Ready(QPChildFrame* window) {
        if (window == nullptr) return nullptr;
        WaitFor([&] { return ScriptPaneInFocus(*window); });
        return window;
    }

    QPChildFrame* OpenFixture(const char* fixture = kFixture) {
        const std::filesystem::path copy = folder.Path() / std::filesystem::path(fixture).filename();
        std::filesystem::copy_file(Fixture(fixture), copy);
        return Ready(Frame().GetDocumentWindows().Open(copy.string()));
    }

    // The idle work a writer waits out without noticing: the layout of a
    // page shift a key left for later, the automatic CONT'D marks.
    static void Settle(QPChildFrame& window) {
        QMTxText& text = *window.GetDocument().GetScriptDocument().GetText();
        QMScript& script = window.GetDocument().GetScriptDocument().GetScript();
        WaitFor([&] { return !text.IsLayoutPending() && !script.GetAutoContinueds().HasPendingWork(); });
        QCoreApplication::processEvents();
    }

    // File > Print to a PDF file; its pages at the resolution, the title
    // page left out.
    std::vector<QImage> PrintedPages(const std::string& name, int dpi) {
        const std::filesystem::path pdf = folder.Path() / (name + ".pdf");
        std::filesystem::remove(pdf);
        auto dialogs = std::make_unique<PdfDialogs>(pdf.string());
        if (!fProgramCommon) fProgramCommon = QMCommonDialogFactory::Instance();
        QMCommonDialogFactory::SetInstance(dialogs.get());
        Frame().DoCommand(kPrint);
        QMCommonDialogFactory::SetInstance(fProgramCommon);
        std::vector<QImage> pages = PdfPageImages(pdf, dpi);
        if (fTitlePage && !pages.empty()) pages.erase(pages.begin());
        fPrinted = pdf;
        return pages;
    }

    // The words of the PDF printed last, the title page left out.
    std::vector<PdfWord> PrintedWords() {
        std::vector<PdfWord> words;
        for (PdfWord& word : PdfWords(fPrinted)) {
            if (fTitlePage && word.page == 0) continue;
            if (fTitlePage) --word.page;
            words.push_back(std::move(word));
        }
        return words;
    }

    // Every page of the active pane's text as the pane shows it now: the
    // pane's scroll bars moved down the whole text by three quarters of the
    // pane at a time (and across it, while the page is wider), each page put
    // together from the parts the pane showed of it, a later view over an
    // earlier one. The steps do not keep to the pages: a page is also seen
    // part way down the pane, below the end of the page before. The text
    // scrolls no further than a little past its end: of the last page only
    // what the pane can show is kept. `thenAt` are further scroll positions
    // (in the text's units) the pane is shown at last, in that order, over
    // what the steps showed.
    struct Shown {
        std::vector<QImage> pages;
        std::vector<int> rows;  // how many rows of each page the pane showed
    };
    Shown ScreenPages(QPChildFrame& window, const std::vector<int64_t>& thenAt = {}) {
        Shown out;
        auto* view = dynamic_cast<QPScriptView*>(window.GetPanes().ActivePane());
        if (view == nullptr) return out;
        QPSPDisplay& pane = view->Display();
        auto* text = dynamic_cast<QMMultiPageText*>(pane.GetText());
        if (text == nullptr) return out;
        QScrollBar& down = view->VerticalScrollBar();
        QScrollBar& across = view->HorizontalScrollBar();
        const std::vector<QMRect> pages = PageRects(*text);
        if (pages.empty()) return out;
        out.pages.resize(pages.size());
        out.rows.assign(pages.size(), 0);
        // The bars count in the text's scroll values, which divide the
        // positions of a long text down.
        const TxPoint most = TxGetMaxScroll(text->GetEngineDocument());
        const auto scrollTo = [&](QScrollBar& bar, int64_t units, int32_t mostUnits) {
            bar.setValue(mostUnits > 0 ? int(std::clamp<int64_t>(units, 0, mostUnits) * bar.maximum() / mostUnits) : 0);
        };
        const int32_t zoom = std::max(1, text->GetZoom());
        const int64_t stepDown = std::max<int64_t>(1, int64_t(pane.height()) * 75 / zoom);
        const int64_t stepAcross = std::max<int64_t>(1, int64_t(pane.width()) * 75 / zoom);
        const int64_t end = int64_t(pages.back().y) + pages.back().height;
        size_t then = 0;
        for (int64_t top = pages.front().y - 4;; top += stepDown) {
            if (then > 0) top = thenAt[then - 1];
            scrollTo(down, top, most.v);
            for (int64_t left = pages.front().x - 4;; left += stepAcross) {
                scrollTo(across, left, most.h);
                QCoreApplication::processEvents();
                pane.SetCaretBlinkOn(false);
                const QImage shown = pane.grab().toImage();
                pane.BeginDrawing();
                PasteShownParts(*text, pages, shown, out.pages, &out.rows);
                if (!across.isVisible() || across.value() >= across.maximum() ||
                    left + stepAcross * 4 / 3 >= pages.front().x + pages.front().width)
                    break;
            }
            const bool stepsDone = then > 0 || down.value() >= down.maximum() || top + stepDown * 4 / 3 >= end;
            if (stepsDone && then++ >= thenAt.size()) break;
        }
        return out;
    }

    // The pages of File > Print Preview at one point a pixel; `papers` the
    // colour of each page's paper (white for those it leaves out).
    std::vector<QImage> PreviewPages(QPChildFrame& window, const std::vector<QRgb>& papers = {}) {
        Frame().DoCommand(kPrintPreview);
        QPrintPreviewDialog* dialog = nullptr;
        QPrintPreviewWidget* pages = nullptr;
        WaitFor([&] {
            dialog = window.findChild<QPrintPreviewDialog*>(QStringLiteral("PrintPreview"));
            pages = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
            return pages && pages->pageCount() > 0;
        });
        if (!pages) return {};
        dialog->resize(900, 980);
        pages->setViewMode(QPrintPreviewWidget::SinglePageView);
        pages->setZoomMode(QPrintPreviewWidget::CustomZoom);
        pages->setZoomFactor(72.0 / pages->logicalDpiY());
        auto* view = pages->findChild<QGraphicsView*>();
        // The dialog takes its new size when the X server says so; a page
        // is looked for only once the view can hold a whole one.
        WaitFor([&] { return view && view->viewport()->height() >= 820; });
        // The widget moves to a page only when it is not already its
        // current page, and takes as current the page most of the view
        // shows: a page half in view can be "current". Each page is put in
        // the middle of the view here (its sheets stand in one column, in
        // page order, in single-page view).
        QList<QGraphicsItem*> sheets = view ? view->scene()->items() : QList<QGraphicsItem*>();
        std::sort(sheets.begin(), sheets.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
            return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
        });
        std::vector<QImage> out;
        for (int p = fTitlePage ? 2 : 1; view && p <= pages->pageCount() && p <= sheets.size(); ++p) {
            pages->setCurrentPage(p);
            view->centerOn(sheets[p - 1]);
            // On a busy machine the view takes its zoom and place a few
            // events later: the page is grabbed once its whole sheet shows.
            const size_t index = size_t(p - (fTitlePage ? 2 : 1));
            const QRgb sheetColour = index < papers.size() ? papers[index] : qRgb(255, 255, 255);
            QImage shown;
            QRect paper;
            WaitFor([&] {
                shown = view->viewport()->grab().toImage();
                paper = WhiteSheet(shown, 780, 600, sheetColour);
                return !paper.isEmpty();
            }, 5000);
            // A sheet not found is kept to be looked at.
            if (paper.isEmpty())
                shown.save(QString::fromStdString((ScreenshotFolder() / ("preview-without-sheet-" + std::to_string(p) + ".png")).string()));
            out.push_back(paper.isEmpty() ? QImage() : shown.copy(paper));
        }
        dialog->close();
        QCoreApplication::processEvents();
        return out;
    }

    // Each page of `shown` against the same page of the paper, as far down
    // as it was shown; `rows` leaves out that many rows at a page's top and
    // bottom (the line between pages in normal view), `zoom` is the percent
    // both are drawn at.
    void ExpectPagesAlike(const std::string& label, const std::vector<QImage>& shown, const std::vector<QImage>& paper,
                          const std::vector<int>& shownRows = {}, int rows = 0, int zoom = 100) {
        ASSERT_FALSE(paper.empty()) << label << ": nothing printed";
        ASSERT_EQ(shown.size(), paper.size()) << label << ": the screen has another number of pages";
        const int width = kComparedWidthPoints * zoom / 100;
        for (size_t i = 0; i < paper.size(); ++i) {
            const std::string name = label + "-page-" + std::to_string(i + 1) + ".png";
            DifferenceImage(shown[i], paper[i]).save(QString::fromStdString((ScreenshotFolder() / name).string()));
            const int bottom = std::min(paper[i].height() - rows, i < shownRows.size() ? shownRows[i] : shown[i].height());
            ASSERT_GE(bottom, paper[i].height() / 2) << label << " page " << i + 1 << " was not shown";
            const QRect compared(0, rows, width, bottom - rows);
            EXPECT_EQ(Describe(InkDifferences(InkOf(shown[i].copy(compared)), InkOf(paper[i].copy(compared)))), "")
                << label << " page " << i + 1 << ", see " << name;
        }
    }

    // Every letter of the text layer has its ink on `pages` (drawn at
    // `pixelsPerPoint`), as far down as `rows` says each was shown.
    void ExpectEveryLetterInked(const std::string& label, const std::vector<PdfWord>& words,
                                const std::vector<QImage>& pages, double pixelsPerPoint,
                                const std::vector<int>& rows = {}) {
        ASSERT_FALSE(words.empty()) << label << ": the PDF has no text layer";
        ASSERT_FALSE(pages.empty()) << label << ": no pages";
        for (size_t i = 0; i < pages.size(); ++i) {
            const std::string name = label + "-page-" + std::to_string(i + 1) + ".png";
            pages[i].save(QString::fromStdString((ScreenshotFolder() / name).string()));
        }
        EXPECT_EQ(Describe(LettersWithoutTheirInk(words, pages, pixelsPerPoint, rows)), "") << label;
    }

    // The pane in page view at 100% and the preview against the PDF.
    void ExpectScreenAndPreviewShowThePaper(QPChildFrame& window, const std::string& label) {
        Settle(window);
        // The screen first: printing makes the automatic marks current,
        // and the screen must show them without that.
        const Shown screen = ScreenPages(window);
        const std::vector<QImage> paper = PrintedPages(label, 72);
        const std::vector<PdfWord> words = PrintedWords();
        ExpectPagesAlike(label, screen.pages, paper, screen.rows);
        const std::vector<QImage> preview = PreviewPages(window);
        ExpectPagesAlike(label + "-preview", preview, paper);
        // Every letter the text layer holds has its ink on each of them.
        ExpectEveryLetterInked(label + "-letters-paper", words, paper, 1.0);
        ExpectEveryLetterInked(label + "-letters-screen", words, screen.pages, 1.0, screen.rows);
        ExpectEveryLetterInked(label + "-letters-preview", words, preview, 1.0);
    }

    // xdotool runs into the program's window, the event loop turning; then
    // the loop turns until `done`.
    void Send(QPChildFrame& window, const QStringList& runs, const std::function<bool()>& done = [] { return true; }) {
        ASSERT_TRUE(SendWhile(window, runs, done)) << runs.join(QLatin1Char(' ')).toStdString();
    }

    bool fTitlePage = false;
    std::filesystem::path fPrinted;
    QMCommonDialogFactory* fProgramCommon = nullptr;
    TempDir folder;
};

// Types the file's path into the save dialog once it holds the keyboard
// (a slow start would otherwise send the keys to the script), and answers
// the real question a save may ask after it (the backup folder) with its
// keys: "Turn Backups Off". A dialog the keys do not close within 20
// seconds is closed here, and the test fails, rather than waiting for ever.
class DialogAnswerer {
public:
    explicit DialogAnswerer(const std::filesystem::path& saveAs) : fSaveAs(QString::fromStdString(saveAs.string())) {
        QObject::connect(&fPoll, &QTimer::timeout, &fPoll, [this] { Poll(); });
        fPoll.start(100);
    }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (modal != fSeen) {
            fSeen = modal;
            fKeysSent = false;
            fSince.start();
            return;
        }
        // Keys go to a dialog once it holds the keyboard.
        if (!fKeysSent && modal->isActiveWindow()) {
            if (qobject_cast<QMessageBox*>(modal)) {
                fKeysSent = true;
                Xdotool({QStringLiteral("key"), QStringLiteral("alt+t")});
            } else if (qobject_cast<QFileDialog*>(modal)) {
                fKeysSent = true;
                Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), fSaveAs});
                Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            }
        }
        if (fSince.elapsed() < 20000) return;
        ADD_FAILURE() << "a dialog stayed open: " << modal->windowTitle().toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        fSeen = nullptr;
    }

    const QString fSaveAs;
    QTimer fPoll;
    QWidget* fSeen = nullptr;
    bool fKeysSent = false;
    QElapsedTimer fSince;
};

std::string TextOf(QPChildFrame& window) {
    QMTxText& text = *window.GetDocument().GetScriptDocument().GetText();
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// Each script as it opens. The industry page adds a bold word inside an
// action line, a dual-dialogue block after a page's first scene and a
// Scene Heading at the top of its last page.
class QPWindowShowsWhatPrintsAsOpenedTest : public QPWindowShowsWhatPrintsTest,
                                            public ::testing::WithParamInterface<const char*> {};

TEST_P(QPWindowShowsWhatPrintsAsOpenedTest, AScriptAsOpened) {
    QPChildFrame* window = OpenFixture(GetParam());
    ASSERT_NE(window, nullptr);
    ExpectScreenAndPreviewShowThePaper(*window, "open-" + std::filesystem::path(GetParam()).stem().string());
}

INSTANTIATE_TEST_SUITE_P(Scripts, QPWindowShowsWhatPrintsAsOpenedTest,
                         ::testing::Values("xml/diner-pages.qmx", "xml/industry-page.qmx"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(QPWindowShowsWhatPrintsTest, ScrolledPartWayDownThePagesWithTheScrollBar) {
    QPChildFrame* window = OpenFixture();
    ASSERT_NE(window, nullptr);
    Settle(*window);
    // Down and up again to places where the window's top and bottom stand
    // inside pages and the gap between two pages lies across the middle.
    const Shown scrolled = ScreenPages(*window, {200, 471, 300, 1000, 650});
    ExpectPagesAlike("scrolled", scrolled.pages, PrintedPages("scrolled", 72), scrolled.rows);
}

TEST_F(QPWindowShowsWhatPrintsTest, AfterTypingThatMovesThePageBreaks) {
    QPChildFrame* window = OpenFixture();
    ASSERT_NE(window, nullptr);
    // Into the first action, a line longer: every page break after it
    // moves, the speech split across the first page end too.
    const std::string typed = " The jukebox hums a tune nobody asked for, and the coffee maker sighs.";
    Send(*window, {QStringLiteral("key ctrl+Home Down End"),
                   QStringLiteral("type --delay 5 '%1'").arg(QString::fromStdString(typed))},
         [&] { return TextOf(*window).find("coffee maker sighs.") != std::string::npos; });
    ExpectScreenAndPreviewShowThePaper(*window, "typed");
}

TEST_F(QPWindowShowsWhatPrintsTest, AfterSavingThroughTheDialogs) {
    QPChildFrame* window = OpenFixture();
    ASSERT_NE(window, nullptr);
    Send(*window, {QStringLiteral("key ctrl+End")});
    // The program's own dialogs: the save dialog and the question about
    // the backup folder stand over the window.
    GiveBackDialogs();
    const std::filesystem::path saved = folder.Path() / "Saved Diner.qmx";
    const DialogAnswerer answerer(saved);
    Send(*window,
         {QStringLiteral("key alt+f"), QStringLiteral("key a")},
         [&] { return std::filesystem::exists(saved) && QApplication::activeModalWidget() == nullptr; });
    ExpectScreenAndPreviewShowThePaper(*window, "saved");
}

TEST_F(QPWindowShowsWhatPrintsTest, AtSeventyFiveAndAHundredAndFiftyPercentAndAfterZoomingBack) {
    QPChildFrame* window = OpenFixture();
    ASSERT_NE(window, nullptr);
    QMTxText& text = *window->GetTextWindow().GetText();
    Send(*window, {QStringLiteral("key alt+v"), QStringLiteral("key z"), QStringLiteral("key 7")},
         [&] { return text.GetZoom() == 75; });
    Settle(*window);
    // At 75% a page is the PDF's page at 54 dots an inch.
    const Shown small = ScreenPages(*window);
    ExpectPagesAlike("zoom75", small.pages, PrintedPages("zoom75", 54), small.rows, 0, 75);
    Send(*window, {QStringLiteral("key alt+v"), QStringLiteral("key z"), QStringLiteral("key 5"), QStringLiteral("key Return")},
         [&] { return text.GetZoom() == 150; });
    Settle(*window);
    // At 150% a page is the PDF's page at 108 dots an inch, taller than
    // the pane.
    const Shown large = ScreenPages(*window);
    ExpectPagesAlike("zoom150", large.pages, PrintedPages("zoom150", 108), large.rows, 0, 150);
    Send(*window, {QStringLiteral("key alt+v"), QStringLiteral("key z"), QStringLiteral("key 1")},
         [&] { return text.GetZoom() == 100; });
    ExpectScreenAndPreviewShowThePaper(*window, "zoomed-back");
}

TEST_F(QPWindowShowsWhatPrintsTest, InNormalViewAndAfterSwitchingBack) {
    QPChildFrame* window = OpenFixture();
    ASSERT_NE(window, nullptr);
    QPSPDisplay& pane = *window->GetPanes().ScriptDisplay();
    Send(*window, {QStringLiteral("key alt+v"), QStringLiteral("key o")}, [&] { return pane.GetPaneMode() == 2; });
    Settle(*window);
    // Pages without their edges: the line between pages left out.
    const Shown normal = ScreenPages(*window);
    ExpectPagesAlike("normal", normal.pages, PrintedPages("normal", 72), normal.rows, 3);
    Send(*window, {QStringLiteral("key alt+v"), QStringLiteral("key p")}, [&] { return pane.GetPaneMode() == 0; });
    ExpectScreenAndPreviewShowThePaper(*window, "page-view-again");
}

TEST_F(QPWindowShowsWhatPrintsTest, ANewScriptTypedPastItsFirstPageAndSavedTheFirstTime) {
    QPChildFrame* window = Ready(Frame().GetDocumentWindows().NewScript());
    ASSERT_NE(window, nullptr);
    QStringList keys{QStringLiteral("type --delay 2 'int. house - day'"), QStringLiteral("key Return")};
    for (int line = 1; line <= 26; ++line)
        keys << QStringLiteral("type --delay 1 'Line %1 of the action goes on and on until it wraps around the page.'").arg(line)
             << QStringLiteral("key Return");
    Send(*window, keys, [&] { return TextOf(*window).find("Line 26 of") != std::string::npos; });
    ASSERT_GE(window->GetTextWindow().GetText()->GetPageCount(QMLayout::kUpdate), 2);
    GiveBackDialogs();
    const std::filesystem::path saved = folder.Path() / "House.qmx";
    const DialogAnswerer answerer(saved);
    Send(*window,
         {QStringLiteral("key ctrl+s")},
         [&] { return std::filesystem::exists(saved) && QApplication::activeModalWidget() == nullptr; });
    ExpectScreenAndPreviewShowThePaper(*window, "new-saved");
}

// Print Preview opened with the pane on the last page shows that page, and
// its page box names it: the sheet the preview shows, as the writer sees it
// (fitted into the window), is nearer the PDF's page of the box's number
// than any other page of the PDF.
TEST_F(QPWindowShowsWhatPrintsTest, APreviewOpenedOnTheLastPageNamesThePageItShows) {
    QPChildFrame* window = OpenFixture();
    ASSERT_NE(window, nullptr);
    Settle(*window);
    const std::vector<QImage> paper = PrintedPages("preview-opened-far-down", 72);
    ASSERT_GE(paper.size(), 3u);
    const int titlePages = fTitlePage ? 1 : 0;
    QMTxText& text = *window->GetTextWindow().GetText();
    const int32_t last = text.GetPageCount(QMLayout::kUpdate) - 1;
    ASSERT_EQ(last + 1, int32_t(paper.size()));
    int32_t offset = 0;
    while (text.GetPageIndexAt(QMTextPosition(offset), QMLayout::kUpdate) < last) ++offset;
    const QMRect line = text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(offset));
    text.SetScrollPosition(QMPoint(0, line.y));
    window->GetTextWindow().Redraw();
    QCoreApplication::processEvents();

    Frame().DoCommand(kPrintPreview);
    QPrintPreviewDialog* dialog = nullptr;
    QPrintPreviewWidget* pages = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        dialog = window->findChild<QPrintPreviewDialog*>(QStringLiteral("PrintPreview"));
        pages = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
        return pages && pages->pageCount() > 0 && dialog->isVisible();
    }));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The page box: the tool bar's line edit that is not the zoom box's.
    QLineEdit* box = nullptr;
    for (QToolBar* bar : dialog->findChildren<QToolBar*>())
        for (auto* edit : bar->findChildren<QLineEdit*>())
            if (qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr) box = edit;
    ASSERT_NE(box, nullptr);
    const int named = box->text().toInt();
    EXPECT_EQ(named, last + 1 + titlePages) << "the page box after opening on the last page";

    auto* view = pages->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    const QImage shown = view->viewport()->grab().toImage();
    shown.save(QString::fromStdString((ScreenshotFolder() / "preview-opened-far-down.png").string()));
    const QRect sheet = WhiteSheet(shown, shown.height() / 2, shown.width() / 4);
    ASSERT_FALSE(sheet.isEmpty()) << "no sheet shown";
    // Both at a quarter of a point a pixel, in grey: the page nearest the
    // shown sheet is the one shown.
    const QSize small(153, 198);
    const auto grey = [&](const QImage& image) {
        return image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_Grayscale8);
    };
    const QImage onScreen = grey(shown.copy(sheet));
    const auto distance = [&](const QImage& page) {
        const QImage other = grey(page);
        long long sum = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x)
                sum += std::abs(int(onScreen.constScanLine(y)[x]) - int(other.constScanLine(y)[x]));
        return sum;
    };
    size_t nearest = 0;
    for (size_t i = 1; i < paper.size(); ++i)
        if (distance(paper[i]) < distance(paper[nearest])) nearest = i;
    EXPECT_EQ(int(nearest) + 1 + titlePages, named) << "the sheet shown is another page than the box names";
    EXPECT_EQ(int(nearest), last) << "the preview does not show the page at the window's top";
    dialog->close();
    QCoreApplication::processEvents();
}

}  // namespace

namespace {

// Words whose styles change inside a line (bold, bold and underlined,
// italic, nested in one another) keep every letter's ink, in the window at
// 100% and 200% and on the printed page at 72 and 144 dots an inch, where
// the text layer says each letter is; and the window shows the paper.
TEST_F(QPWindowShowsWhatPrintsTest, MixedStylesInOneLineKeepEveryLetter) {
    QPChildFrame* window = OpenFixture("xml/mixed-styles.qmx");
    ASSERT_NE(window, nullptr);
    Settle(*window);
    const Shown screen = ScreenPages(*window);
    const std::vector<QImage> paper = PrintedPages("mixed-styles", 72);
    const std::vector<PdfWord> words = PrintedWords();
    int longs = 0;
    for (const PdfWord& word : words) longs += word.text.rfind("long", 0) == 0 || word.text.rfind("LONG", 0) == 0;
    ASSERT_GE(longs, 20) << "the text layer holds the words";
    ExpectPagesAlike("mixed-styles", screen.pages, paper, screen.rows);
    ExpectEveryLetterInked("mixed-styles-paper", words, paper, 1.0);
    ExpectEveryLetterInked("mixed-styles-paper-144", words, PrintedPages("mixed-styles-144", 144), 2.0);
    ExpectEveryLetterInked("mixed-styles-screen", words, screen.pages, 1.0, screen.rows);

    QMTxText& text = *window->GetTextWindow().GetText();
    // "1&25%" comes before "&200%": the second 2 picks it.
    Send(*window, {QStringLiteral("key alt+v"), QStringLiteral("key z"), QStringLiteral("key 2 2 Return")},
         [&] { return text.GetZoom() == 200; });
    Settle(*window);
    const Shown large = ScreenPages(*window);
    ExpectEveryLetterInked("mixed-styles-screen-200", words, large.pages, 2.0, large.rows);
}

}  // namespace

namespace {

// The top of the line that holds `word` (its n-th occurrence, from 0) on
// the printed pages, in points.
double LineTopOf(const std::vector<PdfWord>& words, const std::string& word, int occurrence = 0) {
    for (const PdfWord& w : words)
        if (w.text == word && occurrence-- == 0) return w.yMin;
    return -1;
}

// A dual-dialogue block read from a file whose paragraphs carry no space
// before has a blank line above it on paper, as every cue of that file
// and as a block made in the window (Format > Dual Dialogue) have; the
// window shows the paper.
TEST_F(QPWindowShowsWhatPrintsTest, ADualDialogueBlockFromAFileHasTheBlankLineAboveItThatOneMadeInTheWindowHas) {
    QPChildFrame* window = OpenFixture("xml/dual-dialogue-no-spacing.qmx");
    ASSERT_NE(window, nullptr);
    QMTxText& text = *window->GetTextWindow().GetText();
    const std::string script = TextOf(*window);
    const size_t cue = script.find("ROSA\rThen when?");
    ASSERT_NE(cue, std::string::npos);
    // The second pair of speeches made into a block through the menu.
    text.SelectRange(QMRangeSpec(int32_t(cue), int32_t(cue)), QMRedraw::kYes);
    Send(*window, {QStringLiteral("key alt+m"), QStringLiteral("key d")},
         [&] { return TextOf(*window).find("ROSA\rThen when?") == std::string::npos; });
    // The new block stands selected; the writer goes on below.
    Send(*window, {QStringLiteral("key ctrl+End")});
    Settle(*window);
    const Shown screen = ScreenPages(*window);
    const std::vector<QImage> paper = PrintedPages("dual-dialogue-spacing", 72);
    const std::vector<PdfWord> words = PrintedWords();
    // Line tops 12 points apart: one blank line is 24 points from the line above.
    EXPECT_DOUBLE_EQ(LineTopOf(words, "ROSA", 0) - LineTopOf(words, "Gulls"), 24) << "the block read from the file";
    EXPECT_DOUBLE_EQ(LineTopOf(words, "ROSA", 1) - LineTopOf(words, "They"), 24) << "the block made in the window";
    EXPECT_DOUBLE_EQ(LineTopOf(words, "They") - LineTopOf(words, "Not"), 24) << "the action after the first block";
    ExpectPagesAlike("dual-dialogue-spacing", screen.pages, paper, screen.rows);
    ExpectEveryLetterInked("dual-dialogue-spacing-screen", words, screen.pages, 1.0, screen.rows);
}

}  // namespace

namespace {

constexpr QRgb kPink = qRgb(253, 204, 212);
constexpr QRgb kBlue = qRgb(198, 237, 254);

// The colour most of a page's paper shows (its ink left out): the colour of
// the most pixels in its margins, outside the text.
QRgb PaperOf(const QImage& page) {
    std::map<QRgb, int> counts;
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 2; y < rgb.height() - 2; y += 3)
        for (int x = 2; x < 60 * rgb.width() / 612; ++x) ++counts[rgb.pixel(x, y) & 0xFFFFFF];
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
               ->first | 0xFF000000;
}

std::string ColorName(QRgb rgb) { return QColor(rgb).name().toStdString(); }

// With "Show revision page colors" chosen in Production > Revisions, each
// revised page takes the paper colour of its latest set in the window, in
// Print Preview and in the PDF File > Print writes, and the pages without
// revisions stay white: the second page holds a line of the pink pass, the
// third one of the blue pass. The window shows the paper's lines.
TEST_F(QPWindowShowsWhatPrintsTest, RevisedPagesShowTheirPaperColourInTheWindowThePreviewAndThePrintedPdf) {
    QPChildFrame* window = OpenFixture("xml/revised-pages.qmx");
    ASSERT_NE(window, nullptr);
    QMRevisionMgr& revisions = window->GetDocument().GetScriptDocument().GetSPText().GetTextData().GetRevisionMgr();
    ASSERT_FALSE(revisions.GetShowPageColor());
    DeferredKeys colours([] { return ShownModal<QPRevisionsOptionsPage>(); },
                         {QStringLiteral("key --delay 150 alt+p"), QStringLiteral("key Return")});
    Send(*window, {QStringLiteral("key alt+p"), QStringLiteral("key v")}, [&] {
        return colours.Finished() && QApplication::activeModalWidget() == nullptr && revisions.GetShowPageColor();
    });
    Settle(*window);
    const std::vector<QRgb> papers{qRgb(255, 255, 255), kPink, kBlue, qRgb(255, 255, 255)};
    const Shown screen = ScreenPages(*window);
    const std::vector<QImage> paper = PrintedPages("revised-pages", 72);
    const std::vector<QImage> preview = PreviewPages(*window, papers);
    ASSERT_EQ(paper.size(), papers.size());
    ASSERT_EQ(screen.pages.size(), papers.size());
    ASSERT_EQ(preview.size(), papers.size());
    for (size_t i = 0; i < papers.size(); ++i) {
        EXPECT_EQ(ColorName(PaperOf(screen.pages[i])), ColorName(papers[i])) << "the window's page " << i + 1;
        EXPECT_EQ(ColorName(PaperOf(paper[i])), ColorName(papers[i])) << "the printed page " << i + 1;
        ASSERT_FALSE(preview[i].isNull()) << "the preview's page " << i + 1 << " in its colour";
    }
    ExpectPagesAlike("revised-pages", screen.pages, paper, screen.rows);
    ExpectPagesAlike("revised-pages-preview", preview, paper);
}

// The Revisions dialog shows the revision mark's place whole: 7.750" as
// the script keeps it, every character of it in view in its field.
TEST_F(QPWindowShowsWhatPrintsTest, TheRevisionsDialogShowsTheWholeMarkLocation) {
    QPChildFrame* window = OpenFixture("xml/revised-pages.qmx");
    ASSERT_NE(window, nullptr);
    std::string shown;
    int room = 0, needed = 0;
    DeferredKeys close(
        [&] {
            QPRevisionsOptionsPage* page = ShownModal<QPRevisionsOptionsPage>();
            if (page == nullptr) return false;
            QLineEdit* field = page->MarkLocation().findChild<QLineEdit*>();
            if (field == nullptr) return false;
            shown = field->text().toStdString();
            room = field->contentsRect().width() - 2 * field->textMargins().left() - 4;
            needed = field->fontMetrics().horizontalAdvance(field->text());
            page->grab().save(QString::fromStdString((ScreenshotFolder() / "revisions-dialog.png").string()));
            return true;
        },
        {QStringLiteral("key Escape")});
    Send(*window, {QStringLiteral("key alt+p"), QStringLiteral("key v")},
         [&] { return close.Finished() && QApplication::activeModalWidget() == nullptr; });
    EXPECT_EQ(shown, "7.750\"");
    EXPECT_GE(room, needed) << "the field is too narrow for its text";
}

}  // namespace
