// Index cards and the outline in the real program on a (virtual) X
// server, driven by xdotool: View > Index Cards beside the script, a click
// on a card selects its scene in the script, a summary typed on a card,
// a card dragged before another moves its whole scene (one undo step),
// New Scene from the cards and its heading typed in place,
// cards copied into another script window, a new heading typed in the
// script becoming a card, the outline and its fields, and the cards printed
// (and previewed) three to a page after the Print Cards dialog. Screenshots go to
// build/screenshots/index-cards-*.png.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include "PdfPrintDialogs.h"
#include "QMCommandIDs.h"
#include "QMCommonDialogFactory.h"
#include "QMNonSpeakingCast.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMSplitLayout.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPClipboard.h"
#include "QPConvert.h"
#include "QMClipboardFormats.h"
#include "QPDynamicTable.h"
#include "QPNavigatorWindow.h"
#include "QMNavigatorWindow.h"
#include "QPPrintCardsDlg.h"
#include "QPScenePaneView.h"
#include "QPSceneSummaryEdit.h"
#include "QPScenePane.h"
#include "ScreenPages.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
using namespace QMCommandIDs;

class QPIndexCardWindowTest : public ProgramWithAlertsTest {
protected:
    void TearDown() override {
        if (programCommon) QMCommonDialogFactory::SetInstance(programCommon);
        ProgramWithAlertsTest::TearDown();
    }
    // The sample script (five scenes) beside its index cards, the cards
    // active.
    QPChildFrame* OpenWithCards() {
        const auto path = folder.Path() / "sample.qmx";
        std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", path);
        QPChildFrame* window = Windows().Open(path.string());
        if (!window) return nullptr;
        EXPECT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitVertically));
        EXPECT_TRUE(Frame().DoCommand(QMCommandIDs::kCardsWithSummaries));
        EXPECT_TRUE(WaitFor([&] {
            QPScenePane* cards = Cards(*window);
            return cards && cards->isVisible() && cards->width() > 200 && cards->Pane().ItemCount() == Script(*window).GetSceneCount() && cards->Pane().ItemCount() >= 5;
        })) << (Cards(*window) ? Cards(*window)->Pane().ItemCount() : -1) << " "
            << (Cards(*window) ? Cards(*window)->width() : -1);
        return window;
    }
    static QPScenePane* Cards(QPChildFrame& window) {
        auto* pane = dynamic_cast<QPScenePaneView*>(window.GetPanes().ActivePane());
        return pane ? &pane->Scenes() : nullptr;
    }
    static QMScript& Script(QPChildFrame& window) { return window.GetDocument().GetScriptDocument().GetScript(); }
    static std::string Headings(QPChildFrame& window) {
        QMScript& script = Script(window);
        script.RebuildSceneListIfStale();
        std::string all;
        for (int32_t i = 0; i < script.GetSceneCount(); ++i) all += script.GetScene(i).GetHeadingText() + ";";
        return all;
    }
    // A point of item i's rectangle (pane coordinates) on the screen.
    static QPoint OnScreen(QPScenePane& cards, const QMRect& rect, int dx, int dy) {
        const QPoint local(rect.x + dx, rect.y + dy - cards.verticalScrollBar()->value());
        return cards.viewport()->mapToGlobal(local);
    }
    static QString MoveTo(const QPoint& p) { return QStringLiteral("mousemove --sync %1 %2").arg(p.x()).arg(p.y()); }
    void Screenshot(QWidget& window, const char* name) {
        std::filesystem::create_directories(std::filesystem::path(QM_BUILD_DIR) / "screenshots");
        window.window()->grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/index-cards-%1.png").arg(QLatin1String(name)));
    }

    TempDir folder;
    QMCommonDialogFactory* programCommon = nullptr;
};

}  // namespace

TEST_F(QPIndexCardWindowTest, ACardSelectsItsSceneTakesASummaryAndMovesItsSceneByDragging) {
    QPChildFrame* window = OpenWithCards();
    ASSERT_NE(window, nullptr);
    QPScenePane& cards = *Cards(*window);
    EXPECT_NE(cards.IndexCardPane(), nullptr);
    EXPECT_EQ(cards.OutlinePane(), nullptr);
    QMScript& script = Script(*window);
    QMSPText& text = script.GetText();
    const std::string headings = Headings(*window);
    Screenshot(cards, "beside-script");

    // A click on the third card selects its scene in the script.
    const QMRect third = cards.Pane().GetItem(2).GetBodyRect();
    ASSERT_TRUE(SendWhile(cards, {MoveTo(OnScreen(cards, third, third.width / 2, third.height / 2)) + " click 1"}, [&] {
        return text.GetSelectionRange().GetStart() == script.GetScene(2).GetHeadingOffset();
    }));
    EXPECT_EQ(text.GetSelectionRange().GetEnd(), script.GetScene(2).GetRange().GetEnd());
    EXPECT_EQ(cards.Pane().GetSelectedItems(), std::vector<int32_t>{2});

    // A second click on its body opens the summary editor, a small window
    // on the program's text engine; the typed summary goes into the scene
    // when the editor is left.
    const std::string oldSummary = script.GetScene(2).GetSummary();
    window->GetDocument().GetScriptDocument().SetModified(false);  // as if just saved
    ASSERT_TRUE(SendWhile(cards, {QStringLiteral("sleep 0.6 click 1")},
                          [&] { return cards.Editor() && cards.Editor()->hasFocus(); }));
    ASSERT_TRUE(SendWhile(cards, {QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 30 'The deal falls through.'")},
                          [&] { return cards.Editor() && cards.Editor()->GetText() == "The deal falls through."; }));
    Screenshot(cards, "summary-editing");
    EXPECT_EQ(script.GetScene(2).GetSummary(), oldSummary);  // not before the edit ends
    EXPECT_TRUE(window->GetDocument().GetScriptDocument().IsModified());  // but the document counts as changed
    ASSERT_TRUE(SendWhile(cards, {QStringLiteral("key Escape")},
                          [&] { return script.GetScene(2).GetSummary() == "The deal falls through."; }));
    Screenshot(cards, "summary");
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(script.GetScene(2).GetSummary(), oldSummary);

    // Ctrl+Shift+I (New Scene) with the third card current: an empty
    // scene after its scene, the new fourth card selected. Return opens
    // its heading in the engine's text window; the typed heading goes into
    // the script. Two undo steps take both back.
    const std::string chars = text.GetText({0, text.GetTextLength()});
    ASSERT_TRUE(SendWhile(cards, {QStringLiteral("key ctrl+shift+i")},
                          [&] { return script.GetSceneCount() == 6 && cards.Pane().ItemCount() == 6; }));
    EXPECT_EQ(script.GetScene(3).GetHeadingText(), "");
    EXPECT_EQ(script.GetElementTypeAt(script.GetScene(3).GetHeadingOffset()), 3);
    EXPECT_EQ(cards.Pane().GetSelectedItems(), std::vector<int32_t>{3});
    ASSERT_TRUE(SendWhile(cards, {QStringLiteral("key Return")},
                          [&] { return cards.Editor() && cards.Editor()->hasFocus(); }));
    ASSERT_TRUE(SendWhile(cards, {QStringLiteral("type --delay 30 'int. stairs - day'"), QStringLiteral("key Return")},
                          [&] { return script.GetScene(3).GetHeadingText() == "INT. STAIRS - DAY"; }))
        << script.GetScene(3).GetHeadingText();
    EXPECT_EQ(cards.Editor(), nullptr);
    Screenshot(cards, "new-scene");
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kUndo));
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(text.GetText({0, text.GetTextLength()}), chars);
    ASSERT_TRUE(WaitFor([&] { return cards.Pane().ItemCount() == 5; }));

    // The fifth card dragged onto the left edge of the second moves its
    // scene, paragraphs and all, before the second scene.
    const std::string fifthText = text.GetText(script.GetScene(4).GetRange());
    const std::string fifth = script.GetScene(4).GetHeadingText();
    const QMRect from = cards.Pane().GetItem(4).GetBodyRect();
    const QMRect before = QMRect(cards.ItemRect(1).x(), cards.ItemRect(1).y(), 10, cards.ItemRect(1).height());
    const QPoint start = OnScreen(cards, from, from.width / 2, from.height / 2);
    const QPoint end = OnScreen(cards, before, 6, before.height / 2);
    // While the drag rests on the second card's left edge, arrows mark the
    // gap before it.
    bool arrowsShot = false;
    QTimer arrows;
    QObject::connect(&arrows, &QTimer::timeout, [&] {
        if (arrowsShot || cards.DropIndex() != 1) return;
        arrowsShot = true;
        Screenshot(cards, "drop-arrows");
    });
    arrows.start(20);
    ASSERT_TRUE(SendWhile(cards,
                          {MoveTo(start) + " click 1 sleep 0.6 mousedown 1 sleep 0.2",
                           MoveTo(start + QPoint(12, 0)) + " sleep 0.2", MoveTo((start + end) / 2) + " sleep 0.2",
                           MoveTo(end) + " sleep 0.3", MoveTo(end + QPoint(1, 1)) + " sleep 0.3 mouseup 1"},
                          [&] { return script.GetScene(1).GetHeadingText() == fifth; }))
        << Headings(*window);
    Screenshot(cards, "moved");
    // It ended the script; it now ends with a return before the next heading.
    EXPECT_EQ(text.GetText(script.GetScene(1).GetRange()), fifthText + "\r");
    EXPECT_EQ(script.GetSceneCount(), 5);
    EXPECT_EQ(cards.Pane().GetSelectedItems(), std::vector<int32_t>{1});
    arrows.stop();
    EXPECT_TRUE(arrowsShot);
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(Headings(*window), headings);

    // One card across: the cards reach below the pane. A card dragged to
    // the pane's bottom edge and held there scrolls the cards.
    ASSERT_TRUE(Frame().DoCommand(33012));
    ASSERT_TRUE(WaitFor([&] { return cards.verticalScrollBar()->maximum() > 0; }));
    cards.verticalScrollBar()->setValue(0);
    int scrolled = 0;
    QObject::connect(cards.verticalScrollBar(), &QScrollBar::valueChanged, &cards,
                     [&scrolled](int value) { scrolled = std::max(scrolled, value); });
    const QMRect top = cards.Pane().GetItem(0).GetBodyRect();
    const QPoint grip = OnScreen(cards, top, top.width / 2, top.height / 2);
    const QPoint edge = cards.viewport()->mapToGlobal(QPoint(cards.viewport()->width() / 2, cards.viewport()->height() - 8));
    ASSERT_TRUE(SendWhile(cards,
                          {MoveTo(grip) + " sleep 0.6 mousedown 1 sleep 0.2", MoveTo(grip + QPoint(12, 0)) + " sleep 0.2",
                           MoveTo(edge) + " sleep 0.2", MoveTo(edge + QPoint(1, 0)) + " sleep 1",
                           MoveTo(grip + QPoint(0, 4)) + " sleep 0.3 mouseup 1"},
                          [&] { return scrolled > 0; }));
    ASSERT_TRUE(Frame().DoCommand(33013));
    // Dropped back near where it came from: at most one step to undo.
    if (Headings(*window) != headings) {
        ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kUndo));
    }
    EXPECT_EQ(Headings(*window), headings);
}

TEST_F(QPIndexCardWindowTest, CardsCopiedIntoAnotherScriptWindowBringTheirScenes) {
    QPChildFrame* window = OpenWithCards();
    ASSERT_NE(window, nullptr);
    QPScenePane& cards = *Cards(*window);
    QMScript& script = Script(*window);
    const std::string first = script.GetScene(0).GetHeadingText();
    const std::string second = script.GetScene(1).GetHeadingText();
    const std::string secondText = script.GetText().GetText(script.GetScene(1).GetRange());

    // Insert > Non-Speaking Character on the second card: the name asked,
    // "NEW CHARACTER" offered, goes into that scene's cast.
    cards.setFocus();
    cards.Pane().SelectOnly(1);
    std::string offered;
    DeferredKeys named(
        [&] {
            auto* dialog = ShownModal<QInputDialog>();
            if (dialog) offered = QPFromQString(dialog->textValue());
            return dialog != nullptr;
        },
        {QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 30 'ferryman'"), QStringLiteral("key Return")});
    QTimer watchdog;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&watchdog, &QTimer::timeout, [&clock] {
        QInputDialog* dialog = ShownModal<QInputDialog>();
        if (dialog == nullptr || clock.elapsed() < 30000) return;
        ADD_FAILURE() << "the name was never given";
        dialog->reject();
    });
    watchdog.start(100);
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kInsertNonSpeakingCharacter));
    watchdog.stop();
    EXPECT_EQ(offered, "NEW CHARACTER");
    EXPECT_TRUE(IsInSceneCast(script.GetScene(1), "FERRYMAN"));
    EXPECT_FALSE(IsInSceneCast(script.GetScene(0), "FERRYMAN"));

    // Ctrl+C on two selected cards, Ctrl+V into the cards of a new script.
    cards.Pane().SelectItemRange(0, 1);
    ASSERT_TRUE(SendWhile(cards, {QStringLiteral("key ctrl+c")}, [] { return true; }));
    QPChildFrame* other = NewScriptInFocus();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kCardsWithSummaries));
    ASSERT_TRUE(WaitFor([&] { return Cards(*other) && Cards(*other)->isVisible() && Cards(*other)->hasFocus(); }));
    const std::string empty = Headings(*other);
    ASSERT_TRUE(SendWhile(*Cards(*other), {QStringLiteral("key ctrl+v")},
                          [&] { return Headings(*other) == first + ";" + second + ";"; }))
        << Headings(*other);
    QMSPText& pasted = Script(*other).GetText();
    EXPECT_NE(pasted.GetText({0, pasted.GetTextLength()}).find(secondText.substr(0, secondText.size() - 1)),
              std::string::npos);
    // The pasted scenes are the selection.
    EXPECT_EQ(Cards(*other)->Pane().GetSelectedItems(), (std::vector<int32_t>{0, 1}));
    Screenshot(*Cards(*other), "pasted");
    // One undo step takes both scenes out again.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(Headings(*other), empty);

    // Scenes on the clipboard that are cut short (another program's, or
    // a copy that went wrong) paste nothing, and the writer is told.
    const std::string chars = Script(*other).GetText().GetText({0, Script(*other).GetText().GetTextLength()});
    auto* damaged = new QMimeData;
    damaged->setData(QPClipboard::MimeName(QMClipboardFormats::Scenes()),
                     QByteArray("\x00\x00\x00\x40\x00\x00\x00\x03\x00\x00\x00\x01\x00\x00\x01\x00", 16));
    QGuiApplication::clipboard()->setMimeData(damaged);
    alerts->alerts.clear();
    ASSERT_TRUE(SendWhile(*Cards(*other), {QStringLiteral("key ctrl+v")}, [&] { return !alerts->alerts.empty(); }));
    EXPECT_NE(alerts->alerts.front().find("damaged"), std::string::npos) << alerts->alerts.front();
    EXPECT_EQ(Script(*other).GetText().GetText({0, Script(*other).GetText().GetTextLength()}), chars);
}

TEST_F(QPIndexCardWindowTest, TypingANewHeadingMakesACardTheOutlineShowsAndCardsPrint) {
    QPChildFrame* window = OpenWithCards();
    ASSERT_NE(window, nullptr);
    QPScenePane& cards = *Cards(*window);
    QPSPDisplay* display = window->GetPanes().ScriptDisplay();
    ASSERT_NE(display, nullptr);

    // Alt+F6 to the script beside the cards, a heading typed at its end.
    cards.setFocus();
    ASSERT_TRUE(SendWhile(cards, {QStringLiteral("key alt+F6"), QStringLiteral("key ctrl+End Return ctrl+1"),
                                  QStringLiteral("type --delay 30 'int. roof - night'")},
                          [&] { return cards.Pane().ItemCount() == 6; }));
    EXPECT_EQ(Script(*window).GetScene(5).GetHeadingText(), "INT. ROOF - NIGHT");
    EXPECT_TRUE(display->hasFocus());
    Screenshot(cards, "typed-heading");

    // File > Print asks the Print Cards dialog first: Escape prints nothing;
    // index card paper prints the cards three to a page: six cards on two
    // pages.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kCardsWithSummaries));  // the script pane shows cards too, active
    ASSERT_TRUE(WaitFor([&] { return Cards(*window) != nullptr; }));
    const auto pdf = folder.Path() / "Cards.pdf";
    programCommon = QMCommonDialogFactory::Instance();
    PdfDialogs pdfDialogs(pdf.string());
    QMCommonDialogFactory::SetInstance(&pdfDialogs);
    // `keys` once the dialog shows; then, with `chosen`, Return once the
    // dialog holds what the keys chose (a mnemonic clicks a little later).
    const auto printThrough = [&](int32_t command, const QStringList& keys, const char* shot,
                                  std::function<bool(QPPrintCardsDlg&)> chosen) {
        OnShownModal<QPPrintCardsDlg> seen([shot](QPPrintCardsDlg&) { SaveScreenshot(shot); });
        DeferredKeys typed([&] { return seen.Done(); }, keys);
        DeferredKeys confirmed(
            [&] {
                QPPrintCardsDlg* dialog = ShownModal<QPPrintCardsDlg>();
                return chosen && typed.Finished() && dialog && chosen(*dialog);
            },
            {QStringLiteral("key Return")});
        // A lost key must fail the test, not leave the dialog open for ever.
        QElapsedTimer clock;
        clock.start();
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [&clock] {
            QPPrintCardsDlg* dialog = ShownModal<QPPrintCardsDlg>();
            if (dialog == nullptr || clock.elapsed() < 30000) return;
            ADD_FAILURE() << "the Print Cards dialog was left open";
            dialog->reject();
        });
        watchdog.start(100);
        const bool done = Frame().DoCommand(command);
        watchdog.stop();
        EXPECT_TRUE(typed.Started());
        return done;
    };
    ASSERT_TRUE(printThrough(57607, {QStringLiteral("key Escape")}, "index-cards-print-dialog.png", nullptr));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    const bool printed = printThrough(57607, {QStringLiteral("key alt+i")}, "index-cards-print-paper.png",
                                      [](QPPrintCardsDlg& dialog) {
                                          return dialog.Choices().GetLayout() == int(QMCardLayout::kIndexCardPaper);
                                      });
    QMCommonDialogFactory::SetInstance(programCommon);
    programCommon = nullptr;
    ASSERT_TRUE(printed);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    ASSERT_TRUE(info.waitForFinished(20000));
    EXPECT_NE(QString::fromUtf8(info.readAllStandardOutput()).indexOf(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), -1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printedText = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printedText.contains(QStringLiteral("INT. ROOF - NIGHT"))) << printedText.toStdString();
    EXPECT_FALSE(printedText.contains(QStringLiteral("Add Scene")));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("1"), QString::fromStdString(pdf.string()),
                                                   QStringLiteral(QM_BUILD_DIR "/screenshots/index-cards-printed")});

    // File > Print Preview: the same dialog, then the same two pages.
    ASSERT_TRUE(printThrough(57609, {QStringLiteral("key alt+i")}, "index-cards-preview-dialog.png",
                             [](QPPrintCardsDlg& dialog) {
                                 return dialog.Choices().GetLayout() == int(QMCardLayout::kIndexCardPaper);
                             }));
    QPrintPreviewDialog* preview = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QPrintPreviewDialog*>(top); shown && shown->isVisible()) preview = shown;
        QPrintPreviewWidget* pages = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
        return pages && pages->pageCount() == 2;
    }));
    ASSERT_TRUE(WaitFor([&] { return preview->isActiveWindow(); }));
    preview->grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/index-cards-preview.png"));
    preview->close();

    // The outline: one row a scene.
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kSceneView));
    ASSERT_TRUE(WaitFor([&] { return Cards(*window) && Cards(*window)->PanelType() == 5 && Cards(*window)->isVisible(); }));
    QPScenePane& outline = *Cards(*window);
    EXPECT_NE(outline.OutlinePane(), nullptr);
    EXPECT_EQ(outline.Pane().ItemCount(), 6);
    EXPECT_EQ(outline.ItemRect(1).y(), outline.ItemRect(0).height());
    Screenshot(outline, "outline");
    // View > Hide Summary and Hide Action: every row loses those lines.
    const int32_t tall = outline.ItemRect(0).height();
    ASSERT_TRUE(Frame().DoCommand(33922));
    ASSERT_TRUE(Frame().DoCommand(33921));
    EXPECT_LT(outline.ItemRect(0).height(), tall);
    EXPECT_EQ(outline.ItemRect(5).y(), 5 * outline.ItemRect(0).height());
    Screenshot(outline, "outline-titles-only");
    // The script keeps the panel's fields: saved, its file says so.
    ASSERT_TRUE(Frame().DoCommand(57603));
    std::ifstream saved(folder.Path() / "sample.qmx");
    const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    const auto panel = bytes.find("<ScenePanel ");
    ASSERT_NE(panel, std::string::npos);
    const std::string element = bytes.substr(panel, bytes.find('>', panel) - panel);
    EXPECT_NE(element.find("ActionVisible=\"No\""), std::string::npos) << element;
    EXPECT_NE(element.find("SummaryVisible=\"No\""), std::string::npos) << element;
    EXPECT_NE(element.find("TitleVisible=\"Yes\""), std::string::npos) << element;

    // File > Print with the outline active prints its rows as shown: the
    // headings, no summaries' or actions' lines.
    const auto rows = folder.Path() / "Outline.pdf";
    programCommon = QMCommonDialogFactory::Instance();
    PdfDialogs outlineDialogs(rows.string());
    QMCommonDialogFactory::SetInstance(&outlineDialogs);
    const bool outlinePrinted = Frame().DoCommand(57607);
    QMCommonDialogFactory::SetInstance(programCommon);
    programCommon = nullptr;
    ASSERT_TRUE(outlinePrinted);
    ASSERT_TRUE(std::filesystem::exists(rows));
    QProcess rowText;
    rowText.start(QStringLiteral("pdftotext"), {QString::fromStdString(rows.string()), QStringLiteral("-")});
    ASSERT_TRUE(rowText.waitForFinished(20000));
    const QString printedRows = QString::fromUtf8(rowText.readAllStandardOutput());
    EXPECT_TRUE(printedRows.contains(QStringLiteral("INT. ROOF - NIGHT"))) << printedRows.toStdString();
    EXPECT_TRUE(printedRows.contains(QStringLiteral("EXT. CLIFF PATH - DUSK"))) << printedRows.toStdString();
    EXPECT_FALSE(printedRows.contains(QStringLiteral("Wind rattles"))) << printedRows.toStdString();
}

// Four cards across, the fourth card (the long speech) dropped after the
// last, then back to the page view: the moved scene is laid out
// and paginated like any edit, so the pages on screen are the pages
// File > Print writes, the cards' page numbers are the printed ones, and the
// navigator lists every scene on its printed page, after Undo too.
TEST_F(QPIndexCardWindowTest, ACardDroppedFourAcrossLeavesThePagesAsTheyPrint) {
    const auto path = folder.Path() / "diner.qmx";
    std::filesystem::copy_file(Fixture("xml/diner-pages.qmx"), path);
    QPChildFrame* window = Windows().Open(path.string());
    ASSERT_NE(window, nullptr);
    QMScript& script = Script(*window);
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kCardsWithSummaries));
    ASSERT_TRUE(WaitFor([&] {
        QPScenePane* cards = Cards(*window);
        return cards && cards->isVisible() && cards->width() > 400 && cards->Pane().ItemCount() == script.GetSceneCount();
    }));
    QPScenePane& cards = *Cards(*window);
    ASSERT_TRUE(Frame().DoCommand(33015));  // four cards across
    ASSERT_TRUE(WaitFor([&] { return cards.ItemRect(3).y() == cards.ItemRect(0).y() && cards.ItemRect(4).y() > 0; }));
    const std::string before = Headings(*window);
    std::vector<std::string> order;
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) order.push_back(script.GetScene(i).GetHeadingText());
    std::string after;
    for (size_t i = 0; i < order.size(); ++i)
        if (i != 3) after += order[i] + ";";
    after += order[3] + ";";
    Screenshot(cards, "four-across");

    // The navigator beside the cards, listing the scenes as they stand.
    ASSERT_TRUE(Frame().DoCommand(33908));  // Tools > Show Navigator
    auto* navigator = dynamic_cast<QPNavigatorWindow*>(QMNavigator::Instance().GetNavigatorWindow());
    ASSERT_NE(navigator, nullptr);
    const auto navigatorColumn = [&](const char* key) {
        std::vector<std::string> texts;
        QTableView* view = navigator->GetTable() ? navigator->GetTable()->GetListCtrl() : nullptr;
        if (!view) return texts;
        int column = -1;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String(key)) column = c;
        for (int row = 0; column >= 0 && row < view->model()->rowCount(); ++row)
            texts.push_back(view->model()->index(row, column).data().toString().toStdString());
        return texts;
    };
    ASSERT_TRUE(WaitFor([&] { return navigatorColumn("Location").size() == order.size(); }));
    const std::vector<std::string> locations = navigatorColumn("Location");
    std::vector<std::string> movedLocations = locations;
    std::rotate(movedLocations.begin() + 3, movedLocations.begin() + 4, movedLocations.end());
    // The palette floats clear of the drag's path (from the fourth card
    // down to the last, bottom left).
    QWidget* palette = navigator->GetPalette();
    ASSERT_NE(palette, nullptr);
    const QPoint corner = cards.mapToGlobal(QPoint(cards.width(), cards.height()));
    palette->move(corner.x() - 320, corner.y() - 200);
    QApplication::processEvents();
    cards.setFocus();

    // A real drag: the fourth card taken by its body, dropped on the right
    // half of the last.
    const QMRect from = cards.Pane().GetItem(3).GetBodyRect();
    const QRect last = cards.ItemRect(static_cast<int32_t>(order.size()) - 1);
    const QPoint start = OnScreen(cards, from, from.width / 2, from.height / 2);
    const QPoint end = cards.viewport()->mapToGlobal(
        QPoint(last.x() + last.width() * 3 / 4, last.y() + last.height() / 3 - cards.verticalScrollBar()->value()));
    ASSERT_TRUE(SendWhile(cards,
                          {MoveTo(start) + " sleep 0.3 mousedown 1 sleep 0.2",
                           MoveTo(start + QPoint(12, 0)) + " sleep 0.2", MoveTo((start + end) / 2) + " sleep 0.2",
                           MoveTo(end) + " sleep 0.3", MoveTo(end + QPoint(1, 1)) + " sleep 0.3 mouseup 1"},
                          [&] { return Headings(*window) == after; }))
        << Headings(*window);
    Screenshot(cards, "dropped-four-across");
    // Saved straight after the drop, before the navigator's next idle run
    // (as the recovery copy is, in the pause after a drop on a busy
    // machine): the navigator still comes to list the moved scene last.
    ASSERT_TRUE(Frame().DoCommand(57603));
    EXPECT_TRUE(WaitFor([&] { return navigatorColumn("Location") == movedLocations; }))
        << testing::PrintToString(navigatorColumn("Location"));
    // Back to the page view, the caret put at the top (the moved scene
    // stays selected, and a selection does not print).
    ASSERT_TRUE(Frame().DoCommand(kPageView));
    ASSERT_TRUE(WaitFor([&] { return ScriptPaneInFocus(*window); }));
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+Home")},
                          [&] { return script.GetText().GetSelectionRange() == QMGenericRange<int>(0, 0); }));
    SettlePages(*window);
    const std::vector<QImage> shown = ShownPages(*window);
    ASSERT_FALSE(shown.empty());
    shown.front().save(QStringLiteral(QM_BUILD_DIR "/screenshots/index-cards-dropped-page-1.png"));
    QMPrintOptions::SetRunFormatAssistant(false);
    const std::vector<QImage> paper = PrintedPages(Frame(), folder.Path() / "dropped.pdf", 72);
    EXPECT_EQ(PagesDiffer(shown, paper, std::filesystem::path(QM_BUILD_DIR) / "screenshots" / "card-drop", "dropped"),
              "");

    // The cards' page numbers and the navigator's Page column are the
    // pages the headings print on; after Undo too, without a key typed
    // into the navigator.
    const auto printedPages = [&](const char* name) {
        PrintedPages(Frame(), folder.Path() / name, 72);
        std::vector<std::string> headings;
        for (int32_t i = 0; i < script.GetSceneCount(); ++i) headings.push_back(script.GetScene(i).GetHeadingText());
        std::vector<std::string> pages;
        for (const int page : PrintedPageOfEach(PdfPageTexts(folder.Path() / name), headings))
            pages.push_back(std::to_string(page));
        return pages;
    };
    const auto cardPages = [&] {
        std::vector<std::string> pages;
        for (int32_t i = 0; i < script.GetSceneCount(); ++i) pages.push_back(script.GetScene(i).GetPage());
        return pages;
    };
    const std::vector<std::string> moved = printedPages("dropped.pdf");
    EXPECT_EQ(cardPages(), moved);
    EXPECT_TRUE(WaitFor([&] { return navigatorColumn("Page") == moved; }))
        << testing::PrintToString(navigatorColumn("Page"));
    EXPECT_EQ(navigatorColumn("Location"), movedLocations);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator->GetPalette()));
    SaveScreenshot("index-cards-dropped-navigator.png");

    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+z")}, [&] { return Headings(*window) == before; }));
    SettlePages(*window);
    const std::vector<std::string> shownAfterUndo = navigatorColumn("Page");
    EXPECT_TRUE(WaitFor([&] { return navigatorColumn("Location") == locations; }))
        << testing::PrintToString(navigatorColumn("Location"));
    SaveScreenshot("index-cards-undone-navigator.png");
    const std::vector<std::string> undone = printedPages("undone.pdf");
    ASSERT_NE(undone, moved);
    EXPECT_EQ(cardPages(), undone);
    EXPECT_EQ(shownAfterUndo, undone);
}
