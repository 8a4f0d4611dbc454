#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PageBreakRules.h"
#include "PageScript.h"

namespace {

using Decision = PageBreakRules::SplitDecision;

// Every line start with its page, and the text.
struct Layout {
    std::string text;
    std::vector<std::pair<int32_t, int32_t>> lines;
    bool operator==(const Layout&) const = default;
};

Layout Paginate(const Paragraphs& paragraphs, int32_t linesPerPage, Decision decision) {
    PageScript s;
    auto* rules = dynamic_cast<PageBreakRules*>(s.Text().GetPaginator());
    EXPECT_NE(rules, nullptr);
    if (rules) rules->SetSplitDecision(decision);
    s.Text().SetBreakDialogueAndActionAtSentences(true);
    s.Put(paragraphs, linesPerPage);
    Layout out{s.Text().GetText(QMGenericRange<int>(0, s.Text().GetTextLength())), {}};
    for (const PageScript::Line& line : s.Lines()) out.lines.emplace_back(line.offset, line.page);
    return out;
}


// Speeches and action whose page ends the rules first move to a sentence
// start (or send on whole) and may then take back: a cue left alone above
// a paragraph sent on, a split leaving one line under the cue or carrying
// one over, a rest after the split that is one line, exactly two, or more,
// a speech longer than the lines the look-ahead keeps. Each is paginated
// with its page end at every line; deciding a split before building it
// must put every line where building it and looking puts it.
TEST(SplitDecision, DecidingBeforeBuildingPlacesEveryLineAsBuildingAndLooking) {
    const char* const kNoEnd =
        "and we walked on and on along the river without a word between us for the whole of the long "
        "afternoon while the boats went by";
    const char* const kLateEnd =
        "We walked on along the river without a word between us for the whole of the long afternoon. "
        "Then the boats went by";
    const char* const kEarlyEnd =
        "Go. We walked on along the river without a word between us for the whole of the long afternoon "
        "while the boats went by and the light failed over the water and nobody came to find us at all";
    const char* const kMany =
        "Listen to me. Nothing else will do for us now, whatever you heard about it from the people in "
        "the town. They were lying about the rain and the river and the boats; all of it. Then we left "
        "the house and walked down to the water where the boats were, and something happened there that "
        "I will tell you about once we are both well away from here and nobody is left to listen";
    const struct {
        const char* name;
        Paragraphs script;
    } cases[] = {
        {"speech without a sentence end", Then(ActionParagraphs(3), {{"ANNA", "Character"}, {kNoEnd, "Dialogue"}})},
        {"sentence end late in the speech", Then(ActionParagraphs(3), {{"ANNA", "Character"}, {kLateEnd, "Dialogue"}})},
        {"sentence end on the first line", Then(ActionParagraphs(2), {{"ANNA", "Character"}, {kEarlyEnd, "Dialogue"}})},
        {"speech after a parenthetical",
         Then(ActionParagraphs(2), {{"ANNA", "Character"}, {"(low)", "Parenthetical"}, {kLateEnd, "Dialogue"}})},
        {"long speech without a sentence end",
         Then(ActionParagraphs(2), {{"ANNA", "Character"}, {std::string(kNoEnd) + " " + kNoEnd + " " + kNoEnd, "Dialogue"}})},
        {"long speech", Then(ActionParagraphs(1), {{"ANNA", "Character"}, {kMany, "Dialogue"}, {"He goes.", "Action"}})},
        {"action paragraphs", Then(ActionParagraphs(2), {{kLateEnd, "Action"}, {kEarlyEnd, "Action"}, {kMany, "Action"}})},
        {"speech before a transition",
         Then(ActionParagraphs(1), {{"ANNA", "Character"}, {kMany, "Dialogue"}, {"CUT TO:", "Transition"}})},
    };
    for (const auto& c : cases) {
        for (int32_t lines = 4; lines <= 16; ++lines) {
            EXPECT_EQ(Paginate(c.script, lines, Decision::kAhead), Paginate(c.script, lines, Decision::kBuildAndLook))
                << c.name << ", " << lines << " lines a page";
        }
    }
}

// Random scenes of cues, speeches and action with sentences of every
// length, on pages of every height: the same lines either way.
TEST(SplitDecision, RandomScenesPlaceEveryLineAsBuildingAndLooking) {
    std::mt19937 random(11);
    const auto pick = [&](int n) { return static_cast<int>(random() % uint32_t(n)); };
    const auto paragraph = [&] {
        const char* words[] = {"we", "walked", "along", "the", "river", "without", "a", "word", "Dr.", "boats"};
        std::string out;
        for (int w = 0, n = 3 + pick(40); w < n; ++w) {
            out += words[pick(10)];
            out += pick(6) == 0 ? ". " : " ";
        }
        out.pop_back();
        return out;
    };
    for (int script = 0; script < 12; ++script) {
        Paragraphs p;
        for (int k = 0, n = 4 + pick(6); k < n; ++k) {
            switch (pick(4)) {
                case 0: p.push_back({paragraph(), "Action"}); break;
                case 1: p.push_back({"INT. HOUSE - NIGHT", "Scene Heading"}); break;
                default:
                    p.push_back({"ANNA", "Character"});
                    if (pick(3) == 0) p.push_back({"(low)", "Parenthetical"});
                    p.push_back({paragraph(), "Dialogue"});
            }
        }
        for (int32_t lines = 4; lines <= 13; ++lines) {
            EXPECT_EQ(Paginate(p, lines, Decision::kAhead), Paginate(p, lines, Decision::kBuildAndLook))
                << "script " << script << ", " << lines << " lines a page";
        }
    }
}

}  // namespace
