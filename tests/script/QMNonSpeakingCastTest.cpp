/*
 * Checks the cast list of a scene and the helpers for adding characters who do not speak. A short
 * styled script supplies the speaking cast, and entries added through the scene then influence the
 * suggested name. Refused names are observed through a recorder that temporarily replaces the
 * global dialog factory.
 */
#include "QMNonSpeakingCast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlertRecorder.h"
#include "QMScene.h"
#include "QMScript.h"
#include "ScriptTestSupport.h"

namespace {

// One scene whose cues name JOHN three ways and MARY once.
const std::string kJohnAndMary = "INT. A\rJOHN\rhi\rMARY\ryo\rJOHN (V.O.)\rx\rjohn\ry";
// One style for each of the nine paragraphs: 5 goes with the cue names and 7 with the lines below
// them.
const std::vector<int32_t> kJohnAndMaryStyles = {3, 5, 7, 5, 7, 5, 7, 5, 7};

std::vector<std::string> NonSpeakingCastNames(const QMCastEntryList& cast) {
    std::vector<std::string> names;
    // The "?" suffix marks an entry that does not speak, so one string comparison checks both name
    // and flag.
    for (const QMCastEntry& entry : cast.GetEntries()) names.push_back(entry.name + (entry.speaking ? "" : "?"));
    return names;
}

// The test's alert recorder stands in for the program's alerts while it lives.
struct NonSpeakingAlerts {
    // The initializer saves the current factory before the body replaces it; the destructor puts
    // it back, because the recorder dies with this object.
    NonSpeakingAlerts() : program(QMDialogFactory::Instance()) { QMDialogFactory::SetInstance(&recorder); }
    ~NonSpeakingAlerts() { QMDialogFactory::SetInstance(program); }
    QMDialogFactory* program;
    qmtest::AlertRecorder recorder;
};

}  // namespace

TEST(QMNonSpeakingCast, TheSpeakingCastIsEachBareNameOnceInCapitals) {
    ScriptFixture f(kJohnAndMary, kJohnAndMaryStyles);
    const QMScene scene(&f.Text(), 0);
    for (int32_t sort : {0, 1}) {  // by name, speaking first
        f.script->SetCastSortOption(sort);
        // The list is rebuilt after each change of option, so each pass checks a list made under
        // its own sort order.
        scene.RebuildCastList();
        EXPECT_EQ(NonSpeakingCastNames(scene.GetCastList()), (std::vector<std::string>{"JOHN", "MARY"})) << sort;
    }
}

TEST(QMNonSpeakingCast, TheSuggestionCountsOnFromTheHighestNewCharacter) {
    ScriptFixture f(kJohnAndMary, kJohnAndMaryStyles);
    const QMScene scene(&f.Text(), 0);
    EXPECT_EQ(SuggestNonSpeakingName(scene), "NEW CHARACTER");
    scene.AddCastEntry("NEW CHARACTER", "", false);
    EXPECT_EQ(SuggestNonSpeakingName(scene), "NEW CHARACTER 2");
    // The next number follows the highest one in use, not the count of entries: with the plain
    // name and 4 present, the suggestion is 5 and the gap at 2 and 3 stays.
    scene.AddCastEntry("NEW CHARACTER 4", "", false);
    EXPECT_EQ(SuggestNonSpeakingName(scene), "NEW CHARACTER 5");
    // A number too large to count on still gives a name, never a wrapped one.
    scene.AddCastEntry("NEW CHARACTER 99999999999999999999999", "", false);
    const std::string huge = SuggestNonSpeakingName(scene);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(huge.rfind("NEW CHARACTER 9", 0), 0u) << huge;
}

TEST(QMNonSpeakingCast, BlankAndDuplicateNamesAreRefusedWithTheirAlerts) {
    ScriptFixture f(kJohnAndMary, kJohnAndMaryStyles);
    const QMScene scene(&f.Text(), 0);
    NonSpeakingAlerts alerts;
    EXPECT_FALSE(CheckNonSpeakingCharacterName("", scene));
    EXPECT_FALSE(CheckNonSpeakingCharacterName("  ", scene));
    EXPECT_FALSE(CheckNonSpeakingCharacterName("mary", scene));
    EXPECT_TRUE(CheckNonSpeakingCharacterName("Guard", scene));
    // Three refusals give three alerts, and the accepted "Guard" adds none.
    EXPECT_EQ(alerts.recorder.alerts,
              (std::vector<std::string>{"Non-speaking characters cannot have blank names",
                                        "Non-speaking characters cannot have blank names",
                                        "MARY is already in the scene"}));
    // Refusing changes nothing in the cast.
    EXPECT_EQ(NonSpeakingCastNames(scene.GetCastList()), (std::vector<std::string>{"JOHN", "MARY"}));
}
