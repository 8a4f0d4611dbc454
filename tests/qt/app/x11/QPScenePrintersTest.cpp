// The scene printers on the program's own start-up and print path (the
// print dialog's choice of a PDF file, the Qt device with the shipped
// font): index cards in their three layouts and the outline of a small
// script, each PDF read back with pdftotext -layout.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PdfPrintDialogs.h"
#include "QMCommonDialogFactory.h"
#include "QMIndexCardPrinter.h"
#include "QMOutlinePrinter.h"
#include "QMPrintCardsDialog.h"
#include "QMPrintFactory.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

// These match the scenes of the script that SetUp opens, in script order, so an index here is also
// the zero-based scene number. The tests rely on that when they work out which page a scene
// belongs on.
const char* const kHeadings[] = {"INT. DINER - NIGHT",   "EXT. STREET - NIGHT", "INT. KITCHEN - NIGHT",
                                 "EXT. PARKING LOT - NIGHT", "INT. BUS - DAWN", "EXT. DEPOT - MORNING",
                                 "INT. APARTMENT - DAY"};

// Gives back standard output alone. A program that fails to start or runs past 20 seconds yields
// an empty string, so a missing tool shows up in the tests as no pages or no page size, not as an
// error of its own.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess run;
    run.start(program, arguments);
    if (!run.waitForFinished(20000)) return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

// One string per PDF page. pdftotext ends each page with a form feed, and the "-" argument sends
// the text to standard output, where Run collects it.
std::vector<std::string> LayoutPages(const fs::path& pdf) {
    std::vector<std::string> pages;
    for (const QString& page :
         Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), "-"})
             .split(QLatin1Char('\f')))
        pages.push_back(page.toStdString());
    // The form feed after the last page leaves an empty piece behind it. Only that one piece goes,
    // so a blank last page still counts; output that is empty altogether becomes zero pages.
    if (!pages.empty() && QString::fromStdString(pages.back()).trimmed().isEmpty()) pages.pop_back();
    return pages;
}

// "Page size: 432 x 288 pts" as it stands.
std::string PageSize(const fs::path& pdf) {
    // The label "Page size:" is 10 characters long; what follows it is padded with spaces, hence
    // the trim.
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())}).split('\n'))
        if (line.startsWith(QStringLiteral("Page size:"))) return line.mid(10).trimmed().toStdString();
    return {};
}

// The text line of the page that holds `text`; empty when none does.
std::string LineWith(const std::string& page, const std::string& text) {
    // Because -layout keeps text that stands side by side on one output line, a line found by one
    // card's heading also holds its neighbour's. The tests read the card grid this way.
    for (const QString& line : QString::fromStdString(page).split('\n'))
        if (line.contains(QString::fromStdString(text))) return line.toStdString();
    return {};
}

// An exact, case-sensitive match: a text that wraps onto a second printed line is not found.
bool Has(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

// The writer's choices in the Print Cards dialog, with framed cards.
QMPrintCardsDialog CardChoices() {
    QMPrintCardsDialog choices;
    choices.SetFrameCards(true);
    return choices;
}

// Opens a copy of the sample script in the program and lets each test print it to PDF files of its
// own. The program's dialog factory is swapped for one that names the PDF, and put back at the
// end.
class QPScenePrintersTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        // A skip in the base set-up only returns from that function, so without this check the
        // rest would run anyway.
        if (IsSkipped()) return;
        const fs::path path = folder.Path() / "Diner.qmx";
        fs::copy_file(Fixture("xml/scene-printers.qmx"), path);
        QPChildFrame* window = Windows().Open(path.string());
        ASSERT_NE(window, nullptr);
        script = &window->GetDocument().GetScriptDocument();
        ASSERT_EQ(script->GetScript().GetSceneCount(), 7);
        // Kept before any PdfNamed call replaces it. If set-up stops earlier, this stays null and
        // TearDown leaves the factory alone.
        programCommon = QMCommonDialogFactory::Instance();
    }
    void TearDown() override {
        // Done while `dialogs` still exists, so the program is not left pointing at a factory that
        // the fixture is about to destroy.
        if (programCommon) QMCommonDialogFactory::SetInstance(programCommon);
        ProgramWithAlertsTest::TearDown();
    }
    // The print dialog answers with this PDF file.
    fs::path PdfNamed(const std::string& name) {
        const fs::path pdf = folder.Path() / name;
        // The fixture owns the factory and the program gets a bare pointer. A second call in a
        // test frees the previous factory, so the new one is installed right after.
        dialogs = std::make_unique<PdfDialogs>(pdf.string());
        QMCommonDialogFactory::SetInstance(dialogs.get());
        return pdf;
    }
    static QMPrintSpec Spec() { return QMPrintFactory::Instance()->CreateDefaultPrintSpec(); }
    // A failed Prepare returns from this helper only; the test carries on and then fails on its
    // page count.
    void PrintCards(QMIndexCardPrinter& cards, const QMPrintCardsDialog& choices) {
        cards.Configure(choices);
        ASSERT_TRUE(cards.Prepare());
        cards.Print();
    }

    TempDir folder;
    // Borrowed from the open window's document, not owned here.
    QMSPDocument* script = nullptr;
    QMCommonDialogFactory* programCommon = nullptr;
    std::unique_ptr<PdfDialogs> dialogs;
};

TEST_F(QPScenePrintersTest, SevenCardsOnATwoByTwoGridPrintFourThenThreeInRowsUnderTheHeading) {
    const fs::path pdf = PdfNamed("Cards.pdf");
    QMPrintCardsDialog choices = CardChoices();
    choices.InitializeCards();
    choices.ChooseCustom();
    choices.SetCardsAcross(2);
    choices.SetCardsDown(2);
    // The empty scene list does not limit anything here, as the choices do not ask for selected
    // cards only.
    QMIndexCardPrinter cards(Spec(), "Diner Cards", script, {});
    PrintCards(cards, choices);
    const std::vector<std::string> pages = LayoutPages(pdf);
    // Two by two is four cards a page, so seven scenes need two pages: scenes 0 to 3, then 4 to 6.
    // Stopping here on a wrong count keeps the indexing below in range.
    ASSERT_EQ(pages.size(), 2u);
    for (int scene = 0; scene < 7; ++scene)
        EXPECT_TRUE(Has(pages[scene / 4], kHeadings[scene])) << kHeadings[scene] << " on page " << scene / 4 + 1;
    // The heading line: the job's name on the left, the page on the right.
    EXPECT_NE(LineWith(pages[0], "Diner Cards").find("Page 1"), std::string::npos) << pages[0];
    EXPECT_NE(LineWith(pages[1], "Diner Cards").find("Page 2"), std::string::npos) << pages[1];
    // Two cards across: the first two scenes side by side, the third below.
    const std::string first = LineWith(pages[0], kHeadings[0]);
    EXPECT_NE(first.find(kHeadings[1]), std::string::npos) << pages[0];
    EXPECT_EQ(first.find(kHeadings[2]), std::string::npos) << pages[0];
    EXPECT_NE(LineWith(pages[0], kHeadings[2]).find(kHeadings[3]), std::string::npos) << pages[0];
    // A card shows the summary and, as on screen, no title.
    EXPECT_FALSE(Has(pages[0], "Closing time")) << pages[0];
    EXPECT_TRUE(Has(pages[0], "Rosa shuts the diner alone.")) << pages[0];
    EXPECT_TRUE(Has(pages[1], "Rosa opens the door.")) << pages[1];
}

TEST_F(QPScenePrintersTest, OnlyTheChosenCardsPrintAndNoneChosenPrintsNothing) {
    QMPrintCardsDialog choices = CardChoices();
    choices.ChooseCustom();
    choices.SetCardsAcross(2);
    choices.SetCardsDown(2);
    choices.SetSelectedCardsOnly(true);
    const fs::path chosen = PdfNamed("Chosen.pdf");
    // The list is out of order, names scene 1 twice and holds 42, which no scene has. Three cards
    // must remain: 1, 3 and 6.
    QMIndexCardPrinter cards(Spec(), "Diner Cards", script, {6, 1, 3, 1, 42});
    PrintCards(cards, choices);
    const std::vector<std::string> pages = LayoutPages(chosen);
    ASSERT_EQ(pages.size(), 1u);
    for (int scene = 0; scene < 7; ++scene)
        EXPECT_EQ(Has(pages[0], kHeadings[scene]), scene == 1 || scene == 3 || scene == 6) << kHeadings[scene];
    // Second and fourth scene side by side, in script order.
    EXPECT_NE(LineWith(pages[0], kHeadings[1]).find(kHeadings[3]), std::string::npos) << pages[0];

    // The same choices with an empty list: now it means no cards. Prepare must still succeed, yet
    // no file may appear.
    const fs::path none = PdfNamed("None.pdf");
    QMIndexCardPrinter nothing(Spec(), "Diner Cards", script, {});
    PrintCards(nothing, choices);
    EXPECT_FALSE(fs::exists(none));
}

TEST_F(QPScenePrintersTest, CardStockTakesOneCardASheetAndIndexCardPaperThreeASheet) {
    struct Case {
        const char* name;
        int layout;
        int size;
        size_t pages;
        int perPage;
        const char* pageSize;  // empty: the printer's own paper
    };
    // Sizes are in points, 72 to the inch, with the long side across: 6 x 72 = 432 by 4 x 72 =
    // 288. Three cards a sheet put seven scenes on three sheets, the last holding scene 6 alone (6
    // / 3 = 2).
    const Case cases[] = {
        {"4 x 6 card stock", int(QMCardLayout::kIndexCards), int(QMCardSize::k4x6), 7, 1, "432 x 288 pts"},
        {"3 x 5 card stock", int(QMCardLayout::kIndexCards), int(QMCardSize::k3x5), 7, 1, "360 x 216 pts"},
        {"index card paper", int(QMCardLayout::kIndexCardPaper), 0, 3, 3, ""},
    };
    for (const Case& c : cases) {
        const fs::path pdf = PdfNamed(std::string(c.name) + ".pdf");
        QMPrintCardsDialog choices = CardChoices();
        choices.InitializeCards();
        // The card stock cases choose no layout, so they rest on the one InitializeCards sets.
        if (c.layout == int(QMCardLayout::kIndexCardPaper)) choices.ChooseIndexCardPaper();
        choices.SetCardSize(c.size);
        QMIndexCardPrinter cards(Spec(), "Diner Cards", script, {});
        PrintCards(cards, choices);
        const std::vector<std::string> pages = LayoutPages(pdf);
        ASSERT_EQ(pages.size(), c.pages) << c.name;
        if (*c.pageSize) {
            EXPECT_EQ(PageSize(pdf), c.pageSize) << c.name;
        }
        for (int scene = 0; scene < 7; ++scene)
            EXPECT_TRUE(Has(pages[size_t(scene / c.perPage)], kHeadings[scene]))
                << c.name << ": " << kHeadings[scene];
    }
}

TEST_F(QPScenePrintersTest, TheOutlineGivesEachSceneItsRowWithTheChosenLines) {
    const fs::path full = PdfNamed("Outline.pdf");
    QMOutlinePrinter outline(Spec(), "Diner Outline", script, {}, true, true, true, 40);
    ASSERT_TRUE(outline.Prepare());
    outline.Print();
    const std::vector<std::string> pages = LayoutPages(full);
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    EXPECT_NE(LineWith(page, "Diner Outline").find("Page 1"), std::string::npos) << page;
    // Rows in script order: heading, first line of action, title, summary.
    const std::vector<std::string> order = {kHeadings[0], "Rosa wipes the counter.", "Closing time",
                                            "Rosa shuts the diner alone.", kHeadings[1], "Rain on the neon sign.",
                                            "The stranger", kHeadings[2], kHeadings[3], "Tail lights fade out.",
                                            kHeadings[6], "Keys on the table.", "Home", "Rosa opens the door."};
    // Each search starts after the previous match, so a text that is printed too early, or only
    // once where two entries need it, fails.
    size_t at = 0;
    for (const std::string& text : order) {
        const size_t found = page.find(text, at);
        ASSERT_NE(found, std::string::npos) << "'" << text << "' in order in\n" << page;
        at = found + text.size();
    }
    // The kitchen scene has no Action paragraph: its dialogue is no action.
    EXPECT_FALSE(Has(page, "Who's there?")) << page;

    // Without the optional lines a row is the heading alone.
    const fs::path bare = PdfNamed("Bare.pdf");
    // With all three switches off, the empty scene list still gives every scene a row.
    QMOutlinePrinter headings(Spec(), "Diner Outline", script, {}, false, false, false, 40);
    ASSERT_TRUE(headings.Prepare());
    headings.Print();
    const std::vector<std::string> barePages = LayoutPages(bare);
    ASSERT_EQ(barePages.size(), 1u);
    EXPECT_FALSE(Has(barePages[0], "Closing time"));
    EXPECT_FALSE(Has(barePages[0], "Rosa wipes the counter."));
    for (const char* heading : kHeadings) EXPECT_TRUE(Has(barePages[0], heading)) << heading;
}

}  // namespace
