// Every report over the one shared script (ReportFixture.h): the report's
// text, line by line, as worked out by hand from the script; then the
// scripts that have nothing to report.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "QMFontDesc.h"
#include "QMParDataObject.h"
#include "QMReportPrefs.h"
#include "QMScriptReportOutput.h"
#include "ReportFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Runs each report kind over one shared script and compares the result with lines worked out by
// hand. A case pairs a report kind with a factory for its preferences and the expected lines. The
// parameterised test fills a new script, calls the factory, runs the report through the base
// preferences type and compares the whole list. Two tests outside the table cover the report's
// title and the script report written into a script document, where elements, styles and scene
// numbers are checked as well as text.
struct ReportCase {
    // Names the test as well as describing it, so it must stay unique once blanks and punctuation
    // are dropped.
    const char* name;
    int32_t kind;
    // A factory and not an object: GoogleTest copies the cases, which a unique_ptr member would
    // not allow, and each run gets preferences that no other run has changed.
    std::function<std::unique_ptr<QMReportPrefs>()> prefs;
    Lines expected;
};

// Wraps a preferences type and an optional change to it in a factory. Nothing is built until the
// factory is called, and the concrete type is hidden behind the base pointer, so cases with
// different preferences fit in one array.
template <class Prefs>
std::function<std::unique_ptr<QMReportPrefs>()> Make(std::function<void(Prefs&)> set = {}) {
    // Captured by value, because the returned function outlives this call and its parameter.
    return [set] {
        auto prefs = std::make_unique<Prefs>();
        if (set) set(*prefs);
        return std::unique_ptr<QMReportPrefs>(std::move(prefs));
    };
}

// The statistics figures come from the script's 36 words. A lone dash counts as a word, so three
// headings of four words give 12 of 36, or 33%. Percentages are cut, not rounded: the cues have 5
// words, 13.9%, shown as 13%. Parentheticals stay out of the words of dialogue: ANN has 4 + 2 = 6
// of 11, shown as 54%, and BOB 4 + 1 = 5, shown as 45%. The cues "BOB (O.S.)" and "bob" both count
// for BOB. CAT has no cue but is in scene 2, which makes that scene non-speaking for her.
const ReportCase kCases[] = {
    {"scene report in script order",
     QMReportKind::kScene,
     Make<QMSceneReportPrefs>(),
     {"Pilot -- Scene Report", "", "", "Scene\tHeading\tPage\tLength", "",
      "1\tINT. KITCHEN - DAY\t1\t1 1/8", "ANN (2), BOB (1)", "", "2\tEXT. GARDEN - NIGHT\t1\t4/8",
      "BOB (1), CAT (0)", "", "3\tINT. KITCHEN - NIGHT\t1\t2/8", "", "Longest scene:", "",
      "1\tINT. KITCHEN - DAY\t1\t1 1/8", "ANN (2), BOB (1)", "", "Shortest scene:", "",
      "3\tINT. KITCHEN - NIGHT\t1\t2/8", "", "Last scene starts on page 1"}},
    {"scene report, shortest first",
     QMReportKind::kScene,
     Make<QMSceneReportPrefs>([](auto& p) { p.SortBy = "Shortest first"; }),
     {"Pilot -- Scene Report", "", "", "Scene\tHeading\tPage\tLength", "", "3\tINT. KITCHEN - NIGHT\t1\t2/8", "",
      "2\tEXT. GARDEN - NIGHT\t1\t4/8", "BOB (1), CAT (0)", "", "1\tINT. KITCHEN - DAY\t1\t1 1/8",
      "ANN (2), BOB (1)", "", "Longest scene:", "", "1\tINT. KITCHEN - DAY\t1\t1 1/8", "ANN (2), BOB (1)", "",
      "Shortest scene:", "", "3\tINT. KITCHEN - NIGHT\t1\t2/8", "", "Last scene starts on page 1"}},
    {"location report grouped by location",
     QMReportKind::kLocation,
     Make<QMLocationReportPrefs>(),
     {"Pilot -- Location Count Report", "", "", "GARDEN (1 scene)", "", "EXT (1)", "EXT. GARDEN - NIGHT (1)\tP.1",
      "", "KITCHEN (2 scenes)", "", "INT (2)", "INT. KITCHEN - DAY (1)\tP.1", "INT. KITCHEN - NIGHT (1)\tP.1", ""}},
    {"location report by time of day",
     QMReportKind::kLocation,
     Make<QMLocationReportPrefs>([](auto& p) { p.SortBy = "By time of day"; }),
     {"Pilot -- Location Count Report", "", "", "DAY (1 scene)", "", "KITCHEN (1)", "INT. KITCHEN - DAY (1)\tP.1",
      "", "NIGHT (2 scenes)", "", "GARDEN (1)", "EXT. GARDEN - NIGHT (1)\tP.1", "", "KITCHEN (1)",
      "INT. KITCHEN - NIGHT (1)\tP.1", ""}},
    {"location report in script order",
     QMReportKind::kLocation,
     Make<QMLocationReportPrefs>([](auto& p) { p.SortBy = "Script order"; }),
     {"Pilot -- Location Count Report", "", "INT. KITCHEN - DAY\tP.1", "EXT. GARDEN - NIGHT\tP.1",
      "INT. KITCHEN - NIGHT\tP.1", ""}},
    {"cast report by name",
     QMReportKind::kCast,
     Make<QMCastReportPrefs>(),
     {"Pilot -- Cast Report", "", "\t\tTotal\tSpeaking\tNon-Speaking\tTotal",
      "Name\t\tSpeeches\tScenes\tScenes\tScenes", "", "ANN\t\t2\t1\t0\t1", "BOB\t\t2\t2\t0\t2", "CAT\t\t0\t0\t1\t1",
      ""}},
    {"cast report, two columns, most scenes first",
     QMReportKind::kCast,
     Make<QMCastReportPrefs>([](auto& p) {
         // BOB has two scenes and comes first. ANN and CAT tie at one, and ANN is listed before
         // CAT.
         p.SortBy = "Total scenes descending";
         // Hiding these two columns takes them out of both heading rows and out of each figure
         // row, leaving speeches and total scenes.
         p.ShowSpeakingScenes = false;
         p.ShowNonSpeakingScenes = false;
     }),
     {"Pilot -- Cast Report", "", "\t\tTotal\tTotal", "Name\t\tSpeeches\tScenes", "", "BOB\t\t2\t2", "ANN\t\t2\t1",
      "CAT\t\t0\t1", ""}},
    {"character report with everything",
     QMReportKind::kCharacter,
     Make<QMCharacterReportPrefs>([](auto& p) { p.CharacterName = "ANN"; }),
     {"Pilot -- Character Report \"ANN\"", "", "", "Statistics", "",
      "ANN -- speeches: 2 (50% of all); words of dialogue: 6 (54% of all).", "",
      "ANN -- non-speaking scenes: 0.", "", "ANN speaks most often with BOB.", "", "",
      "Scene appearances", "", "Scene 1: INT. KITCHEN - DAY\tP.1", "Hungry.", "", "ANN: Where is the salt?", "",
      "ANN: (sighing)", "Found it.", "", ""}},
    {"character report of a non-speaking character",
     QMReportKind::kCharacter,
     Make<QMCharacterReportPrefs>([](auto& p) { p.CharacterName = "CAT"; }),
     {"Pilot -- Character Report \"CAT\"", "", "", "Statistics", "",
      "CAT -- speeches: 0 (0% of all); words of dialogue: 0 (0% of all).", "",
      "CAT -- non-speaking scenes: 1.", "", "", "Scene appearances", "",
      "Scene 2: EXT. GARDEN - NIGHT\tP.1", "Bored.", "(non-speaking)", ""}},
    {"statistics report with every section",
     QMReportKind::kStatistics,
     Make<QMStatisticsReportPrefs>([](auto& p) { p.IncludeProfanityStatistics = true; }),
     {"Pilot -- Statistics Report", "", "", "Script Statistics", "", "Words: 36", "Paragraphs: 15", "", "",
      "Elements", "", "Element\tCount", "", "General\t0\t0%", "Scene Heading\t3\t33%", "Action\t3\t19%",
      "Character\t4\t13%", "Parenthetical\t1\t2%", "Dialogue\t4\t30%", "Transition\t0\t0%", "Shot\t0\t0%",
      "Cast List\t0\t0%", "", "", "Characters", "", "ANN", "Speeches: 2 (50% of all); words of dialogue: 6 (54% of all dialogue)",
      "Speaks most often with: BOB", "Scene appearances:", "INT. KITCHEN - DAY, page 1, 2 speeches", "", "BOB",
      "Speeches: 2 (50% of all); words of dialogue: 5 (45% of all dialogue)", "Speaks most often with: ANN", "Scene appearances:",
      "INT. KITCHEN - DAY, page 1, 1 speech", "EXT. GARDEN - NIGHT, page 1, 1 speech", "", "CAT",
      "Speeches: 0 (0% of all); words of dialogue: 0 (0% of all dialogue)", "Speaks most often with: ", "Scene appearances:", "",
      "", "Scenes", "", "INT. KITCHEN - DAY", "Page #1   21 words (58%)", "Speakers in this scene: ", "ANN, BOB",
      "Other scenes at this location:", "INT. KITCHEN - NIGHT on page 1", "", "EXT. GARDEN - NIGHT",
      "Page #1   8 words (22%)", "Speakers in this scene: ", "BOB", "", "INT. KITCHEN - NIGHT",
      "Page #1   7 words (19%)", "Other scenes at this location:", "INT. KITCHEN - DAY on page 1", "", "Profanity",
      "Words are counted as profanity when they are on the program's list of strong language. The list is a guide "
      "only; check the script itself before relying on it.",
      "", "\"Damn\" (1 in all)", "Found on pages:", "1", "Spoken by:", "BOB", "", ""}},
    {"script note report in script order",
     QMReportKind::kScriptNote,
     Make<QMScriptNoteReportPrefs>(),
     {"Pilot -- Script Note Report", "", "", "Tone - Idea\t", "", "Created:  2026-03-03 09:00",
      "Modified: 2026-03-03 12:00", "", "Keep it light.", "", "Salt - Prop\tScene 1 Pg 1", "",
      "Created:  2026-03-02 09:00", "Modified: 2026-03-02 11:00", "", "Find a salt cellar.", "",
      "Kettle\tScene 3 Pg 1", "", "Created:  2026-03-01 09:00", "Modified: 2026-03-01 10:00", "", "Loud.", ""}},
    {"script note report by creation, ideas left out, dates hidden",
     QMReportKind::kScriptNote,
     Make<QMScriptNoteReportPrefs>([](auto& p) {
         // The kettle note was created on the 1st and the salt note on the 2nd, so this order is
         // the reverse of script order.
         p.SortBy = "Date Created";
         // Leaves out the note "Tone", the one note of this type in the shared script.
         p.ExcludedTypes = {"Idea"};
         // Hiding the type drops " - Prop" from the note's title line. Hidden dates leave their
         // two lines behind as blanks, which is why four empty strings stand between title and
         // text.
         p.HiddenColumns = {"Type", "Date Created", "Date Modified"};
     }),
     {"Pilot -- Script Note Report", "", "", "Kettle\tScene 3 Pg 1", "", "", "", "", "Loud.", "", "Salt\tScene 1 Pg 1",
      "", "", "", "", "Find a salt cellar.", ""}},
    {"script report as text, dialogue left out",
     QMReportKind::kScript,
     Make<QMScriptReportPrefs>([](auto& p) {
         p.ReportInTextDocument = 1;
         // An element with nothing set but its name is enough to exclude the paragraphs of that
         // element.
         QMElement dialogue;
         dialogue.SetName("Dialogue");
         p.ExcludedElements.Append(dialogue);
     }),
     {"Pilot -- Script Report", "", "", "", "INT. KITCHEN - DAY", "", "Ann cooks.", "", "ANN", "", "BOB (O.S.)", "",
      "ANN", "(sighing)", "", "", "EXT. GARDEN - NIGHT", "", "Bob digs.", "", "bob", "", "", "INT. KITCHEN - NIGHT",
      "", "The kettle whistles."}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReportCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest builds a new fixture for each case, so no text or setting is carried over from one
// report to the next. As members are built in order, settings exists before script and is
// destroyed after it.
class SharedScriptReports : public testing::TestWithParam<ReportCase> {
protected:
    ReportSettings settings;
    ReportScript script;
};

TEST_P(SharedScriptReports, TextIsAsWorkedOutByHand) {
    script.PutShared();
    const ReportCase& c = GetParam();
    // Kept in a local so that the preferences live until the report has run. Their concrete type
    // has to be the one that the report kind expects.
    auto prefs = c.prefs();
    EXPECT_EQ(script.Run(c.kind, *prefs), c.expected);
}

// ValuesIn makes one test per table row. The last argument turns the row's description into the
// test's suffix.
INSTANTIATE_TEST_SUITE_P(EveryReport, SharedScriptReports, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReportCase>& info) {
                             // Test names may hold only letters, digits and underscores, so "scene
                             // report, shortest first" becomes "scenereportshortestfirst". The
                             // cast matters because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(ReportTitle, LastDotEndsTheNameAndAnUnknownKindGivesStatistics) {
    ReportSettings settings;
    ReportScript script;
    QMStatisticsReportPrefs prefs;
    // No report has kind 12345, and the statistics report is made instead. Only the text after the
    // last dot goes, so "Pilot.final" keeps its inner dot.
    EXPECT_EQ(script.Run(12345, prefs, "Pilot.final.qmx").front(), "Pilot.final -- Statistics Report");
    // With no dot in the name there is nothing to cut, and the whole name is used.
    EXPECT_EQ(script.Run(QMReportKind::kStatistics, prefs, "Untitled").front(), "Untitled -- Statistics Report");
}

// Into a new script: every paragraph kept with its element, Action left
// out, the headings with their scene numbers, a bold word still bold; the
// title a General paragraph; the page header and footer handed over.
constexpr int32_t kBold = 1;

// Marks one word bold in the source, runs the script report into an empty script document, then
// reads that document back paragraph by paragraph as "text | element", with the scene number added
// to headings.
TEST(ScriptReportIntoAScript, KeepsElementsStylesAndSceneNumbers) {
    ReportSettings settings;
    ReportScript script;
    script.PutShared();
    const int32_t salt = script.Offset("salt?");
    // The range covers the four letters of "salt" and leaves the question mark plain.
    script.document.GetText()->SetCharFormat(QMFontDesc::QMFontDescAddingStyles(kBold), QMRangeSpec(salt, salt + 4),
                                            QMPrepareUndo::kNo);

    QMSPDocument out;
    // Writes into the text that belongs to out, so out is declared first and outlives it.
    QMScriptReportOutput output(out.GetSPText());
    QMScriptReportPrefs prefs;
    QMElement action;
    action.SetName("Action");
    prefs.ExcludedElements.Append(action);
    // Runs to completion within this statement, so the text is whole when it is read below. The
    // temporary report is gone afterwards, while output stays and is asked for its header at the
    // end.
    QMReportImp::CreateReport(QMReportKind::kScript, script.Text(), output, prefs, "Pilot.qmx")->RunToEnd();
    // Done before the loop below reads the scene numbers of the new headings.
    out.GetScript().RefreshSceneList();

    std::vector<std::string> lines;
    QMSPText& text = out.GetSPText();
    const std::string chars = text.GetText({0, text.GetTextLength()});
    // Paragraphs are separated by returns. The last one has none, so find gives npos and min turns
    // that into the text's length; start then passes the end and the loop stops. An empty
    // paragraph has end equal to start and still yields a line, as the second expected entry
    // shows.
    for (size_t start = 0; start < chars.size();) {
        const size_t end = std::min(chars.find('\r', start), chars.size());
        const QMElement* element = text.GetElementAt(static_cast<int32_t>(start));
        // A paragraph without an element is shown as "-", so it turns up as a difference in the
        // comparison and not as a null access.
        std::string line = chars.substr(start, end - start) + " | " + (element ? element->GetName() : "-");
        const std::string number = text.GetSceneNumberMgr()->GetParDataText(QMParDataKind::kSceneNumber,
                                                                              static_cast<int32_t>(start));
        if (element && element->GetName() == "Scene Heading") line += " #" + number;
        lines.push_back(line);
        start = end + 1;
    }
    const std::vector<std::string> expected = {
        "Pilot -- Script Report | General", " | General", "INT. KITCHEN - DAY | Scene Heading #1", "ANN | Character",
        "Where is the salt? | Dialogue", "BOB (O.S.) | Character", "Damn. Try the shelf. | Dialogue", "ANN | Character",
        "(sighing) | Parenthetical", "Found it. | Dialogue", "EXT. GARDEN - NIGHT | Scene Heading #2", "bob | Character",
        "Done. | Dialogue", "INT. KITCHEN - NIGHT | Scene Heading #3"};
    EXPECT_EQ(lines, expected);
    // Copying the paragraphs must not leave extra elements in the new script's list, nor drop any.
    EXPECT_EQ(out.GetScript().GetElementList().GetCount(), script.Script().GetElementList().GetCount());
    const int32_t copied = static_cast<int32_t>(chars.find("salt?"));
    // Looks at the single character at the given offset, since a longer range could mix bold and
    // plain text.
    const auto bold = [&](int32_t at) { return out.GetText()->GetCharFormat(QMRangeSpec(at, at + 1)).GetStyle() & kBold; };
    EXPECT_TRUE(bold(copied));
    // Two characters back is the "e" of "the", past the blank. It must be plain, or the bold has
    // spread beyond the word.
    EXPECT_FALSE(bold(copied - 2));
    // The title is a General paragraph in the report's title format (18
    // points, centred), not the General element's.
    EXPECT_EQ(out.GetText()->GetCharFormat(QMRangeSpec(0, 1)).GetSize(), 18);
    EXPECT_EQ(out.GetText()->GetParagraphFormat(QMRangeSpec(0, 0)).GetAlignment(), 1);
    EXPECT_EQ(output.GetHeaderFooter().titleLine, "Pilot -- Script Report");
}

}  // namespace
