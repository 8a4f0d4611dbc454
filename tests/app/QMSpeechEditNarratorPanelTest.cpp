// The narrator's element checks and the voices sheet's naming rules.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "QMSpeechEditNarratorPanel.h"
#include "QMVoicePrefs.h"

namespace narrator_panel_test {

// Keeps the check boxes in a map from element index to checked state. Loading writes through
// SetElementChecked and saving reads through IsElementUnchecked, so a test can look at the boxes
// after a load and set them before a save.
class Checks : public QMSpeechEditNarratorPanel {
public:
    using QMSpeechEditNarratorPanel::QMSpeechEditNarratorPanel;
    void SetElementChecked(int32_t index, bool checked) override { checks[index] = checked; }
    // Looking up an index that is not in the map adds it as false, so a box nobody set counts as
    // unchecked.
    bool IsElementUnchecked(int32_t index) override { return !checks[index]; }
    std::map<int32_t, bool> checks;
};

std::vector<QMElement> Elements(std::vector<std::string> names) {
    std::vector<QMElement> elements;
    for (const std::string& name : names) {
        elements.emplace_back();
        elements.back().SetName(name);
    }
    return elements;
}

TEST(QMSpeechEditNarratorPanel, ASkippedElementShowsUncheckedAndSavingStoresTheUncheckedInUpperCase) {
    QMVoicePrefs prefs;
    // The preference holds "SHOT" while the element is named "Shot", so loading has to match them
    // whatever their case.
    prefs.SetSkippedElements({"SHOT"});
    Checks panel(Elements({"Action", "Shot", "Dialogue"}), prefs);
    panel.LoadElementChecks();
    EXPECT_EQ(panel.checks, (std::map<int32_t, bool>{{0, true}, {1, false}, {2, true}}));

    // With every box checked, saving must also remove the "SHOT" stored earlier: the stored set is
    // replaced, not added to.
    panel.checks = {{0, true}, {1, true}, {2, true}};
    panel.SaveElementChecks();
    EXPECT_TRUE(prefs.GetSkippedElements().empty());
    panel.checks[2] = false;
    panel.SaveElementChecks();
    EXPECT_EQ(prefs.GetSkippedElements(), (std::set<std::string>{"DIALOGUE"}));
}

// The largest number found plus one is used: 2, 9 and 3 give 10, and the extra spaces before the 9
// do not matter. Names with another stem are ignored, as if the list were empty.
TEST(QMCharacterVoices, NewActorNamesCountOnFromTheLargestNumber) {
    const struct {
        std::vector<std::string> actors;
        const char* name;
    } cases[] = {
        {{}, "Actor 1"},
        {{"Man 1", "Woman 1"}, "Actor 1"},
        {{"Actor 2", "Actor   9", "Actor 3"}, "Actor 10"},
        {{"Actor"}, "Actor 0"},  // the stem alone: no number counts as -1
        {{"Actors 5"}, "Actor 0"},
    };
    // The stem is passed with a trailing space, yet "Actor" and "Actors 5" still count as matches
    // without a number: they give -1 + 1 = 0, where an unrelated list gives 1.
    for (const auto& c : cases) EXPECT_EQ(QMCharacterVoices::NewActorName(c.actors, "Actor "), c.name);
}

TEST(QMCharacterVoices, PreviewSaysTheNameUpToItsRemark) {
    // The cut falls at the bracket itself, so the space before it stays in the text.
    EXPECT_EQ(QMCharacterVoices::PreviewText("Bob (the cook)"), "Hello, this is Bob ");
    EXPECT_EQ(QMCharacterVoices::PreviewText("Ann"), "Hello, this is Ann");
}

}  // namespace narrator_panel_test
