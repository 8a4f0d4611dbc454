/*
 * Runs print jobs over a made-up script and checks which pages they draw, in what order, and what
 * happens around the pages. A test fills a FakeScript and hands it to Printed with a range and
 * options; the job draws into a recording context, and the drawn offsets are turned back into page
 * numbers. The recorded calls, the caught alerts and the progress positions are compared
 * afterwards. Pages count from 0 in the fake and its maps, but from 1 in ranges and expected
 * results.
 */
#include "QMPrintScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QMProgressDisplay.h"
#include "QMRecordingPrintContext.h"

namespace {

using Calls = std::vector<std::string>;

// A script of numbered pages: page i starts at offset 100 * i, its cues
// and revision index are set per test; drawing notes the page in the
// recording context, and the drawing checks that notes and omitted
// scenes are hidden while it prints.
class FakeScript : public QMScriptPrintPages {
public:
    explicit FakeScript(int32_t pages) : fPages(pages) {}
    int32_t GetPageCount() override { return fPages; }
    int32_t GetPageStart(int32_t page) override { return page * 100; }
    // A page without an entry answers an empty list, since operator[] adds one on first use.
    std::vector<std::string> GetCharacterCues(int32_t page) override { return cues[page]; }
    // Asks count before operator[], which would add an entry and so make IsPageRevised true for a
    // plain page.
    int32_t GetHighestRevisionIndex(int32_t page) override { return revision.count(page) ? revision[page] : -1; }
    bool IsPageRevised(int32_t page) override { return revision.count(page) != 0; }
    // Labels other than "Blue" answer -1, which lets a test reach the job's fallback to the active
    // set.
    int32_t FindRevisionSet(const std::string& label) override { return label == "Blue" ? 1 : -1; }
    int32_t GetActiveRevisionSet() override { return 2; }
    void DrawPage(QMPrintContext& context, int32_t pageStart) override {
        // Once false this stays false, so a single page drawn with notes or omitted scenes showing
        // is still noticed after the job.
        hiddenWhileDrawing = hiddenWhileDrawing && hiding == QMScriptHiding{true, true};
        Recording(context).NoteDrawn(pageStart);
    }
    void DrawSidesHeading(QMPrintContext& context, const std::string& name) override {
        Recording(context).calls.push_back("heading " + name);
    }
    int32_t GetTitlePageCount() override { return titlePages; }
    void DrawTitlePage(QMPrintContext& context, int32_t page) override {
        Recording(context).calls.push_back("title " + std::to_string(page));
    }
    QMScriptHiding GetHiding() override { return hiding; }
    void SetHiding(const QMScriptHiding& value) override { hiding = value; }

    std::map<int32_t, std::vector<std::string>> cues;
    std::map<int32_t, int32_t> revision;
    int32_t titlePages = 1;
    QMScriptHiding hiding;
    bool hiddenWhileDrawing = true;

private:
    // Requires a context whose imp is a QMRecordingPrintContext, as QMRecordingPrintContext::Make
    // gives; the cast result is dereferenced unchecked.
    static QMRecordingPrintContext& Recording(QMPrintContext& context) {
        return *dynamic_cast<QMRecordingPrintContext*>(context.GetImp());
    }
    int32_t fPages;
};

// Gives out displays that write into one list held here, so the reported progress can still be
// read when the job's display is gone.
class ProgressTotals : public QMProgressDisplayFactory {
public:
    class Display : public QMProgressDisplay {
    public:
        explicit Display(Calls& calls) : fCalls(calls) {}
        void Start(const std::string&, int32_t range) override { fCalls.push_back("total " + std::to_string(range)); }
        void Show(int32_t position) override { fCalls.push_back("at " + std::to_string(position)); }
        void Stop() override {}

    private:
        // Refers to the factory's list, so a display must not outlive its factory.
        Calls& fCalls;
    };
    std::unique_ptr<QMProgressDisplay> CreateProgressDisplay() override { return std::make_unique<Display>(shown); }
    Calls shown;
};

class QMPrintScriptTest : public ::testing::Test {
protected:
    // The raw pointer is kept besides the installed instance so tests can read what was shown; it
    // is good until the destructor takes the instance down.
    QMPrintScriptTest() { QMProgressDisplayFactory::SetInstance(progress = new ProgressTotals); }
    ~QMPrintScriptTest() override { QMProgressDisplayFactory::DestroyInstance(); }

    // The page numbers drawn by a job over `script` with the options.
    std::vector<int32_t> Printed(FakeScript& script, const std::string& range, const QMPrintOptions& options,
                                 QMTitlePage title = QMTitlePage::kOmit) {
        auto [context, recording] = QMRecordingPrintContext::Make();
        QMPrintScript job(context, script, "script.qmx", range, title, options);
        job.RunJob();
        // Kept in the fixture because tests look at the calls after this returns; a second run
        // replaces those of the first.
        calls = recording->calls;
        std::vector<int32_t> pages;
        // Undoes GetPageStart: offset 0 becomes page 1 and offset 700 page 8.
        for (int32_t start : recording->drawn) pages.push_back(start / 100 + 1);
        return pages;
    }

    QMAlertCatcherScope alerts;
    ProgressTotals* progress;
    Calls calls;
};

QMPrintOptions Options(QMPrintWhichPages which, QMPrintRevisionSelection revisions = QMPrintRevisionSelection::kAll) {
    QMPrintOptions options;
    options.whichPages = which;
    options.revisionSelection = revisions;
    return options;
}

TEST_F(QMPrintScriptTest, RangesAndOddOrEvenPagesChooseThePages) {
    struct Case {
        const char* range;
        QMPrintWhichPages which;
        bool backwards;
        std::vector<int32_t> pages;
    };
    // A page prints when both the range and the odd or even choice admit it, so "1-6" with odd
    // leaves 1, 3 and 5. An empty range admits all eight pages, "7-" runs to the last one, a space
    // separates like a comma, and "6-4" means 4 to 6 in forward order.
    const Case cases[] = {
        {"", QMPrintWhichPages::kAll, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1-6", QMPrintWhichPages::kOdd, false, {1, 3, 5}},
        {"1-6", QMPrintWhichPages::kEven, false, {2, 4, 6}},
        {"2, 7-", QMPrintWhichPages::kAll, false, {2, 7, 8}},
        {"3 5", QMPrintWhichPages::kAll, true, {5, 3}},
        {"6-4", QMPrintWhichPages::kAll, false, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        FakeScript script(8);
        QMPrintOptions options = Options(c.which);
        options.printBackwards = c.backwards;
        EXPECT_EQ(Printed(script, c.range, options), c.pages) << c.range;
    }
    // Looked at after all rows: the reversed, open and space-separated ranges are valid input and
    // raise no alert.
    EXPECT_TRUE(alerts.catcher.alerts.empty());
}

// An unknown label makes FindRevisionSet answer -1, and the job then uses the active set 2, which
// leaves page 3. The revised and unrevised selections need no label and split the four pages
// between them.
TEST_F(QMPrintScriptTest, RevisionSelectionKeepsThePagesOfTheSet) {
    struct Case {
        QMPrintRevisionSelection selection;
        const char* label;
        std::vector<int32_t> pages;
    };
    // Page 2 carries set 1 ("Blue"), page 3 the active set 2.
    const Case cases[] = {
        {QMPrintRevisionSelection::kSelectedSet, "Blue", {2}},
        {QMPrintRevisionSelection::kSelectedSet, "No Such Set", {3}},
        {QMPrintRevisionSelection::kRevised, "", {2, 3}},
        {QMPrintRevisionSelection::kUnrevised, "", {1, 4}},
    };
    for (const Case& c : cases) {
        FakeScript script(4);
        // The keys are page indexes, so key 1 is the page that prints as 2.
        script.revision = {{1, 1}, {2, 2}};
        QMPrintOptions options = Options(QMPrintWhichPages::kAll, c.selection);
        options.selectedRevision = c.label;
        EXPECT_EQ(Printed(script, "", options), c.pages) << c.label;
    }
}

// A cue matches whatever its case, the spaces around it or an extension such as (V.O.), but the
// name must be whole: JOHNNY is not JOHN, so page 2 drops out.
TEST_F(QMPrintScriptTest, CharacterSidesKeepThePagesWhereTheCharacterSpeaks) {
    FakeScript script(3);
    script.cues = {{0, {"MARY", "  john (V.O.) "}}, {1, {"JOHNNY"}}, {2, {"JOHN"}}};
    QMPrintOptions options;
    options.characterSides = "JOHN";
    EXPECT_EQ(Printed(script, "", options), (std::vector<int32_t>{1, 3}));
    options.sidesHeading = true;
    Printed(script, "1", options);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "heading JOHN"), calls.end());
}

// Page 2 is in the range but is not odd, so nothing is left. That is no error: the context gets no
// call at all, not even start-doc, and no alert appears.
TEST_F(QMPrintScriptTest, AnEmptySelectionStartsNoJob) {
    FakeScript script(4);
    EXPECT_TRUE(Printed(script, "2", Options(QMPrintWhichPages::kOdd)).empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(alerts.catcher.alerts.empty());
}

TEST_F(QMPrintScriptTest, ARangeNamingNoPageShowsItsErrorAndPrintsNothing) {
    // The error names the label no page has, or the character it cannot read.
    const std::pair<const char*, const char*> cases[] = {{"abc", "a'"}, {"2-40", "\"40\""}, {"1;3", ";'"}};
    // With four pages "2-40" fails as a whole; it is not cut down to pages 2 to 4.
    for (const auto& [range, named] : cases) {
        FakeScript script(4);
        // The catcher lives as long as the fixture, so each row clears it to count its own alert
        // alone.
        alerts.catcher.alerts.clear();
        EXPECT_TRUE(Printed(script, range, QMPrintOptions()).empty()) << range;
        EXPECT_TRUE(calls.empty());
        // Must stop the test when it fails, since the next check indexes the first alert.
        ASSERT_EQ(alerts.catcher.alerts.size(), 1u) << range;
        EXPECT_NE(alerts.catcher.alerts[0].message.find(named), std::string::npos) << range;
    }
}

TEST_F(QMPrintScriptTest, TheTitlePageComesFirstOrLastWhenBackwardsAndCountsInTheProgress) {
    FakeScript script(2);
    Printed(script, "", QMPrintOptions(), QMTitlePage::kPrint);
    EXPECT_EQ(calls, (Calls{"start-doc script.qmx", "start-page", "title 0", "end-page", "start-page", "draw 0",
                            "end-page", "start-page", "draw 100", "end-page", "end-doc"}));
    // Two script pages and the title page make a range of 3, and the last position shown reaches
    // it.
    EXPECT_EQ(progress->shown.front(), "total 3");
    EXPECT_EQ(progress->shown.back(), "at 3");

    QMPrintOptions backwards;
    backwards.printBackwards = true;
    Printed(script, "", backwards, QMTitlePage::kPrint);
    // Printing backwards turns the whole job round, title page included, not just the script's
    // pages.
    EXPECT_EQ(calls, (Calls{"start-doc script.qmx", "start-page", "draw 100", "end-page", "start-page", "draw 0",
                            "end-page", "start-page", "title 0", "end-page", "end-doc"}));
}

TEST_F(QMPrintScriptTest, AFailedPageStopsTheJobOnceAndShowsNotesAgain) {
    FakeScript script(3);
    // The two switches start out different, so putting them back cannot be confused with setting
    // both the same way.
    script.hiding = {false, true};
    auto [context, recording] = QMRecordingPrintContext::Make();
    recording->failOnPage = 2;
    QMPrintScript job(context, script, "script.qmx", "", QMTitlePage::kOmit, QMPrintOptions());
    EXPECT_FALSE(job.RunJob());
    // Page 1, at offset 0, is drawn; the second page fails and the third is not tried.
    EXPECT_EQ(recording->drawn, (std::vector<int32_t>{0}));
    ASSERT_EQ(alerts.catcher.alerts.size(), 1u);
    EXPECT_EQ(alerts.catcher.alerts[0].message, "An unknown printing error has occurred.");
    EXPECT_TRUE(script.hiddenWhileDrawing);
    EXPECT_EQ(script.hiding, (QMScriptHiding{false, true}));
    // A job that fails is not closed like a finished document.
    EXPECT_EQ(std::count(recording->calls.begin(), recording->calls.end(), "end-doc"), 0);
}

}  // namespace
