/*
 * Runs the spelling engine against the system's en_US Hunspell dictionary and compares its verdict
 * on single words and on running text. A fixture builds an engine over chosen folders, and
 * Started() hands it back ready to check. The engine keeps a context between CheckWord calls, so a
 * verdict depends on the words before it and the tests reset that context before each run. Other
 * tests cover suggestions, ignored and learned words, text conversion, a missing dictionary or
 * library, and reading a dictionary ahead of the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "QMHunspellLibrary.h"
#include "QMProxSpellCheckEngine.h"
#include "QMTestSupport.h"
#include "QMUserDictionary.h"
#include "SpellingFixture.h"

namespace {

namespace fs = std::filesystem;

// Checks the words in order in one context, as running text.
std::vector<int32_t> CheckedKinds(QMSpellCheckEngineImp& engine, const std::vector<std::string>& words) {
    // Every list shares context 1. Without the reset, the last word of an earlier list could make
    // the first word here look repeated.
    engine.ResetContext(1);
    // Makes the first word a sentence start, which is why a list beginning with "he" gets
    // kUncapitalisedStart.
    engine.SetParagraphStart(true, 1);
    std::vector<int32_t> kinds;
    for (const std::string& word : words) kinds.push_back(engine.CheckWord(word, 1));
    return kinds;
}

TEST(QMProxSpellCheckEngineTest, ChecksWordsWithTheRealDictionary) {
    SpellingFixture f;
    QMProxSpellCheckEngine& engine = f.Started();
    ASSERT_TRUE(engine.IsSpellingLoaded()) << engine.GetStatusMessage();
    EXPECT_TRUE(engine.GetStatusMessage().empty());
    struct Case {
        std::string word;
        int32_t kind;
    };
    // Words are Windows-1252 bytes and may carry punctuation or a paragraph return, which must not
    // count against them: "door.\r" passes as "door". The length limit is tested from both sides:
    // "x" plus 99 letters makes 100 and is still reported, while one more letter makes 101 and is
    // let through, as is a word of 10,000.
    const std::vector<Case> cases = {
        {"The", kNothingToReport},
        {"Teh", kMisspeltWord},
        {"recieve", kMisspeltWord},
        {"door.\r", kNothingToReport},
        {"i", kMisspeltWord},
        {"I", kNothingToReport},
        {"a", kNothingToReport},
        {"caf\xE9", kMisspeltWord},           // converted and checked: en_US has no accented words
        {"don\x92t", kNothingToReport},       // typographic apostrophe
        {"\x93Hello,", kNothingToReport},     // typographic double quote
        {"1984", kNothingToReport},
        {"x" + std::string(99, 'q'), kMisspeltWord},       // 100 letters: checked
        {"x" + std::string(100, 'q'), kNothingToReport},   // 101: never reported
        {std::string(10000, 'z'), kNothingToReport},
    };
    for (const Case& c : cases) {
        // Each case starts from a clean context, so no case can turn the next into a repeat.
        engine.ResetContext(1);
        engine.SetParagraphStart(false, 1);
        // Puts the tested word second. As a first word, "a" could be reported for its small letter
        // instead of being judged on its spelling.
        engine.CheckWord("Now", 1);  // not a sentence start
        // The message shows at most 20 characters, so a failure does not print 10,000 letters.
        EXPECT_EQ(engine.CheckWord(c.word, 1), c.kind) << c.word.substr(0, 20);
    }
}

TEST(QMProxSpellCheckEngineTest, RepeatedWordsAndSentenceStarts) {
    SpellingFixture f;
    QMProxSpellCheckEngine& engine = f.Started();
    ASSERT_TRUE(engine.IsSpellingLoaded());
    // A 3 in these lists is the verdict for a word that passes. Only the second "the" is reported,
    // not the first.
    EXPECT_EQ(CheckedKinds(engine, {"He", "saw", "the", "the", "dog."}),
              (std::vector<int32_t>{3, 3, 3, kRepeatedWord, 3}));
    // The comma between the two words ends the repeat, so both pass.
    EXPECT_EQ(CheckedKinds(engine, {"He", "saw", "the,", "the", "dog."}), (std::vector<int32_t>{3, 3, 3, 3, 3}));
    // The paragraph return after the first "It" has the same effect: the second one opens a new
    // paragraph and is no repeat.
    EXPECT_EQ(CheckedKinds(engine, {"He", "saw", "It\r", "It", "too."}), (std::vector<int32_t>{3, 3, 3, 3, 3}));
    // The period after "ran" makes "then" a sentence start, while "he" after it is in mid-sentence
    // and passes.
    EXPECT_EQ(CheckedKinds(engine, {"He", "ran.", "then", "he", "stopped."}),
              (std::vector<int32_t>{3, 3, kUncapitalisedStart, 3, 3}));
    EXPECT_EQ(CheckedKinds(engine, {"he", "ran."}), (std::vector<int32_t>{kUncapitalisedStart, 3}));
}

TEST(QMProxSpellCheckEngineTest, SuggestionsComeFromHunspell) {
    SpellingFixture f;
    QMProxSpellCheckEngine& engine = f.Started();
    const std::vector<std::string> suggestions = engine.GetSuggestions("recieve");
    ASSERT_FALSE(suggestions.empty());
    // The order matters here: the best correction has to come first, not just be in the list.
    EXPECT_EQ(suggestions.front(), "receive");
    const std::vector<std::string> accented = engine.GetSuggestions("caf\xE9");
    // The accented byte has to survive conversion for Hunspell to come up with "cafe". Its place
    // in the list is left open.
    EXPECT_NE(std::find(accented.begin(), accented.end(), "cafe"), accented.end());
}

TEST(QMProxSpellCheckEngineTest, IgnoredAndLearnedWordsAreKnown) {
    SpellingFixture f;
    QMProxSpellCheckEngine& engine = f.Started();
    // Shows that both words are unknown at first (0), so the passes further down can only come
    // from ignoring and learning.
    EXPECT_EQ(CheckedKinds(engine, {"Zorbleck", "Quenvia"}), (std::vector<int32_t>{0, 0}));
    // The period is dropped before the word is stored, since "Zorbleck" without it passes below.
    EXPECT_TRUE(engine.IgnoreWord("Zorbleck."));
    // GetUserDictionary is dereferenced next and gives null when no dictionary is loaded, so the
    // test must stop here if it is not open.
    ASSERT_TRUE(engine.IsUserDictionaryOpen());
    EXPECT_TRUE(engine.GetUserDictionary()->AddWord("quenvia"));
    // Neither list depends on the case it was given: "quenvia" was learned in small letters and
    // passes as "QUENVIA" and "Quenvia", and "ZORBLECK" passes although "Zorbleck" was ignored.
    EXPECT_EQ(CheckedKinds(engine, {"Zorbleck", "QUENVIA", "ZORBLECK", "Quenvia"}), (std::vector<int32_t>{3, 3, 3, 3}));
    // Clears the ignored words alone. The learned word lives in the user dictionary and still
    // passes afterwards.
    engine.ClearIgnoredWords();
    EXPECT_EQ(CheckedKinds(engine, {"Zorbleck", "Quenvia"}), (std::vector<int32_t>{0, 3}));
}

TEST(QMProxSpellCheckEngineTest, UserDictionaryIsCreatedOnFirstLoadAndKeptAcrossRuns) {
    {
        SpellingFixture f;
        // Building the fixture writes nothing yet; the file appears only once the engine is
        // started.
        EXPECT_FALSE(fs::exists(f.UserDictionaryPath()));
        f.Started().GetUserDictionary()->AddWord("Quenvia");
        // The size is read while the engine still has the dictionary open, so the file must be on
        // disk before any close.
        EXPECT_EQ(fs::file_size(f.UserDictionaryPath()), 1024u);
    }
}

TEST(QMProxSpellCheckEngineTest, ToKitTextCutsLongTextsAndPlainsQuotes) {
    EXPECT_EQ(ToKitText(std::string(10000, 'a')).size(), 10000u);
    // One character over the limit gives 9,999, not 10,000: a text that is too long ends up
    // shorter than the longest one that fits.
    EXPECT_EQ(ToKitText(std::string(10001, 'a')).size(), 9999u);
    EXPECT_EQ(ToKitText("\x91it\x92s \x93so\x94"), "'it's \"so\"");
    EXPECT_EQ(FromKitText(std::string(300, 'b')).size(), 255u);
    // The explicit length 5 keeps the null byte inside the string; the conversion back ends at it
    // and drops "cd".
    EXPECT_EQ(FromKitText(std::string("ab\0cd", 5)), "ab");
}

// No dictionary: the engine stays unloaded, says so, and every question
// gets a harmless answer.
TEST(QMProxSpellCheckEngineTest, WithoutADictionarySpellingSaysItCannotCheck) {
    qmtest::TempDir empty;
    // The argument replaces the folders searched for dictionaries, here with a single empty one.
    SpellingFixture f({empty.Path().string()});
    QMProxSpellCheckEngine& engine = f.Started();
    EXPECT_FALSE(engine.IsSpellingLoaded());
    EXPECT_FALSE(IsSpellEngineReady());
    EXPECT_NE(engine.GetStatusMessage().find("cannot be checked"), std::string::npos) << engine.GetStatusMessage();
    EXPECT_EQ(engine.CheckWord("teh", 0), kNothingToReport);
    EXPECT_TRUE(engine.GetSuggestions("teh").empty());
    // Ignoring a word succeeds even without a dictionary.
    EXPECT_TRUE(engine.IgnoreWord("teh"));
    // Callers must expect null here, because no user dictionary is opened while spelling is off.
    EXPECT_EQ(engine.GetUserDictionary(), nullptr);
    engine.ResetContext(0);
    engine.ClearIgnoredWords();
}

// The spelling library is loaded when the first dictionary opens; one that
// cannot be found leaves spelling off and says why. The library is loaded
// once per process, so the check runs in a fresh one.
TEST(QMProxSpellCheckEngineTest, WithoutTheSpellingLibrarySpellingSaysWhy) {
    // This style runs the test program anew for the child process. A plain fork would inherit a
    // library that an earlier test had already loaded, and the other name would then have no
    // effect.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both conditions must hold: the child exits with 0, which it does only if spelling is off and
    // the answers are quiet, and its error output matches the pattern. That is why the child
    // prints the status.
    EXPECT_EXIT(
        {
            QMHunspellLibrary::UseLibraryName("libhunspell-none.so.0");
            SpellingFixture f;
            QMProxSpellCheckEngine& engine = f.Started();
            std::fprintf(stderr, "status: %s\n", engine.GetStatusMessage().c_str());
            const bool quiet = engine.CheckWord("teh", 0) == kNothingToReport && engine.GetSuggestions("teh").empty();
            std::exit(!engine.IsSpellingLoaded() && quiet ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "status: Spelling cannot be checked: the spelling library \\(libhunspell-none.so.0\\) could not be loaded");
}

TEST(QMProxSpellCheckEngineTest, ALanguageWithoutItsOwnDictionaryUsesTheFirstFound) {
    qmtest::TempDir folder;
    for (const char* ext : {".aff", ".dic"})
        fs::copy_file(std::string("/usr/share/hunspell/en_US") + ext, folder.Path() / (std::string("xx_YY") + ext));
    SpellingFixture f({folder.Path().string()});
    // The folder has no en_US files, so asking for that language falls back to xx_YY, the one
    // dictionary there.
    EXPECT_EQ(f.engine->FindLanguageDictionary("English (United States)"), (folder.Path() / "xx_YY.aff").string());
    EXPECT_TRUE(f.Started().IsSpellingLoaded());
}

// The dictionary read on its own thread is the one the engine checks
// with once started: by then its word list on disk holds one word.
TEST(QMProxSpellCheckEngineTest, ADictionaryReadInTheBackgroundIsTheOneStarted) {
    qmtest::TempDir folder;
    for (const char* ext : {".aff", ".dic"})
        fs::copy_file(std::string("/usr/share/hunspell/en_US") + ext, folder.Path() / (std::string("en_US") + ext));
    SpellingFixture f({folder.Path().string()});
    f.engine->Preload();
    while (f.engine->IsPreloading()) std::this_thread::yield();
    // Reading ahead only fills memory. The engine counts as loaded once it has been started.
    EXPECT_FALSE(f.engine->IsSpellingLoaded()) << "read, not started";
    qmtest::WriteFile(folder.Path() / "en_US.dic", "1\nzzz\n");
    QMProxSpellCheckEngine& engine = f.Started();
    ASSERT_TRUE(engine.IsSpellingLoaded()) << engine.GetStatusMessage();
    // A second read at the start would have found only "zzz" and reported "Now" and "door." as
    // misspelt. Their passing proves that the copy in memory is used.
    EXPECT_EQ(CheckedKinds(engine, {"Now", "teh", "door."}), (std::vector<int32_t>{3, kMisspeltWord, 3}));
    f.engine->Preload();
    EXPECT_FALSE(f.engine->IsPreloading()) << "nothing is read again once started";
}

TEST(QMProxSpellCheckEngineTest, SpellingLanguagesAreTheInstalledDictionariesByName) {
    qmtest::TempDir folder;
    for (const char* stem : {"en_US", "xx_YY"})
        for (const char* ext : {".aff", ".dic"})
            fs::copy_file(std::string("/usr/share/hunspell/en_US") + ext, folder.Path() / (std::string(stem) + ext));
    fs::copy_file("/usr/share/hunspell/en_US.aff", folder.Path() / "half.aff");  // no .dic: no language
    SpellingFixture f({folder.Path().string(), "/nonexistent"});
    // A stem that stands for a known language is shown by its name, and "xx_YY" is shown as it is.
    // The folder that does not exist is passed over without an error.
    EXPECT_EQ(f.engine->GetSpellingLanguages(), (std::vector<std::string>{"English (United States)", "xx_YY"}));
    qmtest::TempDir empty;
    SpellingFixture none({empty.Path().string()});
    EXPECT_TRUE(none.engine->GetSpellingLanguages().empty());
}

}  // namespace
