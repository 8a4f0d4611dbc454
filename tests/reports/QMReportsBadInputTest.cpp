// Scripts with nothing or too much to report: every report still ends
// and says what there is.

#include <gtest/gtest.h>

#include <memory>

#include "QMReportPrefs.h"
#include "ReportFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Runs reports over scripts that are empty, lack scenes, lack the character asked for, or hold ten
// thousand scenes. Run builds a preferences object of the named type, lets the test change it, and
// returns the report as lines. Tests compare the full list where it is short, and otherwise pick
// lines by index, so a new title or blank line in a report shifts those indexes.
class ReportsBadInputTest : public testing::Test {
protected:
    // Callers name Prefs because it cannot be deduced from a lambda. They must also pair it with
    // the right kind, which nothing here checks.
    template <class Prefs>
    Lines Run(int32_t kind, std::function<void(Prefs&)> set = {}) {
        Prefs prefs;
        if (set) set(prefs);
        return script.Run(kind, prefs);
    }
    ReportSettings settings;
    ReportScript script;
};

TEST_F(ReportsBadInputTest, AnEmptyScriptGivesTitlesAndZeros) {
    // One record for the empty text before any scene, both longest and
    // shortest.
    EXPECT_EQ(Run<QMSceneReportPrefs>(QMReportKind::kScene),
              (Lines{"Pilot -- Scene Report", "", "", "Heading\tPage\tLength", "", "\t1\t0", "", "Longest scene:", "",
                     "\t1\t0", "", "Shortest scene:", "", "\t1\t0", "", "Last scene starts on page 1"}));
    EXPECT_EQ(Run<QMLocationReportPrefs>(QMReportKind::kLocation), (Lines{"Pilot -- Location Count Report", "", ""}));
    EXPECT_EQ(Run<QMCastReportPrefs>(QMReportKind::kCast),
              (Lines{"Pilot -- Cast Report", "", "\t\tTotal\tSpeaking\tNon-Speaking\tTotal",
                     "Name\t\tSpeeches\tScenes\tScenes\tScenes", "", ""}));
    // An empty name in an empty script stops after the title, while the unknown name ZED in the
    // shared script still gets its section headings.
    EXPECT_EQ(Run<QMCharacterReportPrefs>(QMReportKind::kCharacter), (Lines{"Pilot -- Character Report \"\"", "", ""}));
    const Lines stats = Run<QMStatisticsReportPrefs>(
        QMReportKind::kStatistics, [](auto& p) { p.IncludeProfanityStatistics = true; });
    EXPECT_EQ(Lines(stats.begin() + 5, stats.begin() + 7), (Lines{"Words: 0", "Paragraphs: 0"}));
    EXPECT_EQ(stats[14], "Scene Heading\t0\t0%");
    // The section headings stay with nothing under them. Profanity was asked for, yet the report
    // ends at Scenes, so no Profanity heading follows.
    EXPECT_EQ(Lines(stats.end() - 6, stats.end()), (Lines{"", "Characters", "", "", "Scenes", ""}));
    EXPECT_EQ(Run<QMScriptNoteReportPrefs>(QMReportKind::kScriptNote), (Lines{"Pilot -- Script Note Report", "", ""}));
    EXPECT_EQ(Run<QMScriptReportPrefs>(QMReportKind::kScript, [](auto& p) { p.ReportInTextDocument = 1; }),
              (Lines{"Pilot -- Script Report", "", ""}));
}

TEST_F(ReportsBadInputTest, AScriptWithoutScenesIsOneRecordAndNoLocations) {
    script.Put({{"Rain.", "Action"}, {"ANN", "Character"}, {"Wet.", "Dialogue"}});
    const Lines scenes = Run<QMSceneReportPrefs>(QMReportKind::kScene);
    EXPECT_EQ(Lines(scenes.begin() + 4, scenes.begin() + 7), (Lines{"", "\t1\t3/8", "ANN (1)"}));
    EXPECT_EQ(scenes.back(), "Last scene starts on page 1");
    // The scene report made a record from the text before any heading, but there is no place to
    // count here.
    EXPECT_EQ(Run<QMLocationReportPrefs>(QMReportKind::kLocation), (Lines{"Pilot -- Location Count Report", "", ""}));
    // Cues before the first heading count in a scene at position 0.
    EXPECT_EQ(Run<QMCastReportPrefs>(QMReportKind::kCast).at(5), "ANN\t\t1\t1\t0\t1");
}

TEST_F(ReportsBadInputTest, ACharacterTheScriptDoesNotKnowGetsOnlyTheHeadings) {
    script.PutShared();
    EXPECT_EQ(Run<QMCharacterReportPrefs>(QMReportKind::kCharacter, [](auto& p) { p.CharacterName = "ZED"; }),
              (Lines{"Pilot -- Character Report \"ZED\"", "", "", "Statistics", "", "", "Scene appearances", ""}));
}

TEST_F(ReportsBadInputTest, TenThousandScenesAreAllListed) {
    Paragraphs paragraphs;
    std::vector<std::string> texts;
    texts.reserve(30000);
    // Scene i and scene i + 5000 share a room and, as both are odd or both even, a speaker. ANN
    // and BOB get 5000 scenes each.
    for (int i = 0; i < 10000; ++i) {
        // Two scenes at each place: each lists the other under the same location.
        texts.push_back("INT. ROOM " + std::to_string(i % 5000) + " - DAY");
        texts.push_back(i % 2 ? "ANN" : "BOB");
        texts.push_back("Line " + std::to_string(i) + ".");
    }
    // Filled in a second pass, when texts has stopped growing and its strings no longer move.
    for (int i = 0; i < 10000; ++i) {
        paragraphs.push_back({texts[static_cast<size_t>(3 * i)], "Scene Heading"});
        paragraphs.push_back({texts[static_cast<size_t>(3 * i + 1)], "Character"});
        paragraphs.push_back({texts[static_cast<size_t>(3 * i + 2)], "Dialogue"});
    }
    script.Put(paragraphs);
    ASSERT_EQ(script.Script().GetSceneCount(), 10000);
    const Lines scenes = Run<QMSceneReportPrefs>(QMReportKind::kScene);
    // Each scene: an empty line, its scene line and its cast line.
    EXPECT_EQ(scenes.size(), 4u + 3u * 10000u + 12u);
    EXPECT_EQ(scenes[5 + 3 * 9999].rfind("INT. ROOM 4999 - DAY\t", 0), 0u) << scenes[5 + 3 * 9999];
    const Lines locations = Run<QMLocationReportPrefs>(QMReportKind::kLocation);
    EXPECT_EQ(locations[3], "ROOM 0 (2 scenes)");
    const Lines cast = Run<QMCastReportPrefs>(QMReportKind::kCast);
    EXPECT_EQ(Lines(cast.begin() + 5, cast.end()),
              (Lines{"ANN\t\t5000\t5000\t0\t5000", "BOB\t\t5000\t5000\t0\t5000", ""}));
    const Lines stats = Run<QMStatisticsReportPrefs>(QMReportKind::kStatistics);
    EXPECT_EQ(stats[6], "Paragraphs: 30,000");
    const Lines ann = Run<QMCharacterReportPrefs>(QMReportKind::kCharacter, [](auto& p) { p.CharacterName = "ANN"; });
    EXPECT_EQ(ann[5], "ANN -- speeches: 5000 (50% of all); words of dialogue: 10000 (50% of all).");
}

}  // namespace
