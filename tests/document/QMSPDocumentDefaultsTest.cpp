// A new script as the writer first sees it: its macros, note types,
// revision sets, MORE and CONT'D marks, Typefill lists, title page and
// first paragraph; the status-bar key hint and the shortcut listings.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QMElementList.h"
#include "QMFilePlatformDocument.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMSPText.h"
#include "QMAlternateElements.h"
#include "QMAppPrefs.h"
#include "QMKey.h"
#include "QMScriptDefaults.h"
#include "ScriptDocumentSupport.h"
#include "../text/DocumentTestSupport.h"
#include "../text/ShippedStrings.h"

using namespace doctest;

namespace {

// Checks the state a new script document is given by SetNewDocumentDefaults, and the hints,
// shortcut listings and alternate element set worked out from it. The fixture builds a platform
// document around a script document and applies the defaults before a test body starts, so a test
// reads them straight through Data(), Document() or TitlePage(). Tests that need other text call
// Fill first and PutCaret second, because Fill empties the text that the caret stands in. Expected
// names and placeholders are literal, so a change to the shipped strings or default tables shows
// up here.
class QMSPDocumentDefaultsTest : public testing::Test {
protected:
    // The body runs once the members exist, so the defaults are made with the strings,
    // environment, platform and engine already in place.
    QMSPDocumentDefaultsTest() : peer(std::make_unique<QMSPDocument>()) { Document().SetNewDocumentDefaults(); }
    // The standard elements read the preferences: they go while the
    // settings they are saved to still stand.
    ~QMSPDocumentDefaultsTest() override { QMAppPrefs::DestroyInstance(); }
    // The cast holds because the constructor gives peer a QMSPDocument and nothing here replaces
    // it.
    QMSPDocument& Document() { return static_cast<QMSPDocument&>(*peer.GetDocument()); }
    QMSPTextData& Data() { return Document().GetSPText().GetTextData(); }
    QMMultiPageText& TitlePage() { return *Document().GetTitlePage(); }

    // The script's text becomes these paragraphs (the last one stays the
    // first paragraph's scene heading when it is not named).
    void Fill(const Paragraphs& paragraphs) {
        QMTxText& text = *Document().GetText();
        text.DeleteText(QMRangeSpec(0, text.GetTextLength()));
        // The element names in the paragraphs refer to the script's own list as it is at this
        // moment, so a test that swaps the list has to fill the text before the swap.
        InsertParagraphs(text, Document().GetScript().GetElementList(), paragraphs);
    }
    void PutCaret(int32_t at) { Document().GetText()->SelectRange(QMRangeSpec(at, at), QMRedraw::kNo); }

    // The order of these members matters: they are built from the top down and destroyed from the
    // bottom up, so peer, with the document inside it, comes last and goes while the four above it
    // still stand.
    ShippedStrings strings;
    DocumentEnvironment environment;
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMFilePlatformDocument peer;
};

// Keeps the list's order, so comparing the result with a literal vector checks order and count as
// well as the names.
std::vector<std::string> Names(const std::vector<QMNameObject>& list) {
    std::vector<std::string> names;
    for (const QMNameObject& entry : list) names.push_back(entry.GetName());
    return names;
}

TEST_F(QMSPDocumentDefaultsTest, ANewScriptStartsWithItsMacros) {
    const QMMacroList& macros = Data().GetMacros();
    // Stops the test here on a wrong count, since the rows below index the list directly, up to
    // 19.
    ASSERT_EQ(macros.size(), 20u);
    struct Row {
        size_t index;
        const char* name;
        const char* text;
        const char* element;
        const char* next;
        const char* shortcut;
    };
    // The samples come from both groups of ten. The first digit of a shortcut is the group and the
    // last is the place in it, with 0 for the tenth: index 11 is the second macro of the second
    // group, hence 1112, and index 9 closes the first, hence 0110. The unnamed macros at 9 and 19
    // still hold their shortcuts.
    for (const Row& row : {Row{0, "INT", "INT. ", "Scene Heading", "", "0111"},
                           Row{3, "DAY", " - DAY", "Scene Heading", "Action", "0114"},
                           Row{7, "CONT", "continuing", "Parenthetical", "Dialogue", "0118"},
                           Row{9, "", "", "", "", "0110"},
                           Row{11, "FADEIN", "FADE IN:", "Action", "Scene Heading", "1112"},
                           Row{18, "FBLACK", "FADE TO BLACK.", "Transition", "", "1119"},
                           Row{19, "", "", "", "", "1110"}}) {
        const QMMacroObject& macro = macros[row.index];
        EXPECT_EQ(macro.GetName(), row.name) << row.index;
        EXPECT_EQ(macro.GetText(), row.text) << row.index;
        EXPECT_EQ(macro.GetElement(), row.element) << row.index;
        EXPECT_EQ(macro.GetNextElement(), row.next) << row.index;
        EXPECT_EQ(macro.GetShortcut(), row.shortcut) << row.index;
    }
}

TEST_F(QMSPDocumentDefaultsTest, ANewScriptHasThreeNoteTypesAndFourRevisionSets) {
    QMScriptNoteMgr& notes = Data().GetScriptNoteMgr();
    ASSERT_EQ(notes.GetDefinitions().size(), 3u);
    std::string markers;
    for (const QMNoteMarker& type : notes.GetDefinitions()) markers += type.GetDisplayName() + ";";
    // One joined string checks the markers, the names and their order together.
    EXPECT_EQ(markers, "[!] - Note;[?] - Question;[*] - Important;");
    EXPECT_EQ(notes.GetActiveDefinition(), 0);

    QMRevisionMgr& revisions = Data().GetRevisionMgr();
    const std::vector<QMRevisionObject> sets = revisions.GetRevisionSets();
    ASSERT_EQ(sets.size(), 4u);
    const QMColor colors[] = {QMColor(65535, 0, 0), QMColor(0, 0, 65535), QMColor(0, 65535, 0),
                              QMColor(65535, 65535, 0)};
    for (size_t i = 0; i < sets.size(); ++i) {
        // IDs count from 1 while positions count from 0, so the active index 0 and the active
        // revision's ID 1, checked below, mean the same set.
        EXPECT_EQ(sets[i].GetID(), int32_t(i) + 1);
        EXPECT_EQ(sets[i].GetColor(), colors[i]) << i;
        // The later sets only have to have some name; just the first one's wording is fixed below.
        EXPECT_FALSE(sets[i].GetName().empty()) << i;
    }
    EXPECT_EQ(sets[0].GetName(), "Blue Revision");
    EXPECT_EQ(revisions.GetActiveSetIndex(), 0);
    EXPECT_EQ(revisions.GetActiveRevision().GetID(), 1);
}

TEST_F(QMSPDocumentDefaultsTest, MoreAndContinuedAreOnAndSceneContinuedsOff) {
    const QMMoreContinued& marks = Document().GetScript().GetMoreContinued();
    EXPECT_EQ(marks.GetMoreText(), "(MORE)");
    EXPECT_EQ(marks.GetContinuedText(), "(CONT'D)");
    EXPECT_TRUE(marks.GetBottomOfPage());
    EXPECT_TRUE(marks.GetTopOfNext());
    EXPECT_FALSE(marks.GetSceneBottomOfPage());
    EXPECT_FALSE(marks.GetSceneTopOfNext());
}

TEST_F(QMSPDocumentDefaultsTest, TypefillListsAreFilledAndCharactersAndLocationsEmpty) {
    EXPECT_EQ(Names(Data().GetTypefillSceneIntros()), (std::vector<std::string>{"Int", "Ext", "I/E"}));
    EXPECT_EQ(Names(Data().GetTypefillExtensions()),
              (std::vector<std::string>{"(V.O.)", "(O.S.)", "(O.C.)", "(CONT'D)", "(SUBTITLE)"}));
    // The two longer lists are checked by their size and one end entry: the first transition and
    // the last time of day.
    EXPECT_EQ(Data().GetTypefillTransitions().size(), 9u);
    EXPECT_EQ(Data().GetTypefillTransitions().front().GetName(), "Cut To:");
    EXPECT_EQ(Data().GetTypefillTimesOfDay().size(), 9u);
    EXPECT_EQ(Data().GetTypefillTimesOfDay().back().GetName(), "The Next Day");
    EXPECT_TRUE(Data().GetTypefillCharacters().empty());
    EXPECT_TRUE(Data().GetTypefillLocations().empty());
}

// The ten actors' names come from the shipped string list.
TEST_F(QMSPDocumentDefaultsTest, ANewScriptHasItsTenActorsAndNoNarrator) {
    std::vector<std::string> names;
    for (const QMActor& actor : Data().GetActors()) names.push_back(actor.GetName());
    // The order counts too, as the whole vector is compared.
    EXPECT_EQ(names, (std::vector<std::string>{"Man 1", "Man 2", "Woman 1", "Woman 2", "Boy 1", "Boy 2", "Girl 1",
                                               "Girl 2", "Old Man", "Old Woman"}));
    EXPECT_EQ(Data().GetVoicePrefs().GetNarrator().GetActorName(), "");
    EXPECT_TRUE(Data().GetVoicePrefs().GetSkippedElements().empty());
}

TEST_F(QMSPDocumentDefaultsTest, TheFirstParagraphIsASceneHeadingAndNothingIsToUndo) {
    const QMElement* first = Document().GetSPText().GetElementAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Scene Heading");
    // Applying the defaults puts text into the document, yet a script nobody has typed in must
    // neither count as modified nor offer an undo.
    EXPECT_FALSE(peer.IsModified());
    // Passes with no undo manager as well as with one that has nothing to undo.
    EXPECT_FALSE(Document().GetUndoMgr() && Document().GetUndoMgr()->CanUndo());
}

// Row 1 on line 4, row 6 on line 30: every row stands on the line its
// placeholder has on a printed title page.
TEST_F(QMSPDocumentDefaultsTest, TheTitlePageLaysOutItsPlaceholdersOnTheirLines) {
    QMMultiPageText& page = TitlePage();
    const std::string chars = page.GetText(QMRangeSpec(0, page.GetTextLength()), QMCaseStyles::kIgnore,
                                           QMObjectMarks::kKeep);
    // rfind with position 0 can match only at the start, so this is a prefix test. The four
    // returns in front put the project's name at offset 4, which the format checks below rely on.
    EXPECT_EQ(chars.rfind("\r\r\r\r(Name of Project)\rby\r(Name of First Writer)\r", 0), 0u) << chars;
    const size_t contact = chars.find("Name\rAddress\rPhone");
    ASSERT_NE(contact, std::string::npos);
    EXPECT_EQ(std::count(chars.begin(), chars.begin() + long(contact), '\r'), 30);
    EXPECT_EQ(contact + std::string("Name\rAddress\rPhone").size(), chars.size()) << "the text ends with it";

    const QMGenericRange<int> selected = page.GetSelectionRange();
    // The whole project placeholder is selected, brackets included, not just a caret set beside
    // it.
    EXPECT_EQ(page.GetText(QMRangeSpec(selected.GetStart(), selected.GetEnd()), QMCaseStyles::kIgnore,
                           QMObjectMarks::kKeep),
              "(Name of Project)");
    // One character is enough to sample the format: offset 4 is the opening bracket of the project
    // placeholder.
    const QMFontDesc project = page.GetCharFormat(QMRangeSpec(4, 5));
    EXPECT_EQ(project.GetSize(), 24);
    EXPECT_EQ(project.GetName(), "Courier Quillmate");
    EXPECT_EQ(page.GetParagraphFormat(QMRangeSpec(4, 5)).GetAlignment(), 1);
    const int32_t at = int32_t(contact);
    EXPECT_EQ(page.GetCharFormat(QMRangeSpec(at, at + 1)).GetSize(), 14);
    const QMParagraphDesc contactFormat = page.GetParagraphFormat(QMRangeSpec(at, at + 1));
    EXPECT_EQ(contactFormat.GetAlignment(), 0);
    EXPECT_EQ(contactFormat.GetLeftIndent(), 72);
    // Taken from the page's width instead of a fixed number, so the check follows the paper size
    // in use.
    EXPECT_EQ(contactFormat.GetRightIndent(), page.GetPageSize().WidthInPoints() - 72);
    EXPECT_FALSE(page.GetPageData().headerMgr.IsHeaderShown());
}

TEST_F(QMSPDocumentDefaultsTest, GivenTextsReplaceTheirPlaceholders) {
    // Builds over the page the fixture has already made. The prefix and the count of returns below
    // would both be off if the old text stayed. The empty second text leaves the writer's
    // placeholder standing.
    QMBuildDefaultTitlePage(TitlePage(), "RAIN", "", "Ann\r555");
    QMMultiPageText& page = TitlePage();
    const std::string chars = page.GetText(QMRangeSpec(0, page.GetTextLength()), QMCaseStyles::kIgnore,
                                           QMObjectMarks::kKeep);
    EXPECT_EQ(chars.rfind("\r\r\r\rRAIN\rby\r(Name of First Writer)", 0), 0u) << chars;
    EXPECT_TRUE(chars.ends_with("\rAnn\r555")) << chars;
    // The 30 returns before the contact block plus the one inside "Ann\r555"; the three-line
    // placeholder would make it 32.
    EXPECT_EQ(std::count(chars.begin(), chars.end(), '\r'), 31);
}

TEST_F(QMSPDocumentDefaultsTest, KeyHintTellsWhatTabAndReturnDo) {
    struct Case {
        const char* text;
        const char* element;
        int32_t caret;  // -1: the end of the paragraph
        QMKeyHintTypefill typefill;
        const char* hint;
    };
    // Typefill state is handed to GetKeyHint as an argument, so these cases describe it directly
    // and need no open list on screen.
    QMKeyHintTypefill characters;
    characters.forCharacters = true;
    QMKeyHintTypefill locations;
    locations.open = true;
    locations.kind = 3;
    // The cases pair up to show what the hint depends on. An empty Action offers Character on Tab
    // and a choice of element on Return, while a filled one offers Action for both. With the caret
    // at 2, inside the same text, there is no key hint at all. In "()" the caret stands between
    // the brackets, and Return offers the choice as in an empty Action.
    const Case cases[] = {
        {"", "Character", -1, characters, " Tab: Transition, Return: Select Element"},
        {"BOB", "Character", -1, characters, " Tab: Parenthetical, Return: Dialogue"},
        {"INT. HALL - ", "Scene Heading", -1, locations, " Tab: Select Location, Return: Select Location, Action"},
        {"", "Action", -1, {}, " Tab: Character, Return: Choose an element"},
        {"Rain falls.", "Action", -1, {}, " Tab: Action, Return: Action"},
        {"Rain falls.", "Action", 2, {}, "Typefill ready"},
        {"()", "Parenthetical", 1, {}, " Tab: Dialogue, Return: Choose an element"},
    };
    for (const Case& c : cases) {
        Fill({{c.text, c.element}});
        // For -1 the caret goes to the text's length: "BOB" gives 3, and an empty text gives 0.
        PutCaret(c.caret < 0 ? int32_t(std::string(c.text).size()) : c.caret);
        EXPECT_EQ(Document().GetKeyHint(c.typefill), c.hint) << c.element << " " << c.text;
    }
    Fill({{"Rain falls.", "Action"}});
    // The range 0 to 4 covers "Rain", so there is no single caret position to give a hint for.
    Document().GetText()->SelectRange(QMRangeSpec(0, 4), QMRedraw::kNo);
    EXPECT_EQ(Document().GetKeyHint({}), "Typefill ready") << "a selection";
}

TEST_F(QMSPDocumentDefaultsTest, ShortcutListingsNameEachShortcutOnce) {
    // The listing ends in two spaces because the tenth macro has no name: "[0] ", then nothing,
    // then the space that closes an entry.
    EXPECT_EQ(Document().GetMacroShortcutList(false, true, true),
              "[1] INT [2] EXT [3] I/E [4] DAY [5] NIGHT [6] SUNRISE [7] MAGIC [8] CONT [9] INTER [0]  ");
    const std::string second = Document().GetMacroShortcutList(true, true, true);
    // FADEIN, whose shortcut is 1112, is entry 2 here, so the first argument picks the second
    // group of ten.
    EXPECT_TRUE(second.starts_with("[1] CUTTO [2] FADEIN ")) << second;
    EXPECT_EQ(Document().GetMacroShortcutList(false, false, false), "");

    QMMacroObject shortCode;
    shortCode.SetName("SHORT");
    // Three characters where the default macros have four. Such a macro must be left out of the
    // listing, not shown under a wrong key.
    shortCode.SetShortcut("011");
    // GetMacros gives the document's own list, so the added macro is seen by the next listing.
    Data().GetMacros().push_back(shortCode);
    EXPECT_EQ(Document().GetMacroShortcutList(false, true, true).find("SHORT"), std::string::npos);

    const std::string elements = Document().GetElementShortcutList();
    const QMElement& first = Document().GetScript().GetElementList().At(0);
    EXPECT_TRUE(elements.starts_with("[" + first.GetShortcut() + "] " + first.GetDisplayName() + " ")) << elements;
    // Counting opening brackets counts entries, so no element is missing or listed twice. It works
    // as long as no shortcut or display name holds a bracket.
    EXPECT_EQ(std::count(elements.begin(), elements.end(), '['), Document().GetScript().GetElementList().GetCount());
}

}  // namespace

namespace {

// The plain-text import's element set replaces the standard one; a
// paragraph of an element the set lacks becomes Action.
TEST_F(QMSPDocumentDefaultsTest, TheAlternateElementSetReplacesTheStandardOne) {
    // Filled while the standard set is still in place, because Shot exists there and not in the
    // alternate set.
    Fill({{"CLOSE ON the cup.", "Shot"}, {"BOB", "Character"}});
    QMInstallAlternateElementList(Document().GetScript());
    std::string names;
    for (const QMElement& element : Document().GetScript().GetElementList().GetElements())
        names += element.GetName() + "/" + element.GetShortcut() + ";";
    // The number after a name is its row in the set, counted from 0.
    EXPECT_EQ(names, "General/0;Scene Heading/1;Action/2;Character/3;Parenthetical/4;Dialogue/5;Transition/6;"
                     "Cast List/7;Act/8;Scene/9;");
    const auto nameAt = [&](int32_t at) {
        const QMElement* element = Document().GetSPText().GetElementAt(at);
        // A null element becomes a readable name, so a failure is reported by the comparison
        // instead of ending in a null dereference.
        return element ? element->GetName() : std::string("<none>");
    };
    EXPECT_EQ(nameAt(0), "Action");
    // "CLOSE ON the cup." has 17 characters and its return stands at 17, so the second paragraph
    // starts at 18. Character is in both sets and keeps its name.
    EXPECT_EQ(nameAt(18), "Character");

    const QMElementList& list = Document().GetScript().GetElementList();
    ASSERT_NE(list.FindByName("Act"), nullptr);
    const QMParagraphSpec& act = list.FindByName("Act")->GetParagraphSpec();
    EXPECT_TRUE(act.GetNewPage());
    EXPECT_EQ(act.GetAlignment(), 1);
    // Scene comes right after Act, so a new-page setting carried over from the row before would
    // show here.
    EXPECT_FALSE(list.FindByName("Scene")->GetParagraphSpec().GetNewPage()) << "the record is reused row by row";
    const QMElement& dialogue = *list.FindByName("Dialogue");
    EXPECT_EQ(dialogue.GetParagraphSpec().GetLeftIndent(), 162);
    EXPECT_EQ(dialogue.GetParagraphSpec().GetRightIndent(), 432);
    EXPECT_EQ(dialogue.GetFontSpec().GetStyle(), 0) << "back to the base font";
    EXPECT_EQ(list.FindByName("Transition")->GetParagraphSpec().GetAlignment(), 2);

    // Asks for the set directly, with function keys for shortcuts, and leaves the document's list
    // alone.
    const std::vector<QMElement> keys = QMAlternateElements(QMElementShortcuts::kFunctionKeys);
    // Index 5 is Dialogue's row, as in the listing above, but the key is not F5: six steps on from
    // F1 is F7.
    EXPECT_EQ(keys[5].GetShortcut(), QMKey::QMKeyFromCode(QMKeyCodes::kF1 + 6).GetName()) << "Dialogue is F7";
}

}  // namespace
