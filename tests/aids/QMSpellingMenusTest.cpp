// The spelling and thesaurus entries of a text pane's context menu and the
// commands they run, over a real script text with the system's en_US
// Hunspell dictionary and MyThes thesaurus.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QMProxSpellCheckEngine.h"
#include "QMSpellCheckedTextPane.h"
#include "QMTestSupport.h"
#include "QMThesaurusKit.h"
#include "RealScriptSupport.h"

namespace {

// Used both by the engine and by the check for an installed thesaurus, so a test is skipped
// exactly when this folder has none to offer.
constexpr const char* kThesaurusFolder = "/usr/share/mythes";

// Sets up a started engine over the system dictionary and thesaurus and binds it as the one the
// menu code finds. User settings go to a temporary folder, so learned words do not reach the real
// settings of whoever runs the tests.
struct MenuEngine {
    MenuEngine() {
        QMSpellEngineFolders folders;
        folders.dictionaryFolders = {"/usr/share/hunspell"};
        folders.userSettingsFolder = (settings.Path() / "Quillmate").string();
        folders.thesaurusFolders = {kThesaurusFolder};
        engine = std::make_unique<QMProxSpellCheckEngine>(folders);
        // Must come before the start call, which takes no argument and so works on the bound
        // engine.
        QMSpellCheckEngineImp::SetInstance(engine.get());
        EnsureSpellEngineStarted();
    }
    // Unbinds while the engine still exists; the members are destroyed only after this body.
    ~MenuEngine() { QMSpellCheckEngineImp::SetInstance(nullptr); }
    // Declared before the engine so that it is destroyed after it: the folder is still there while
    // the engine shuts down.
    qmtest::TempDir settings;
    std::unique_ptr<QMProxSpellCheckEngine> engine;
};

// Joins both pane classes, so a single object can be passed for each of them when a command is
// made.
struct MenuPane : QMSpellCheckedTextPane, QMThesaurusTextPane {};

// A script of one paragraph with its own engine and pane. The members are built before the
// constructor body runs, so the engine is already started when the text is put in.
struct MenuScript : RealScript {
    explicit MenuScript(const char* line, const char* element = "Action") { Put(Paragraphs{{line, element}}); }
    void Select(int32_t start, int32_t end) { Tx().SelectRange(QMRangeSpec(start, end), QMRedraw::kNo); }
    // Gives -1 when the text does not occur.
    int32_t At(const std::string& text) { return static_cast<int32_t>(Chars().find(text)); }
    // The entries' titles and commands, separators as "-".
    std::vector<std::pair<std::string, int32_t>> Entries(const QMContextMenuItems& items) {
        std::vector<std::pair<std::string, int32_t>> out;
        for (const auto& item : items) out.emplace_back(item->IsSeparator() ? "-" : item->title, item->commandID);
        return out;
    }
    // False when the ID gives no command or the command does not carry out its work. The command
    // object is gone on return, but its undo step stays on the script's stack.
    bool Run(int32_t id) {
        std::unique_ptr<QMCommandImp> command = QMMakeSpellingCommand(id, Tx(), &pane, &pane);
        return command && command->Execute();
    }
    MenuEngine spelling;
    MenuPane pane;
};

bool HaveThesaurus() { return QMThesaurusKit::FindThesauri({kThesaurusFolder}).size() > 0; }

TEST(QMSpellingMenusTest, AMisspeltWordOffersTheAnswersAndAtMostNineSuggestionsAndOneReplacesIt) {
    MenuScript s("She opens the frige door.");
    const int32_t frige = s.At("frige");
    // A bare caret two letters into the word; the menu has to find the word's bounds by itself.
    s.Select(frige + 2, frige + 2);
    const auto entries = s.Entries(s.pane.BuildContextMenu(s.Tx()));
    // Five fixed entries and at least one suggestion. It also guards the begin() + 5 below, which
    // needs that many entries.
    ASSERT_GE(entries.size(), 6u);
    EXPECT_EQ(std::vector(entries.begin(), entries.begin() + 5),
              (std::vector<std::pair<std::string, int32_t>>{
                  {"-", 0}, {"&Ignore", 33057}, {"&Learn", 33058}, {"Ignore &All", 33059}, {"-", 0}}));
    EXPECT_LE(entries.size(), 5u + 9u);
    int fridge = -1;
    for (size_t i = 5; i < entries.size(); ++i) {
        // Suggestion commands are numbered in menu order: the entry at index 5 has 40402, the one
        // at index 6 has 40403.
        EXPECT_EQ(entries[i].second, 40402 + int32_t(i - 5));
        // The place of "fridge" depends on the installed dictionary, so its command is looked up
        // by title.
        if (entries[i].first == "fridge") fridge = entries[i].second;
    }
    ASSERT_NE(fridge, -1);
    // The end is exclusive: five letters from the start of the word.
    EXPECT_EQ(s.pane.GetFlaggedRange(), QMGenericRange<int>(frige, frige + 5));

    ASSERT_TRUE(s.Run(fridge));
    // Building the menu from a caret is enough for the command to replace the whole word, not just
    // insert at the caret.
    EXPECT_EQ(s.Chars(), "She opens the fridge door.");
    // The caret right after the replacement; one undo step.
    EXPECT_EQ(s.Tx().GetSelectionRange(), QMGenericRange<int>(frige + 6, frige + 6));
    ASSERT_EQ(s.undoStack.undo.size(), 1u);
    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "She opens the frige door.");
}

TEST(QMSpellingMenusTest, ACorrectWordGivesTheDisabledSpelledCorrectlyEntry) {
    MenuScript s("She opens the door.");
    s.Select(s.At("door") + 1, s.At("door") + 1);
    const QMContextMenuItems items = s.pane.BuildContextMenu(s.Tx());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->IsSeparator());
    EXPECT_EQ(items[1]->title, "Spelled Correctly");
    // The entry only informs, so it must not be selectable.
    EXPECT_FALSE(items[1]->enabled);
}

TEST(QMSpellingMenusTest, DeletingARepeatedWordTakesItsBlankAndCapitalizingChangesOneLetterEachOneUndoStep) {
    MenuScript s("He left the the room. then he came back.");
    // "the room" first matches at the second "the", so the caret stands at the start of the
    // repeated word.
    s.Select(s.At("the room"), s.At("the room"));
    auto entries = s.Entries(s.pane.BuildContextMenu(s.Tx()));
    // The word itself is spelt correctly, so neither Learn nor Ignore All is offered.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int32_t>>{
                           {"-", 0}, {"&Ignore", 33057}, {"&Delete Repeated Word", 33060}}));
    ASSERT_TRUE(s.Run(33060));
    // One blank goes with the word; otherwise two would be left before "room".
    EXPECT_EQ(s.Chars(), "He left the room. then he came back.");
    EXPECT_EQ(s.undoStack.undo.size(), 1u);

    s.Select(s.At("then") + 1, s.At("then") + 1);
    entries = s.Entries(s.pane.BuildContextMenu(s.Tx()));
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int32_t>>{
                           {"-", 0}, {"&Ignore", 33057}, {"Capitalize", 33708}}));
    ASSERT_TRUE(s.Run(33708));
    EXPECT_EQ(s.Chars(), "He left the room. Then he came back.");
    ASSERT_EQ(s.undoStack.undo.size(), 2u);
    // Takes back only the capital letter. The deletion before it is a separate step and stays.
    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "He left the room. then he came back.");
}

// A pane without the background checker's session checks with a session
// of its own, which lets a script's parenthetical start a sentence in
// lower case and nothing else.
TEST(QMSpellingMenusTest, ALowerCaseSentenceStartPassesOnlyInAParenthetical) {
    for (const char* element : {"Parenthetical", "Action"}) {
        MenuScript s("(smiles. then folds it away)", element);
        s.Select(s.At("then") + 1, s.At("then") + 1);
        const auto entries = s.Entries(s.pane.BuildContextMenu(s.Tx()));
        // In an action the menu has a separator, Ignore and Capitalize, so 3 entries; in a
        // parenthetical only a separator and the disabled entry, so 2. Comparing with a
        // std::string compares the characters, not the pointers.
        ASSERT_EQ(entries.size(), element == std::string("Action") ? 3u : 2u) << element;
        EXPECT_EQ(entries.back().first, element == std::string("Action") ? "Capitalize" : "Spelled Correctly") << element;
    }
}

TEST(QMSpellingMenusTest, TheThesaurusWordDropsTrailingNonLetters) {
    struct Case {
        const char* line;
        const char* selectFrom;  // selected from here ...
        int32_t length;          // ... this many characters (0: a caret one in)
        const char* word;
    };
    // The expected word is also the measure for the expected range, so what is dropped from the
    // word must be dropped from the range too.
    const std::vector<Case> cases = {
        {"She is happy. Then", "happy.", 6, "happy"},  // a selection with the period
        {"She is happy now", "happy", 0, "happy"},     // a caret inside the word
        {"Un caf\xe9 noir", "caf", 0, "caf"},          // a letter from 0x80 up is dropped
    };
    for (const Case& c : cases) {
        MenuScript s(c.line);
        const int32_t from = s.At(c.selectFrom);
        // With length 6 this selects from the first letter to behind the period. With length 0
        // both ends are from + 1, a caret after the first letter.
        s.Select(c.length ? from : from + 1, from + (c.length ? c.length : 1));
        const auto [range, word] = GetThesaurusWord(s.Tx());
        EXPECT_EQ(word, c.word) << c.line;
        // For "happy." six characters are selected but the range covers five, which is what later
        // keeps the period in the text.
        EXPECT_EQ(range, QMGenericRange<int>(from, from + static_cast<int32_t>(std::string(c.word).size()))) << c.line;
    }
}

TEST(QMSpellingMenusTest, SynonymsFillTenEntriesAcrossMeaningsAndAChoiceKeepsThePeriod) {
    if (!HaveThesaurus()) GTEST_SKIP() << "no MyThes thesaurus in " << kThesaurusFolder;
    MenuScript s("She is happy. Then");
    s.Select(s.At("happy."), s.At("happy.") + 6);
    const QMContextMenuItems items = BuildThesaurusMenu(s.Tx());
    // One separator and ten synonyms.
    ASSERT_EQ(items.size(), 11u);
    EXPECT_TRUE(items[0]->IsSeparator());
    // "happy": the first meaning's eight synonyms, then two of the second.
    std::vector<std::string> titles;
    for (size_t i = 1; i < items.size(); ++i) {
        // Commands count up from 50059 in menu order, so 50060 below is the second synonym,
        // "blissful".
        EXPECT_EQ(items[i]->commandID, 50059 + int32_t(i - 1));
        EXPECT_EQ(items[i]->kind, "thesaurus");
        titles.push_back(items[i]->title);
    }
    // Each meaning keeps its synonyms in a sorted set, so the order is alphabetical within a
    // meaning and starts over with the next: "riant" is followed by "felicitous".
    EXPECT_EQ(titles, (std::vector<std::string>{"blessed", "blissful", "bright", "golden", "halcyon", "laughing",
                                                "prosperous", "riant", "felicitous", "fortunate"}));
    ASSERT_TRUE(s.Run(50060));
    // The period was part of the selection but not of the word's range, so it survives the
    // replacement.
    EXPECT_EQ(s.Chars(), "She is blissful. Then");
    ASSERT_EQ(s.undoStack.undo.size(), 1u);
    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "She is happy. Then");
}

TEST(QMSpellingMenusTest, AnUnknownWordOrNoThesaurusGivesNoSynonyms) {
    MenuScript s("She is zorblaxed today");
    s.Select(s.At("zorblaxed") + 1, s.At("zorblaxed") + 1);
    EXPECT_TRUE(BuildThesaurusMenu(s.Tx()).empty());
    // From here on no engine is bound, although the script's own still exists. The destructor sets
    // null again without harm.
    QMSpellCheckEngineImp::SetInstance(nullptr);
    // "today" is an ordinary word, unlike the one before, so the empty menu comes from the missing
    // engine.
    s.Select(s.At("today") + 1, s.At("today") + 1);
    EXPECT_TRUE(BuildThesaurusMenu(s.Tx()).empty());
    // The result is left aside; what counts is that a synonym command without an engine leaves the
    // text as it was.
    s.Run(50059);
    EXPECT_EQ(s.Chars(), "She is zorblaxed today");
}

TEST(QMThesaurusKitTest, EntriesGoToTheirListsByTheirMark) {
    QMThesaurusMeaning meaning;
    // The mark in parentheses picks the list and is cut from the stored word. An entry without a
    // mark is a synonym, a generic term goes to compareTo, and an entry of blanks is dropped.
    for (const char* entry : {"glad", "blessed (similar term)", "content (related term)", "unhappy (antonym)",
                              "feeling (generic term)", "sad (contrasting term)", "  "})
        QMThesaurusKit::AddEntry(meaning, entry);
    EXPECT_EQ(meaning.synonyms, (std::set<std::string>{"blessed", "glad"}));
    EXPECT_EQ(meaning.related, (std::set<std::string>{"content"}));
    EXPECT_EQ(meaning.antonyms, (std::set<std::string>{"unhappy"}));
    EXPECT_EQ(meaning.compareTo, (std::set<std::string>{"feeling"}));
    EXPECT_EQ(meaning.contrasting, (std::set<std::string>{"sad"}));
}

TEST(QMThesaurusKitTest, TheSystemThesaurusIsFoundByLanguageAndMissingFilesLoadNothing) {
    qmtest::TempDir empty;
    EXPECT_TRUE(QMThesaurusKit::FindThesauri({empty.Path().string(), "/no/such/folder"}).empty());
    // Files that cannot be opened give null, so a caller must test the result before using it.
    EXPECT_EQ(QMThesaurusKit::Thesaurus::Open((empty.Path() / "th_en_US_v2.idx").string(),
                                              (empty.Path() / "th_en_US_v2.dat").string()),
              nullptr);
    // Comes after the checks that need no installed files, so those run on every system.
    if (!HaveThesaurus()) GTEST_SKIP() << "no MyThes thesaurus in " << kThesaurusFolder;
    const auto found = QMThesaurusKit::FindThesauri({kThesaurusFolder});
    EXPECT_EQ(found.front().language, "English (United States)");
    // An engine whose thesaurus language has no file uses the first found.
    QMSpellEngineFolders folders;
    folders.thesaurusFolders = {kThesaurusFolder};
    // Used directly without being bound or started, with only the thesaurus folder filled in.
    QMProxSpellCheckEngine engine(folders);
    engine.SetThesaurusLanguage("Klingon");
    // The getter names the language actually in use, not the one that was asked for.
    EXPECT_EQ(engine.GetThesaurusLanguage(), "English (United States)");
    EXPECT_TRUE(engine.IsThesaurusLoaded());
    // The capital letter must not hinder the lookup. The four meanings checked below come from the
    // installed thesaurus, so another edition of its data could change them.
    const std::vector<QMThesaurusMeaning> meanings = engine.LookUpThesaurus("Happy");
    ASSERT_EQ(meanings.size(), 4u);
    EXPECT_EQ(meanings[0].partOfSpeech, "adj");
    EXPECT_EQ(meanings[0].antonyms, (std::set<std::string>{"unhappy"}));
}

}  // namespace
