// The words a script teaches the spelling check, and the engine's answers
// for them in running text with the real en_US dictionary.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMCharacter.h"
#include "QMSPTextData.h"
#include "QMScriptSpellingWords.h"
#include "QMSpellCheckEngineImp.h"
#include "RealScriptSupport.h"
#include "SpellingFixture.h"

namespace {

TEST(QMScriptSpellingWords, EveryWordOfTheNamesAndListsInItsFourCasesAsTheCheckLooksItUp) {
    RealScript script;
    QMSPTextData& data = script.Text().GetTextData();
    // The lists are emptied first because the comparison below is exact: any entry already in the
    // script would add words that are not expected.
    data.GetTypefillCharacters().clear();
    data.GetTypefillCharacters().emplace_back("ZORBULON");
    data.GetTypefillCharacters().emplace_back("Qwillyx von Trapp");
    data.GetTypefillLocations().clear();
    data.GetTypefillLocations().emplace_back("ZENTHAVEN DOCKS");
    data.GetTypefillExtensions().clear();
    // The parentheses are dropped but the periods stay, so the taught word is "V.O.".
    data.GetTypefillExtensions().emplace_back("(V.O.)");
    data.GetTypefillSceneIntros().clear();
    data.GetTypefillTimesOfDay().clear();
    data.GetTypefillTransitions().clear();
    // Each word is taught as written, in capitals, in small letters and with only its first letter
    // capital. The written form equals one of the other three here, so the seven words give 7 x 3
    // = 21 entries, with no duplicates.
    EXPECT_THAT(QMScriptSpellingWords(script.Text()),
                testing::UnorderedElementsAre("ZORBULON", "Zorbulon", "zorbulon", "Qwillyx", "QWILLYX", "qwillyx",
                                              "von", "VON", "Von", "Trapp", "TRAPP", "trapp", "ZENTHAVEN",
                                              "Zenthaven", "zenthaven", "DOCKS", "Docks", "docks", "V.O.", "V.o.", "v.o."));
}

TEST(QMScriptSpellingWords, TaughtToTheEngineTheyPassInRunningTextWithAPossessive) {
    SpellingFixture spelling;
    QMSpellCheckEngineImp& engine = spelling.Started();
    ASSERT_TRUE(engine.IsSpellingLoaded());
    RealScript script;
    QMSPTextData& data = script.Text().GetTextData();
    // This time the lists are only added to, so whatever the script already holds is taught as
    // well.
    data.GetTypefillCharacters().emplace_back("ZORBULON");
    data.GetTypefillExtensions().emplace_back("(V.O.)");
    QMTeachScriptWords(script.Text(), engine);
    struct Case {
        const char* word;
        QMSpellingProblemKind kind;
    };
    // The last cases mark the limits. One letter too many ("Zorbulonn") is still misspelt, and a
    // possessive ending does not excuse a wrong stem, as "Teh's" shows. "V.O.)" passes with its
    // closing parenthesis attached.
    for (const Case& c : {Case{"Zorbulon", kNothingToReport}, Case{"ZORBULON", kNothingToReport},
                          Case{"zorbulon,", kNothingToReport}, Case{"Zorbulon's", kNothingToReport},
                          Case{"ZORBULON'S", kNothingToReport}, Case{"Zorbulonn", kMisspeltWord},
                          Case{"V.O.)", kNothingToReport}, Case{"Teh's", kMisspeltWord}}) {
        engine.ResetContext(1);
        // Without a word before it, "zorbulon," could be reported for its small first letter.
        engine.CheckWord("Then", 1);  // not a sentence start
        EXPECT_EQ(engine.CheckWord(c.word, 1), c.kind) << c.word;
    }
}

}  // namespace
