// Production > Revisions in the started program: the two dialogs driven by
// real keys (a new set labelled, marked and coloured, made current,
// revision mode and page colours on), what the writer then types carries
// the set in the window, on paper and in the saved file; deleting sets
// keeps to the rules, and every OK is one undo step.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <vector>

#include "PageImages.h"
#include "PdfPrintDialogs.h"
#include "QMPrintOptions.h"
#include "QMRevisionsDialog.h"
#include "QMSPTextData.h"
#include "QMSPTextRevisedRuns.h"
#include "QMSaveAsDialog.h"
#include "QMTestSupport.h"
#include "QMUndoMgrImp.h"
#include "QPMeasurementCtrl.h"
#include "QPRevisionsDlg.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kSave = 57603;
constexpr int32_t kPrint = 57607;
constexpr int32_t kRevisions = 32862;
constexpr int32_t kSaveAsPDF = 33997;
const QColor kGoldenrod(250, 205, 57);

class QPRevisionsWindowTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (programSaveAs) QMSaveAsDialogFactory::SetInstance(programSaveAs);
        ProgramWithAlertsTest::TearDown();
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    QMRevisionMgr& Revisions() { return Script().GetSPText().GetTextData().GetRevisionMgr(); }
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(Script().GetUndoMgr()); }
    // The revision id of the first character of each run of the script.
    static std::vector<QMRevisedRun> Runs(QMSPDocument& script) {
        std::vector<QMRevisedRun> runs;
        const QMSPTextRevisedRuns walker(*script.GetText());
        int32_t at = 0;
        while (const std::optional<QMRevisedRun> run = walker.FindNextRevisedRun(at)) {
            runs.push_back(*run);
            at = run->end;
        }
        return runs;
    }
    // File > Save As PDF, the name typed into its dialog once it shows.
    bool SaveAsPdf(const std::filesystem::path& pdf) {
        const QString typed = QString::fromStdString(pdf.string());
        DeferredKeys naming(
            [] {
                QFileDialog* dialog = ShownModal<QFileDialog>();
                auto* field = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
                if (field == nullptr || dialog->objectName() != QStringLiteral("SaveAsPDFDialog") ||
                    dialog->focusWidget() != field)
                    return false;
                field->setCompleter(nullptr);  // its list would take the Return
                return true;
            },
            [typed] {
                return QStringList{QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 15 '%1'").arg(typed),
                                   QStringLiteral("key Return")};
            });
        // The command runs from the event loop, its dialog in a loop of
        // its own; a dialog the keys missed is cancelled after a while, so
        // the test fails instead of waiting for ever.
        QElapsedTimer clock;
        clock.start();
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (clock.elapsed() < 30000) return;
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
        });
        watchdog.start(250);
        QTimer::singleShot(0, [this] { Frame().DoCommand(kSaveAsPDF); });
        return WaitFor(
            [&] {
                return naming.Finished() && QApplication::activeModalWidget() == nullptr &&
                       std::filesystem::exists(pdf);
            },
            35000);
    }
    // How far a colour is from another, summed over red, green and blue.
    static int Distance(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
    static int PixelsOf(const QImage& image, const QColor& color) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color;
        return count;
    }

    QPChildFrame* window = nullptr;
    QMSaveAsDialogFactory* programSaveAs = nullptr;
    TempDir folder;
};

}  // namespace

TEST_F(QPRevisionsWindowTest, ANewSetMadeCurrentCarriesWhatIsTypedToTheWindowThePaperAndTheFile) {
    ASSERT_EQ(Revisions().GetRevisionSets().size(), 4u);
    const size_t steps = Undo().GetUndoCount();

    // Revisions > Revision sets...: a new set, labelled, marked "#" on
    // goldenrod paper; back in Revisions: revision mode and page colours
    // on, Next until the new set is the active one.
    DeferredKeys toSets([] { return ShownModal<QPRevisionsOptionsPage>(); }, {QStringLiteral("key alt+r")});
    DeferredKeys editSet([] { return ShownModal<QPRevisionsRevisionsPage>(); },
                         {QStringLiteral("key --delay 100 alt+n alt+a"), QStringLiteral("type --delay 60 'Goldenrod Pass'"),
                          QStringLiteral("key --delay 100 alt+m ctrl+a numbersign"),
                          QStringLiteral("key --delay 100 alt+p Down Down Down Down Down Return")});
    DeferredKeys options(
        [&]() -> QWidget* {
            QPRevisionsOptionsPage* page = ShownModal<QPRevisionsOptionsPage>();
            return editSet.Finished() && page && page->GetModel().GetSetCount() == 5 ? page : nullptr;
        },
        {QStringLiteral("key --delay 150 alt+v alt+p")});
    // Next four times, then Return: each key once the one before has moved
    // the active set on (a button's access key is ignored while the click
    // the key before gave it is still showing, as a loaded machine may make
    // it).
    std::vector<std::unique_ptr<DeferredKeys>> nexts;
    for (int32_t active = 0; active <= 4; ++active)
        nexts.push_back(std::make_unique<DeferredKeys>(
            [&options, active] {
                QPRevisionsOptionsPage* page = ShownModal<QPRevisionsOptionsPage>();
                return options.Finished() && page && page->GetModel().GetActiveSetIndex() == active;
            },
            QStringList{active < 4 ? QStringLiteral("key alt+x") : QStringLiteral("key Return")}));
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key alt+p"), QStringLiteral("key v")}, [&] {
        return nexts.back()->Finished() && QApplication::activeModalWidget() == nullptr;
    }));

    const std::vector<QMRevisionObject>& sets = Revisions().GetRevisionSets();
    ASSERT_EQ(sets.size(), 5u);
    const QMRevisionObject& added = sets.back();
    EXPECT_EQ(added.GetName(), "Goldenrod Pass");
    EXPECT_EQ(added.GetMark(), "#");
    EXPECT_EQ(added.GetPageColor(), QMRevisionsDialog::PageColorForIndex(5));
    EXPECT_EQ(added.GetID(), 5);
    EXPECT_EQ(Revisions().GetActiveSetIndex(), 4);
    EXPECT_TRUE(Revisions().GetRevisionMode());
    EXPECT_TRUE(Revisions().GetShowPageColor());
    EXPECT_EQ(std::count(alerts->alerts.begin(), alerts->alerts.end(),
                         std::string(QMRevisionsDialogTexts::kMoveToNextSet)),
              4);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoText(), "Undo Revisions");
    EXPECT_TRUE(Script().IsModified());

    // What the writer types now is revised in the new set.
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("type --delay 20 'INT. BARN - DAY'")},
                          [&] { return ParagraphsOf(Script()).front() == "INT. BARN - DAY"; }));
    const std::vector<QMRevisedRun> runs = Runs(Script());
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().start, 0);
    EXPECT_EQ(runs.front().end, 15);
    EXPECT_EQ(runs.front().id, 5);

    // The page shows its goldenrod paper in the window, with the mark in
    // its margin; printed to a PDF file, the mark stands beside the revised
    // line on goldenrod paper too.
    QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
    const bool paper = WaitFor([&] { return PixelsOf(display.grab().toImage(), kGoldenrod) > 1000; });
    SaveScreenshot("revisions-goldenrod-pass.png");
    EXPECT_TRUE(paper);
    const std::filesystem::path pdf = folder.Path() / "Barn.pdf";
    {
        QMPrintOptions::SetRunFormatAssistant(false);  // no question before printing
        PdfDialogs printDialogs(pdf.string());
        QMCommonDialogFactory* programCommon = QMCommonDialogFactory::Instance();
        QMCommonDialogFactory::SetInstance(&printDialogs);
        const bool printed = Frame().DoCommand(kPrint);
        QMCommonDialogFactory::SetInstance(programCommon);
        EXPECT_TRUE(printed);
        EXPECT_TRUE(std::filesystem::exists(pdf));
    }
    const std::vector<QImage> pages = PdfPageImages(pdf, 50);
    ASSERT_FALSE(pages.empty()) << ::testing::PrintToString(alerts->alerts);
    const QImage& page = pages.back();
    page.save(QString::fromStdString((std::filesystem::path(QM_BUILD_DIR) / "screenshots" / "revisions-goldenrod-pass-pdf.png").string()));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("INT. BARN - DAY"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("#"))) << printed.toStdString();
    EXPECT_LE(Distance(page.pixelColor(5, page.height() - 5), kGoldenrod), 6)
        << page.pixelColor(5, page.height() - 5).name().toStdString();

    // File > Save As PDF fills the revised page with its goldenrod paper.
    const std::filesystem::path saved = folder.Path() / "Barn Saved.pdf";
    ASSERT_TRUE(SaveAsPdf(saved));
    const std::vector<QImage> coloured = PdfPageImages(saved, 50);
    ASSERT_FALSE(coloured.empty());
    coloured.back().save(QString::fromStdString(
        (std::filesystem::path(QM_BUILD_DIR) / "screenshots" / "revisions-goldenrod-pass-saved-pdf.png").string()));
    const QColor corner = coloured.back().pixelColor(5, coloured.back().height() - 5);
    EXPECT_LE(Distance(corner, kGoldenrod), 6) << corner.name().toStdString();

    // Saved and opened again, the sets and the revised text are as left.
    const std::filesystem::path file = folder.Path() / "Barn.qmx";
    FixedSaveAs saveAs(file.string());
    programSaveAs = QMSaveAsDialogFactory::Instance();
    QMSaveAsDialogFactory::SetInstance(&saveAs);
    ASSERT_TRUE(Frame().DoCommand(kSave));
    QMSaveAsDialogFactory::SetInstance(programSaveAs);
    programSaveAs = nullptr;
    window->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(QPQuillmateApp::Get()->OpenDocument(QMFileSpec::QMFileSpecFromPath(file.string())), nullptr);
    QPChildFrame* reopened = Windows().Active();
    ASSERT_NE(reopened, nullptr);
    QMSPDocument& again = reopened->GetDocument().GetScriptDocument();
    QMRevisionMgr& kept = again.GetSPText().GetTextData().GetRevisionMgr();
    ASSERT_EQ(kept.GetRevisionSets().size(), 5u);
    EXPECT_EQ(kept.GetRevisionSets().back().GetName(), "Goldenrod Pass");
    EXPECT_EQ(kept.GetRevisionSets().back().GetMark(), "#");
    EXPECT_EQ(kept.GetRevisionSets().back().GetPageColor(), QMRevisionsDialog::PageColorForIndex(5));
    EXPECT_EQ(kept.GetActiveSetIndex(), 4);
    EXPECT_TRUE(kept.GetRevisionMode());
    EXPECT_TRUE(kept.GetShowPageColor());
    const std::vector<QMRevisedRun> keptRuns = Runs(again);
    ASSERT_FALSE(keptRuns.empty());
    EXPECT_EQ(keptRuns.front().id, 5);
}

TEST_F(QPRevisionsWindowTest, TheActiveSetStaysAndASetInUseGoesWithItsMarksAsOneUndoStep) {
    TypeInto(*window, "INT. BARN - DAY");
    QMSPText& text = Script().GetSPText();
    text.MarkRangeWithRevision(2, QMRangeSpec(0, 4));  // "INT." in the second set
    const size_t steps = Undo().GetUndoCount();

    std::vector<std::string> shownAfterRefusal;
    bool setsClosed = false;
    OnShownModal<QPRevisionsOptionsPage> options([](QPRevisionsOptionsPage& page) { page.SetsButton().click(); });
    OnShownModal<QPRevisionsOptionsPage> ok([](QPRevisionsOptionsPage& page) { page.accept(); },
                                         [&] { return setsClosed; });
    OnShownModal<QPRevisionsRevisionsPage> sets([&](QPRevisionsRevisionsPage& page) {
        page.DeleteButton().click();  // the first set, the active one: refused
        for (int i = 0; i < page.List().count(); ++i) shownAfterRefusal.push_back(page.List().item(i)->text().toStdString());
        page.List().setCurrentRow(1);
        page.DeleteButton().click();  // in use: asked, and Delete answered
        page.accept();
        setsClosed = true;
    });
    ASSERT_TRUE(Frame().DoCommand(kRevisions));

    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[0], "The active revision cannot be deleted.");
    EXPECT_EQ(alerts->alerts[1], "Deleting a revision will remove all revisions of this type from the script.");
    EXPECT_EQ(shownAfterRefusal.size(), 4u);
    ASSERT_EQ(Revisions().GetRevisionSets().size(), 3u);
    EXPECT_EQ(Revisions().IndexOfID(2), -1);
    EXPECT_TRUE(Runs(Script()).empty());
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);

    Undo().Undo();
    EXPECT_EQ(Revisions().GetRevisionSets().size(), 4u);
    const std::vector<QMRevisedRun> back = Runs(Script());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.front().id, 2);
    EXPECT_EQ(back.front().end, 4);
}

TEST_F(QPRevisionsWindowTest, TwoSetsCannotShareALabel) {
    OnShownModal<QPRevisionsOptionsPage> options([](QPRevisionsOptionsPage& page) { page.SetsButton().click(); });
    bool stayedOpen = false;
    bool setsClosed = false;
    OnShownModal<QPRevisionsOptionsPage> cancel([](QPRevisionsOptionsPage& page) { page.reject(); },
                                             [&] { return setsClosed; });
    OnShownModal<QPRevisionsRevisionsPage> sets([&](QPRevisionsRevisionsPage& page) {
        page.List().setCurrentRow(1);
        page.Label().setText(page.List().item(0)->text());
        page.accept();
        stayedOpen = page.isVisible();
        page.reject();
        setsClosed = true;
    });
    const std::string first = Revisions().GetRevisionSets()[0].GetName();
    const std::string second = Revisions().GetRevisionSets()[1].GetName();
    ASSERT_TRUE(Frame().DoCommand(kRevisions));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0], "Two revision sets are labelled \"" + first + "\"; give each its own label.");
    EXPECT_EQ(Revisions().GetRevisionSets()[1].GetName(), second);
}

// In a script of several pages, Save As PDF fills only the pages that hold
// revised text with their set's paper colour, and only while page colours
// are shown; the other pages stay white.
TEST_F(QPRevisionsWindowTest, SavedAsPdfOnlyRevisedPagesTakeTheirSetsPaperColour) {
    window->parentWidget()->close();
    const std::filesystem::path script = folder.Path() / "Keeper.qmx";
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", script);
    window = Windows().Open(script.string());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->isVisible() && window->GetTextWindow().hasFocus(); }));
    Revisions().GetActiveSetIndex();  // a script without sets gets its first one
    std::vector<QMRevisionObject>& sets = Revisions().GetRevisionSets();
    ASSERT_FALSE(sets.empty());
    sets[0].SetPageColor(QMRevisionsDialog::PageColorForIndex(5));
    Script().GetSPText().MarkRangeWithRevision(sets[0].GetID(), QMRangeSpec(0, 4));  // on the first page

    const auto corners = [&](const char* name) {
        const std::filesystem::path pdf = folder.Path() / name;
        std::vector<QColor> found;
        if (!SaveAsPdf(pdf)) return found;
        for (const QImage& page : PdfPageImages(pdf, 30)) found.push_back(page.pixelColor(3, page.height() - 3));
        return found;
    };
    Revisions().SetShowPageColor(true);
    const std::vector<QColor> shown = corners("Shown.pdf");
    // The title page goes first; then the script's first page, revised.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_LE(Distance(shown[1], kGoldenrod), 6) << shown[1].name().toStdString();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i == 1) continue;
        EXPECT_EQ(shown[i], QColor(Qt::white)) << "page " << i + 1 << " of the PDF";
    }

    Revisions().SetShowPageColor(false);
    const std::vector<QColor> hidden = corners("Hidden.pdf");
    EXPECT_EQ(hidden.size(), shown.size());
    for (const QColor& corner : hidden) EXPECT_EQ(corner, QColor(Qt::white));
}

// The mark location's arrows step by an eighth of an inch; a location that
// is no length is refused with the field's message and the dialog stays.
TEST_F(QPRevisionsWindowTest, TheMarkLocationStepsByAnEighthOfAnInchAndABadOneIsRefused) {
    const int32_t location = Revisions().GetMarkLocation();
    DeferredKeys stepping([] { return ShownModal<QPRevisionsOptionsPage>(); },
                          {QStringLiteral("key --delay 100 alt+l Up Up Return")});
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key alt+p"), QStringLiteral("key v")}, [&] {
        return stepping.Finished() && QApplication::activeModalWidget() == nullptr;
    }));
    EXPECT_EQ(Revisions().GetMarkLocation(), location + 18);
    EXPECT_TRUE(alerts->alerts.empty());

    bool stayedOpen = false;
    OnShownModal<QPRevisionsOptionsPage> refuse([&](QPRevisionsOptionsPage& page) {
        page.MarkLocation().SetText(QStringLiteral("far right"));
        page.accept();
        stayedOpen = page.isVisible();
        page.reject();
    });
    ASSERT_TRUE(Frame().DoCommand(kRevisions));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0], "Please enter a valid measurement.");
    EXPECT_EQ(Revisions().GetMarkLocation(), location + 18);
}

