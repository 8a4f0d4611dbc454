#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMMacroListEdits.h"
#include "QMMacroObject.h"

namespace {

const std::string kNone = "(no elements)";
const std::vector<std::string> kElements{"Scene Heading", "Action", "Character", "Dialogue"};
const std::string kEnd(1, QMMacroObject::kListEnd);

QMMacroList Named(const std::vector<std::string>& names) {
    QMMacroList macros;
    for (const std::string& name : names) {
        macros.emplace_back();
        macros.back().SetName(name);
    }
    return macros;
}

}  // namespace

TEST(QMMacroListEdits, ANewMacroIsNumberedAfterTheLargestNumberedOne) {
    struct Case {
        std::vector<std::string> names;
        std::string expected;
    };
    const Case cases[] = {
        {{"INT", "EXT"}, "Macro 1"},
        {{"Macro 1", "Macro 7", "Macro 3"}, "Macro 8"},
        {{"Macro   4"}, "Macro 5"},      // blanks before the number are skipped
        {{"Macro"}, "Macro 1"},          // no number counts as -1
        {{"Macros galore"}, "Macro 1"},  // neither does text
        {{"Macro12"}, "Macro 13"},       // the number may follow the stem at once
    };
    for (const Case& c : cases) EXPECT_EQ(QMNewMacroName(Named(c.names), "Macro "), c.expected) << c.names.front();
}

TEST(QMMacroListEdits, ActivateInTextAndChoiceGoBothWays) {
    struct Case {
        std::vector<bool> chosen;
        std::string text;
    };
    const Case cases[] = {
        {{true, true, true, true}, "All"},
        {{false, false, false, false}, kNone},
        {{false, true, false, true}, "Action" + kEnd + "Dialogue" + kEnd},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QMActivateInText(kElements, c.chosen, kNone), c.text);
        EXPECT_EQ(QMActivateInSelection(c.text, kElements, kNone), c.chosen) << c.text;
    }
    // An empty list works everywhere, as "All" does.
    EXPECT_EQ(QMActivateInSelection("", kElements, kNone), std::vector<bool>(4, true));
}

// A name the script no longer has selects nothing; text after the last
// end mark is left out.
TEST(QMMacroListEdits, OnlyNamesTheScriptHasAreChosen) {
    const std::string text = "Shot" + kEnd + "Character" + kEnd + "Action";
    EXPECT_EQ(QMActivateInSelection(text, kElements, kNone), (std::vector<bool>{false, false, true, false}));
}

TEST(QMMacroListEdits, TheActivateInTextStopsBeforeItWouldPass255Characters) {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'F'; ++c) names.push_back(std::string(60, c));
    std::vector<bool> chosen(names.size(), true);
    chosen.back() = false;
    const std::string text = QMActivateInText(names, chosen, kNone);
    EXPECT_EQ(text.size(), 4u * 61u);
    EXPECT_EQ(text.substr(183, 60), std::string(60, 'D'));
}

// "All" (what the dialog stores when every element is chosen) works in
// every element, as an empty list does; the none text in none.
TEST(QMMacroListEdits, AMacroActiveInAllWorksInEveryElement) {
    QMMacroObject macro;
    macro.SetActivateInList(QMMacroObject::kActivateInAll);
    EXPECT_TRUE(macro.IsActiveIn("Action"));
    EXPECT_TRUE(macro.IsActiveIn("Transition"));
    macro.SetActivateInList(kNone);
    EXPECT_FALSE(macro.IsActiveIn("Action"));
}
