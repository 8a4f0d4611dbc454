// Two scripts compared into a new one, read back as a writer sees it:
// unchanged text black, removed text red and struck out, added text blue,
// all on white ("{+added+}", "[-removed-]", "|" a return).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompareSupport.h"

using namespace comparetest;

namespace {

// One row of the table below: the paragraphs of both scripts and the result in the notation
// Marked() writes. The name only labels a failure.
struct Case {
    const char* name;
    std::vector<std::string> older;
    std::vector<std::string> newer;
    const char* expected;
};

}  // namespace

// A whole paragraph that has gone or come takes its return into the marks. Between matching
// paragraphs the changed ones are compared by words, where a word takes its following blank along
// but not its full stop, as "[-love -]" and "[-stops-]" show.
TEST(QMCompareDocument, MarksWhatChangedParagraphByParagraphThenWordByWord) {
    // Declared before the scripts, so that it is constructed before them and destroyed after them.
    // Keep that order, since the scripts' texts run on this engine.
    Engine engine;
    const Case cases[] = {
        {"identical", {"INT. HOUSE", "Ann waits.", "Bob comes in."}, {"INT. HOUSE", "Ann waits.", "Bob comes in."},
         "INT. HOUSE|Ann waits.|Bob comes in."},
        {"paragraph inserted", {"One.", "Three."}, {"One.", "Two.", "Three."}, "One.|{+Two.|+}Three."},
        {"paragraph deleted", {"One.", "Two.", "Three."}, {"One.", "Three."}, "One.|[-Two.|-]Three."},
        {"last paragraph deleted", {"One.", "Two."}, {"One."}, "One.|[-Two.-]"},
        {"paragraph added at the end", {"One."}, {"One.", "Two."}, "One.|{+Two.+}"},
        {"paragraph moved", {"A a.", "B b.", "C c."}, {"B b.", "C c.", "A a."}, "[-A a.|-]B b.|C c.|{+A a.+}"},
        {"word changed in a speech",
         {"BOB", "I love you so much.", "ANN"},
         {"BOB", "I adore you so much.", "ANN"},
         "BOB|I [-love -]{+adore +}you so much.|ANN"},
        {"two paragraphs changed in a row form one gap",
         {"Start.", "The red car.", "It stops.", "End."},
         {"Start.", "The blue car.", "It goes.", "End."},
         "Start.|The [-red -]{+blue +}car.|It [-stops-]{+goes+}.|End."},
        {"second script empty", {"Ann waits.", "Bob runs."}, {}, "[-Ann waits.|Bob runs.-]"},
        {"first script empty", {}, {"Ann waits."}, "{+Ann waits.+}"},
        {"both empty", {}, {}, ""},
        {"no paragraph in common", {"the dog runs"}, {"the cat runs"}, "the [-dog -]{+cat +}runs"},
        {"letter case counts", {"Hello"}, {"hello"}, "[-Hello-]{+hello+}"},
        {"a trailing blank counts", {"Go.", "Stop"}, {"Go.", "Stop "}, "Go.|[-Stop-]{+Stop +}"},
        {"repeated empty paragraphs match in order", {"A", "", "", "B"}, {"A", "", "B"}, "A||[-|-]B"},
    };
    for (const Case& c : cases) {
        // Actions() gives both scripts the same element throughout, so a difference in these cases
        // comes from the text alone. An empty list leaves the script without inserted paragraphs.
        Script older(Actions(c.older));
        Script newer(Actions(c.newer));
        // Taken before the compare runs, because the check at the end of the loop needs the text
        // as it was.
        const std::string olderBytes = older.document.GetSPText().GetText({0, older.document.GetSPText().GetTextLength()});
        Compared compared(older, newer);
        EXPECT_TRUE(compared.ok) << c.name;
        // For "paragraph moved" the marks read "[-A a.|-]" at the front and "{+A a.+}" at the end:
        // a move shows as a removal and an addition. The added copy has no "|" because it is the
        // last paragraph and no return follows it.
        EXPECT_EQ(compared.Marks(), c.expected) << c.name;
        // Neither input changes.
        EXPECT_EQ(older.document.GetSPText().GetText({0, older.document.GetSPText().GetTextLength()}), olderBytes)
            << c.name;
    }
}

TEST(QMCompareDocument, ParagraphsKeepTheirElementsAndEqualTextOfAnotherElementMatches) {
    Engine engine;
    Script older({{"INT. HOUSE", "Scene Heading"}, {"BOB", "Character"}, {"Hi.", "Dialogue"}});
    Script newer({{"INT. HOUSE", "Scene Heading"}, {"BOB", "Action"}, {"Hello.", "Dialogue"}, {"ANN", "Character"}});
    Compared compared(older, newer);
    // "BOB" matches although its element changed; it is written as the
    // first script has it.
    EXPECT_EQ(compared.Marks(), "INT. HOUSE|BOB|[-Hi-]{+Hello+}.|{+ANN+}");
    // The removed "Hi" and the added "Hello" stand in one paragraph, so four names come back
    // rather than five. "BOB" is Character here, while the newer script has it as Action.
    EXPECT_EQ(ElementsOf(compared.result.script()),
              (std::vector<std::string>{"Scene Heading", "Character", "Dialogue", "Character"}));
}

TEST(QMCompareDocument, ElementsOnlyTheSecondScriptDefinesFollowTheFirstScriptsElements) {
    Engine engine;
    Script older(Actions({"One."}));
    Script newer;
    // The element has to be in the list before InsertParagraphs is given that list with a
    // paragraph that names it.
    newer.script().GetElementList().Append(DefineCourierElement(*newer.document.GetText(), "Montage", 90, 500));
    InsertParagraphs(*newer.document.GetText(), newer.script().GetElementList(),
                     {{"One.", "Action"}, {"Quick cuts.", "Montage"}});
    Compared compared(older, newer);
    std::vector<std::string> names;
    // The result script starts with the same four elements as both inputs, so this list would also
    // show a duplicate if the compare appended one it already had.
    for (const QMElement& element : compared.result.script().GetElementList().GetElements())
        names.push_back(element.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Scene Heading", "Action", "Character", "Dialogue", "Montage"}));
    EXPECT_EQ(ElementsOf(compared.result.script()), (std::vector<std::string>{"Action", "Montage"}));
}

namespace {

// A compare whose writer cancels at the n-th question.
class CancelledCompare : public QMCompareDocument {
public:
    CancelledCompare(QMScript& a, QMScript& b, QMSPText& out, int at) : QMCompareDocument(&a, &b, &out), fAt(at) {}
    // Counts before comparing, so 1 cancels at the first question. With >= the answer stays true
    // if the compare asks again after it was cancelled.
    bool IsCancelled() override { return ++fAsked >= fAt; }

private:
    int fAt;
    int fAsked = 0;
};

}  // namespace

TEST(QMCompareDocument, CancellingAtAnyQuestionAnswersFalse) {
    Engine engine;
    Script older(Actions({"One.", "The red car.", "End."}));
    // The changed word between two equal paragraphs is what makes the compare reach its word
    // comparison, and with it the later questions.
    Script newer(Actions({"One.", "The blue car.", "End."}));
    // Asked after each script's paragraphs and around each side of the
    // word comparison.
    for (int at = 1; at <= 5; ++at) {
        // A new result for each round keeps whatever a cancelled compare has written out of the
        // next one.
        Script result;
        CancelledCompare compare(older.script(), newer.script(), result.document.GetSPText(), at);
        EXPECT_FALSE(compare.CompareDocuments()) << at;
    }
}
