/*
 * Builds short scripts on ten-line pages and checks which text offset starts each page once the
 * screenplay rules have moved a page end. In most tests the paragraphs before the one of interest
 * are one-line actions, so an index into starts is also a line count. Put inserts and lays out in
 * one step, so a test sets the sentence option before it, or calls LayOut again after changing it.
 * The last tests make the rules fail and expect the page end that the engine chooses by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PageScript.h"
#include "TxDocument.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxPageHook.h"
#include "TxProcTable.h"
#include "TxTextBlock.h"

namespace {

constexpr int32_t kRulesPage = 10;  // lines a page

// One line of a Dialogue paragraph (50 characters wide): the words padded
// to 45 characters and a blank; every chunk begins with a word too long to
// end the line before.
std::string Chunk(std::string words) {
    // The blank goes in before the padding so that the last word stays apart from the run of z. A
    // chunk is 46 characters with its closing blank, so a following word of five letters would
    // reach 51 and wraps at width 50. A shorter first word could stay on the line before and spoil
    // the line count.
    words += " ";
    while (words.size() < 45) words += "z";
    return words + " ";
}

// Needs at least one chunk, because pop_back on an empty string is undefined. Dropping the final
// blank leaves the speech ending in its padding, so n chunks give 46n - 1 characters on n lines.
std::string Speech(const std::vector<std::string>& chunks) {
    std::string out;
    for (const std::string& c : chunks) out += Chunk(c);
    out.pop_back();
    return out;
}

TEST(PageBreakRules, HeadingAtPageBottomMovesToNextPage) {
    PageScript s;
    s.Put(Then(ActionParagraphs(9), {{"INT. HALL - DAY", "Scene Heading"}, {"She runs.", "Action"}}), kRulesPage);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[9]}));
}

TEST(PageBreakRules, HeadingStaysWhenTheNextPageStartsWithAHeading) {
    PageScript s;
    s.Put(Then(ActionParagraphs(9), {{"INT. HALL - DAY", "Scene Heading"}, {"EXT. YARD - DAY", "Scene Heading"},
                            {"She runs.", "Action"}}),
          kRulesPage);
    // Moving the first heading would gain nothing here, as what follows it is another heading.
    // Page one keeps all ten lines.
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[10]}));
}

TEST(PageBreakRules, LoneCueMovesWithItsSpeech) {
    PageScript s;
    s.Put(Then(ActionParagraphs(9), {{"ANNA", "Character"}, {"Come here.", "Dialogue"}, {"He goes.", "Action"}}), kRulesPage);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[9]}));
}

TEST(PageBreakRules, LoneCueTakesTheHeadingAboveIt) {
    PageScript s;
    s.Put(Then(ActionParagraphs(8), {{"INT. HALL - DAY", "Scene Heading"}, {"ANNA", "Character"},
                            {"Come here.", "Dialogue"}, {"He goes.", "Action"}}),
          kRulesPage);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[8]}));
}

TEST(PageBreakRules, TwoLineSpeechSplitOneAndOneMovesWholeWithItsCue) {
    PageScript s;
    const std::string speech = Speech({"Listen to me now", "Because nothing else will do"});
    s.Put(Then(ActionParagraphs(8), {{"ANNA", "Character"}, {speech, "Dialogue"}, {"He goes.", "Action"}}), kRulesPage);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[8]}));
}

TEST(PageBreakRules, TransitionAtPageTopPullsTheLineBeforeIt) {
    PageScript s;
    s.Put(Then(ActionParagraphs(10), {{"CUT TO:", "Transition"}, {"INT. HALL - DAY", "Scene Heading"}}), kRulesPage);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[9]}));
}

TEST(PageBreakRules, TransitionAfterASpeechPullsTheWholeSpeechAndCue) {
    PageScript s;
    const std::string speech = Speech({"Listen to me now", "Because nothing else will do"});
    s.Put(Then(ActionParagraphs(7), {{"ANNA", "Character"}, {speech, "Dialogue"}, {"CUT TO:", "Transition"}}), kRulesPage);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[7]}));
}

// Four actions, a cue and a six-line speech: its last line would stand
// alone on the next page.
struct LongSpeech {
    LongSpeech(PageScript& s, const std::string& text) : speech(text) {
        s.Put(Then(ActionParagraphs(4), {{"ANNA", "Character"}, {speech, "Dialogue"}, {"He goes.", "Action"}}), kRulesPage);
        start = s.starts[5];
        for (const PageScript::Line& line : s.Lines())
            if (line.offset >= start && line.offset < s.starts[6]) lines.push_back(line.offset);
    }
    // Gives the document offset of the first match, case included. The word must occur in the
    // speech, since a failed search would still yield a number.
    int32_t Find(const std::string& word) const { return start + static_cast<int32_t>(speech.find(word)); }
    std::string speech;
    int32_t start = 0;
    std::vector<int32_t> lines;
};

// The one sentence end inside the text is the period before "Then"; the other marks are commas,
// which do not count. That leaves a single place for a sentence break.
const char* const kSentence =
    "Listen to me now because nothing else will do for us, whatever you heard about it all "
    "from them and the people in the town, they were lying about the rain. Then we left the "
    "house and walked down to the river where the boats were, and something more happened "
    "there that I will tell you about, finally done.";

TEST(PageBreakRules, SpeechWidowPullsOneLineWhenSentenceBreaksAreOff) {
    PageScript s;
    s.Text().SetBreakDialogueAndActionAtSentences(false);
    const LongSpeech fixture(s, kSentence);
    ASSERT_EQ(fixture.lines.size(), 6u);
    // One line is pulled over to join the last, so the speech splits four and two and page one
    // holds nine lines.
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, fixture.lines[4]}));
    // The sentence that the option breaks before starts inside a line
    // above the break.
    EXPECT_LT(fixture.Find("Then"), fixture.lines[4]);
    // "Then" starts no line here, so a page that begins with it can come only from breaking a line
    // in the middle.
    EXPECT_EQ(std::count(fixture.lines.begin(), fixture.lines.end(), fixture.Find("Then")), 0);
}

TEST(PageBreakRules, SpeechBreaksAtTheSentenceStartWhenTheOptionIsOn) {
    PageScript s;
    s.Text().SetBreakDialogueAndActionAtSentences(true);
    const LongSpeech fixture(s, kSentence);
    ASSERT_EQ(fixture.lines.size(), 6u);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, fixture.Find("Then")}));
}

// Switching the option lays the pages out again at once: the page end
// moves to the sentence start and back without an edit of the text.
TEST(PageBreakRules, SwitchingSentenceBreaksLaysThePagesOutAgain) {
    PageScript s;
    s.Text().SetBreakDialogueAndActionAtSentences(false);
    const LongSpeech fixture(s, kSentence);
    ASSERT_EQ(fixture.lines.size(), 6u);
    ASSERT_EQ(s.PageStarts(), (std::vector<int32_t>{0, fixture.lines[4]}));
    s.Text().SetBreakDialogueAndActionAtSentences(true);
    // The text is not invalidated first, unlike in SetPages, so the new page end has to come from
    // setting the option.
    s.LayOut();
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, fixture.Find("Then")}));
    s.Text().SetBreakDialogueAndActionAtSentences(false);
    s.LayOut();
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, fixture.lines[4]}));
}

TEST(PageBreakRules, TitleAbbreviationIsNoSentenceEnd) {
    PageScript s;
    s.Text().SetBreakDialogueAndActionAtSentences(true);
    std::string text = kSentence;
    // The speech now reads "Then Dr. left the house". Taking that period for a sentence end would
    // offer a later break, before "left".
    text.replace(text.find("Then we"), 7, "Then Dr.");
    const LongSpeech fixture(s, text);
    ASSERT_EQ(fixture.lines.size(), 6u);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, fixture.Find("Then")}));
}

TEST(PageBreakRules, LineBeforeEndingASentenceKeepsTheLineBreak) {
    std::string text = kSentence;
    {
        PageScript probe;
        const LongSpeech fixture(probe, text);
        // The last word of the line above the break ends a sentence now.
        text[fixture.lines[4] - fixture.start - 2] = '.';
    }
    PageScript s;
    s.Text().SetBreakDialogueAndActionAtSentences(true);
    const LongSpeech fixture(s, text);
    ASSERT_EQ(fixture.lines.size(), 6u);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, fixture.lines[4]}));
}

TEST(PageBreakRules, SpeechWithoutSentenceEndMovesWholeWithItsCue) {
    PageScript s;
    s.Text().SetBreakDialogueAndActionAtSentences(true);
    const std::string speech = Speech({"Listen to me now", "Because nothing else will do", "Whatever you heard",
                                       "About the rain", "Something more", "Finally done"});
    s.Put(Then(ActionParagraphs(4), {{"ANNA", "Character"}, {speech, "Dialogue"}, {"He goes.", "Action"}}), kRulesPage);
    // No chunk contains a sentence end, so the speech cannot be split. Page one is left with the
    // four actions.
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[4]}));
}

TEST(PageBreakRules, SentenceEnds) {
    const struct {
        const char* text;
        int32_t index;
        bool end;
    } cases[] = {
        {"He left. She", 7, true},      {"See Dr. Smith", 6, false},   {"See Mr. Smith", 6, false},
        {"See Mrs. Smith", 7, false},   {"See Ms. Smith", 6, false},   {"On Elm Ave. now", 10, false},
        {"On Sun Blvd. now", 11, false}, {"On Elm St. now", 9, false},   {"Dr. Smith", 2, false},
        {"THE CEDAR. Then", 9, true},   {"THE GRAND. Then", 9, true},  {"Why? No", 3, true},
        {"Go! No", 2, true},            {"One; two", 3, true},         {"a.b", 1, false},
        {"He said, no", 7, false},      {"He left.  ", 9, true},
    };
    // The index is usually that of the mark itself. In the last case it is the second trailing
    // blank, so blanks after a sentence still count as its end, while "a.b" shows that a period
    // inside a word does not.
    for (const auto& c : cases)
        EXPECT_EQ(PageBreakRules::IsSentenceEnd(c.text, c.index), c.end) << c.text << " at " << c.index;
}

TEST(PageBreakRules, FailingRulesLeaveTheEnginesBreak) {
    PageScript s;
    // Without the program's default element the element lookup fails
    // inside the rules: the layout goes on with the engine's own break.
    QMExitHandlers::RunAll();
    s.Put(Then(ActionParagraphs(9), {{"INT. HALL - DAY", "Scene Heading"}, {"She runs.", "Action"}}), kRulesPage);
    // The same paragraphs start page two at starts[9] when the rules work, so starts[10] shows
    // that their result was dropped.
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[10]}));
}

// The block loader fails while the rules lay a block out from inside the
// page hook (when gFailInRules is set).
bool gFailInRules = false;
// With the flag off, or outside the page hook, blocks load through the default procedure, so
// ordinary layout goes on working while this one is installed.
int32_t LoadFailingInsideRules(TxDocRef document, int32_t index) {
    if (gFailInRules && TxInPageHook()) TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, index);
    return TxDefaultLoadBlockProc(document, index);
}

TEST(PageBreakRules, AnEngineFailureInsideTheRulesLeavesTheCallersFailureFrame) {
    PageScript s;
    s.Put(Then(ActionParagraphs(9), {{"INT. HALL - DAY", "Scene Heading"}, {"She runs.", "Action"}}), kRulesPage);
    TxDocumentHooks hooks;
    TxGetDocumentHooks(s.Document(), &hooks);
    // The hooks are read, changed in one slot and written back, which keeps the others, the page
    // hook among them.
    hooks.slot[kTxHookLoadBlock] = TxRegisterProc(&LoadFailingInsideRules);
    TxSetDocumentHooks(s.Document(), hooks, false);
    TxMemoryGlobals* const memory = TxGetGlobals(s.Document())->memory;
    gFailInRules = true;
    // The layout under the caller's frame ends normally with the engine's
    // own break, and the frame is still the one a later failure reaches.
    const int32_t code = TxCatchFailure(memory, [&] {
        // The pages were already laid out with working rules. Without this the layout could keep
        // them and never reach the failing loader.
        TxInvalidateAllText(s.Document());
        s.LayOut();
    });
    gFailInRules = false;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(s.PageStarts(), (std::vector<int32_t>{0, s.starts[10]}));
    // Raises a failure on the same memory after the layout, to show that a frame still catches it
    // and gets its code.
    EXPECT_EQ(TxCatchFailure(memory, [&] { TxRaiseFailure(memory, kTxErrBadArgument, 0); }), kTxErrBadArgument);
}

}  // namespace
