#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSpellCheckDocData.h"
#include "QMTestSupport.h"
#include "QMTxTextSpellMgr.h"
#include "QMUserDictionary.h"
#include "RealScriptSupport.h"
#include "SpellingFixture.h"

namespace {

using Range = QMGenericRange<int>;

// A script over the real text with the real en_US dictionary behind its
// session.
struct SpellScript : RealScript {
    explicit SpellScript(const Paragraphs& paragraphs) {
        Put(paragraphs);
        session = std::make_unique<QMTxTextSpellMgr>(&Tx(), std::make_shared<QMIgnoreUncapInParentheticals>(Text()));
    }
    // Every problem from the start, as the spelling dialog walks them:
    // each search starts where the last problem ended.
    std::vector<std::string> Problems(std::vector<int32_t>* kinds = nullptr) {
        std::vector<std::string> found;
        const std::string chars = Chars();
        session->ResetContext(1);
        int32_t at = 0;
        for (;;) {
            const QMSpellingProblem problem = session->FindNextProblem(QMRangeSpec(at, Tx().GetTextLength()), 1);
            if (problem.kind == QMSpellingResult::kNothingFound) break;
            found.push_back(chars.substr(problem.start, problem.end - problem.start));
            if (kinds) kinds->push_back(problem.kind);
            at = problem.end;
        }
        return found;
    }
    SpellingFixture spelling;
    std::unique_ptr<QMTxTextSpellMgr> session;
};

TEST(QMTxTextSpellMgrTest, ScannerTakesWordsBetweenDelimiters) {
    struct Case {
        std::string text;
        int32_t from;
        std::string word;
        int32_t start, end;
    };
    const std::vector<Case> cases = {
        {"  door.\rNext", 0, "door.\r", 2, 8},        // the paragraph mark ends the word
        {"a \"quote\" here", 1, "quote", 3, 8},
        {"won[]der full", 0, "wonder", 0, 8},         // an embedded object inside a word
        {"em\x97" "dash", 0, "em", 0, 2},
        {"it's well-known", 4, "well-known", 5, 15},
        {"  \r", 0, "\r", 2, 3},                      // a paragraph mark after blanks is a word
    };
    for (const Case& c : cases) {
        const QMSpellWord word = QMTxTextSpellMgr::ScanWord(c.text, c.from);
        EXPECT_TRUE(word.found) << c.text;
        EXPECT_EQ(word.text, c.word) << c.text;
        EXPECT_EQ(word.start, c.start) << c.text;
        EXPECT_EQ(word.end, c.end) << c.text;
    }
    EXPECT_FALSE(QMTxTextSpellMgr::ScanWord("  (*) ", 0).found);
    const QMSpellWord first = QMTxTextSpellMgr::ScanWord(std::string(300, 'k'), 0);
    EXPECT_EQ(first.text.size(), 255u);
    const QMSpellWord second = QMTxTextSpellMgr::ScanWord(std::string(300, 'k'), first.end);
    EXPECT_EQ(second.text.size(), 45u);
}

TEST(QMTxTextSpellMgrTest, FindsMisspellingsOfAScriptInTextOrder) {
    SpellScript s(Paragraphs{{"Teh door opens. SARAH enters, carrying a recieve.", "Action"},
                   {"SARAH", "Character"},
                   {"(quietly)", "Parenthetical"},
                   {"Wher is he? I mean... where is he?", "Dialogue"},
                   {"She sits on the the couch. (she waits.) caf\xE9 time.", "Action"}});
    std::vector<int32_t> kinds;
    // The lower-case starts after "(" and "..." and in the parenthetical
    // pass; en_US has no accented words, so the accented one is reported.
    EXPECT_EQ(s.Problems(&kinds), (std::vector<std::string>{"Teh", "recieve", "Wher", "the", "caf\xE9"}));
    EXPECT_EQ(kinds,
              (std::vector<int32_t>{kMisspeltWord, kMisspeltWord, kMisspeltWord, kRepeatedWord, kMisspeltWord}));
    const std::vector<std::string> suggestions = s.spelling.engine->GetSuggestions("recieve");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), "receive");
}

TEST(QMTxTextSpellMgrTest, SentenceStartAndRepeatRules) {
    struct Case {
        const char* text;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"He left. then he came back.", {"then"}},       // single period and a blank: reported
        {"He left... then he came back.", {}},           // an ellipsis does not end a sentence
        {"He left. . . then he came back.", {}},
        {"He left. (then he came back.)", {}},       // after an opening parenthesis
        {"He said it it twice.", {"it"}},
        {"He said it (it twice).", {}},                  // after an opening parenthesis
        {"He said it \"it\" twice.", {}},                // after a quotation mark
    };
    for (const Case& c : cases) {
        SpellScript s(Paragraphs{{c.text, "Action"}});
        EXPECT_EQ(s.Problems(), c.problems) << c.text;
    }
    // The parenthetical policy: a lower-case start in a parenthetical passes.
    SpellScript s(Paragraphs{{"Hello.", "Dialogue"}, {"beat", "Parenthetical"}, {"ok then.", "Dialogue"}});
    EXPECT_EQ(s.Problems(), std::vector<std::string>{"ok"});
}

TEST(QMTxTextSpellMgrTest, OptionsTurnOffRepeatsAndCapitalisation) {
    SpellScript s(Paragraphs{{"He left. then he said it it.", "Action"}});
    s.spelling.Started().SetCheckCapitalization(false);
    s.spelling.engine->SetCheckRepeatedWords(false);
    EXPECT_TRUE(s.Problems().empty());
}

TEST(QMTxTextSpellMgrTest, IgnoreOnceIgnoreAllAndLearn) {
    SpellScript s(Paragraphs{{"Zorbleck meets Quenvia. Zorbleck waves. Krandle smiles.", "Action"}});
    EXPECT_EQ(s.Problems(), (std::vector<std::string>{"Zorbleck", "Quenvia", "Zorbleck", "Krandle"}));
    s.session->IgnoreOnce(Range(24, 32));
    EXPECT_EQ(s.Problems(), (std::vector<std::string>{"Zorbleck", "Quenvia", "Krandle"}));
    s.session->IgnoreAll("Zorbleck");
    EXPECT_EQ(s.Tx().GetSpellCheckData().GetIgnoredWords(), std::set<std::string>{"Zorbleck"});
    EXPECT_EQ(s.Problems(), (std::vector<std::string>{"Quenvia", "Krandle"}));
    s.session->LearnWord("Quenvia");
    EXPECT_EQ(s.Problems(), (std::vector<std::string>{"Krandle"}));
    EXPECT_EQ(s.spelling.engine->GetUserDictionary()->GetWords(), std::vector<std::string>{"Quenvia"});
    // The session hands its document's words to the engine at every
    // search, so another document's list does not bring Zorbleck back.
    ReplaceIgnoredWords({});
    EXPECT_EQ(s.Problems(), (std::vector<std::string>{"Krandle"}));
    // Empty ranges are dropped; ranges stay in start order.
    s.session->IgnoreOnce(Range(5, 5));
    s.session->IgnoreOnce(Range(0, 3));
    EXPECT_EQ(s.Tx().GetSpellCheckData().GetIgnoredRanges(), (std::vector<Range>{Range(0, 3), Range(24, 32)}));
}

TEST(QMTxTextSpellMgrTest, EmptyDocumentAndMissingDictionaryFindNothing) {
    {
        SpellScript empty(Paragraphs{});
        EXPECT_TRUE(empty.Problems().empty());
    }

    qmtest::TempDir folder;
    RealScript script;
    script.Put({{"Teh door.", "Action"}});
    SpellingFixture spelling({folder.Path().string()});
    QMTxTextSpellMgr session(&script.Tx(), nullptr);
    EXPECT_EQ(session.FindNextProblem(QMProgramRangeSpecs::Document(), 1), QMSpellingProblem{});
    session.IgnoreAll("Teh");
    session.LearnWord("Teh");
    EXPECT_TRUE(script.Tx().GetSpellCheckData().GetIgnoredWords().empty());
    EXPECT_FALSE(spelling.engine->GetStatusMessage().empty());

    QMTxTextSpellMgr noText(nullptr, nullptr);
    EXPECT_FALSE(noText.GetWordAt(0).found);
}

}  // namespace
