// Renaming a character throughout a script with an undo history: every
// paragraph's text before and after, the scenes' titles, summaries and
// arc beats, a note, the Typefill list, the header, the navigator's
// columns and the highlight list; one Undo gives all of it back and Redo
// renames again.

#include "QMCommandIDs.h"
#include "QMReplaceCharacterDlg.h"

#include <gtest/gtest.h>

#include "DynamicTableSupport.h"
#include "QMCastListDynamicTableDelegate.h"
#include "QMDynamic.h"
#include "QMDualDialogueEdits.h"
#include "QMElementDefaults.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMMultiPageText.h"
#include "QMRangeSpec.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMScriptNoteMgr.h"
#include "QMStringUtilities.h"
#include "SceneViewSupport.h"

namespace {

using Strings = std::vector<std::string>;

// Object marks are kept, so something embedded in the text shows in the result instead of dropping
// out unseen.
std::string TextOf(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// The constructor plants BOB across the document, and Places() flattens those places into one list
// of strings in a fixed order. Tests compare that list before and after a command, so a place that
// was missed, or changed by mistake, shows as a differing string.
class ReplaceCharacterTest : public testing::Test {
protected:
    ReplaceCharacterTest() {
        // BOB, Bob and bob stand beside a possessive, a quoted name and a (CONT'D) cue, to try how
        // capitals carry over. BOBBY is there to catch a match on part of a word.
        doctest::Put(s.document, {{"INT. HALL - DAY", "Scene Heading"},
                                  {"BOB enters. BOBBY waits. BOB's hat falls.", "Action"},
                                  {"BOB", "Character"},
                                  {"Bob? It's me, 'Bob'. bob.", "Dialogue"},
                                  {"EXT. YARD - NIGHT", "Scene Heading"},
                                  {"BOB (CONT'D)", "Character"},
                                  {"Bye.", "Dialogue"}});
        QMScript& script = Script();
        // The scene list comes first, since GetScene below looks scenes up in it. The casts are
        // then built from the character cues, which gives BOB a speaking entry in both scenes.
        script.RefreshSceneList();
        script.RebuildAllSceneCasts();
        const QMScene hall = script.GetScene(0);
        hall.SetTitle("Bob's big day");
        // The literal is split after \x93 because a hex escape takes in every hex digit that
        // follows it, and the B of Bobby is one.
        hall.SetSummary("BOB meets \x93" "Bobby\x94.");
        hall.SetArcBeat("BOB", "Loses his hat, BOB sighs");
        script.GetScene(1).AddCastEntry("ANN", "Watches Bob", false);
        QMSPTextData& data = s.document.GetSPText().GetTextData();
        data.GetTypefillCharacters() = {QMCharacter("BOB"), QMCharacter("ANN"), QMCharacter("BOBBY")};
        data.GetCastHighlights() = {{"BOB", QMColor(), true}, {"BOBBY", QMColor(), true}};
        // BOB's column starts on the left of Order, so putting the new name's column at the right
        // end shows as a change of order.
        script.SetCastColumns({{"CharacterColumnType", 40, "BOB"}, {"", 30, "Order"}});
        QMScriptNote note;
        note.SetName("For Bob");
        note.GetText().InsertText("Ask BOB now", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        // Places() finds the note by this id and dereferences the result unchecked, so the note
        // has to stay in the manager while tests call Places().
        noteID = data.GetScriptNoteMgr().AddNote(note);
        Header().InsertText("BOB draft ", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    }

    QMScript& Script() { return s.document.GetScript(); }
    QMTxText& Header() {
        return dynamic_cast<QMMultiPageText&>(*s.document.GetText()).GetPageData().headerMgr.GetHeaderText();
    }
    QMSPTextData& Data() { return s.document.GetSPText().GetTextData(); }

    // What a writer sees of every place the name lives.
    Strings Places() {
        QMScript& script = Script();
        // A rename changes the length of the text, and with it the offsets where later scenes
        // start, so the list is brought up to date before a scene is read.
        script.RefreshSceneList();
        const QMScene hall = script.GetScene(0);
        Strings places = {s.Chars(), hall.GetTitle(), hall.GetSummary()};
        for (int32_t i = 0; i < script.GetSceneCount(); ++i) {
            const QMCastEntryList cast = script.GetScene(i).GetCastList();
            // A plus marks a speaking entry and a minus a silent one; the arc beat follows the
            // equals sign, as in "ANN-=Watches Bob".
            for (const QMCastEntry& e : cast.GetEntries())
                places.push_back(e.name + (e.speaking ? "+" : "-") + "=" + e.value);
        }
        const QMScriptNote& note = *Data().GetScriptNoteMgr().FindNote(noteID);
        places.push_back(note.GetName() + ": " + TextOf(note.GetText()));
        for (const QMCharacter& c : Data().GetTypefillCharacters()) places.push_back("typefill " + c.GetName());
        for (const QMCastHighlight& h : Data().GetCastHighlights()) places.push_back("highlight " + h.name);
        for (const QMCastColumn& c : script.GetCastColumns()) places.push_back("column " + c.columnType);
        // Twelve characters take in all of "BOB draft []" but end right after "draft" once BOB is
        // ROBERT, so the expected strings differ by more than the name.
        places.push_back("header " + TextOf(Header()).substr(0, 12));
        return places;
    }

    cmdtest::UndoableScript s;
    int32_t noteID = -1;
};

}  // namespace

TEST_F(ReplaceCharacterTest, RenamesEveryPlaceAsOneUndoStep) {
    const Strings before = Places();
    EXPECT_EQ(before, (Strings{"INT. HALL - DAY\rBOB enters. BOBBY waits. BOB's hat falls.\rBOB\r"
                               "Bob? It's me, 'Bob'. bob.\rEXT. YARD - NIGHT\rBOB (CONT'D)\rBye.",
                               "Bob's big day", "BOB meets \x93" "Bobby\x94.", "BOB+=Loses his hat, BOB sighs",
                               "ANN-=Watches Bob", "BOB+=", "For Bob: Ask BOB now", "typefill BOB", "typefill ANN",
                               "typefill BOBBY", "highlight BOB", "highlight BOBBY", "column BOB", "column Order",
                               "header BOB draft []"}));

    QMReplaceCharacterDlg(s.document).ReplaceCharacter("BOB", "Robert", false);

    // Capitals stay capitals, a capitalised word stays capitalised, other
    // forms take the name as typed; "BOBBY" is another word. The title's
    // possessive is renamed; curly quotes of a summary come out straight.
    // Another character's arc beat keeps its words.
    EXPECT_EQ(Places(), (Strings{"INT. HALL - DAY\rROBERT enters. BOBBY waits. Robert's hat falls.\rROBERT\r"
                                 "Robert? It's me, 'Robert'. Robert.\rEXT. YARD - NIGHT\rROBERT (CONT'D)\rBye.",
                                 "Robert's big day", "ROBERT meets \"Bobby\".", "ROBERT+=Loses his hat, ROBERT sighs",
                                 "ANN-=Watches Bob", "ROBERT+=", "For Robert: Ask ROBERT now", "typefill ROBERT",
                                 "typefill ANN", "typefill BOBBY", "highlight ROBERT", "highlight BOBBY",
                                 "column Order", "column ROBERT", "header ROBERT draft"}));
    EXPECT_TRUE(s.document.IsModified());

    // Undo has to restore what was there and cannot just rename back: Bob and bob both became
    // Robert, and the summary lost its curly quotes.
    ASSERT_TRUE(s.document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(Places(), before);
    ASSERT_TRUE(s.document.DoCommand(QMCommandIDs::kRedo));
    EXPECT_EQ(Places()[0], "INT. HALL - DAY\rROBERT enters. BOBBY waits. Robert's hat falls.\rROBERT\r"
                           "Robert? It's me, 'Robert'. Robert.\rEXT. YARD - NIGHT\rROBERT (CONT'D)\rBye.");
    // Index 3 is the hall's first cast entry, after the script's text, the title and the summary.
    EXPECT_EQ(Places()[3], "ROBERT+=Loses his hat, ROBERT sighs");
}

// The character table open on the script: the old name's presence column
// goes, the new name's comes at the right end, and Undo brings it back.
TEST_F(ReplaceCharacterTest, TheOpenCharacterTableShowsTheNewNamesColumnAtTheEnd) {
    TempPreferences prefs;
    auto* table = new FakeTable(new QMCastListDynamicTableDelegate);
    table->SetFixedScript(&Script());
    QMDynamic dynamic(table);
    // Columns come before the sort, because a saved sort column that is not shown falls back to
    // "Order".
    table->SetupColumns();
    table->RestoreSort();
    table->Rebuild();
    auto keys = [&] {
        std::vector<std::string> all;
        for (const QMDynamicTableColumn& c : table->GetColumns(false)) all.push_back(c.key);
        return all;
    };
    ASSERT_EQ(keys(), (Strings{"BOB", "Order"}));

    // No Rebuild follows the rename or the undo: the open table has to pick up the script's
    // changed columns by itself.
    QMReplaceCharacterDlg(s.document).ReplaceCharacter("BOB", "Robert", false);
    EXPECT_EQ(keys(), (Strings{"Order", "ROBERT"}));
    EXPECT_EQ(table->Column("ROBERT"), (Strings{"", ""}));  // pictures only
    EXPECT_EQ(table->GetCell(0, "ROBERT").image, 9);        // speaks in the hall

    ASSERT_TRUE(s.document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(keys(), (Strings{"BOB", "Order"}));
}

// ANN gets a beat in the scene where BOB has one, so two entries meet under one name. Hers stays
// first, a line of three dashes divides them, and BOB's beat is renamed inside: "BOB sighs"
// becomes "ANN sighs" although the name was typed as Ann.
TEST_F(ReplaceCharacterTest, ANameThatExistsKeepsBothArcBeats) {
    Script().GetScene(0).AddCastEntry("ANN", "Waves", false);
    QMReplaceCharacterDlg(s.document).ReplaceCharacter("BOB", "Ann", true);
    Script().RefreshSceneList();
    EXPECT_EQ(Script().GetScene(0).FindArcBeat("ANN"), "Waves\n---\nLoses his hat, ANN sighs");
    // The highlight list is left alone when the new name was a character.
    EXPECT_EQ(Data().GetCastHighlights()[0].name, "BOB");
}

TEST_F(ReplaceCharacterTest, NothingChangesForAnEmptyNameOrAReadOnlyScript) {
    const Strings before = Places();
    // Three blanks count as an empty name.
    QMReplaceCharacterDlg(s.document).ReplaceCharacter("BOB", "   ", false);
    EXPECT_EQ(Places(), before);
    s.document.SetReadOnly(true);
    QMReplaceCharacterDlg(s.document).ReplaceCharacter("BOB", "Robert", false);
    EXPECT_EQ(Places(), before);
}

TEST(QMCharacterSearch, WholeWordsAndCase) {
    using namespace QMCharacterSearch;
    struct Case {
        std::string search, replacement, text, expected;
    };
    // An apostrophe or a curly single quote counts as part of the word, so BOB matches neither
    // BOB's nor the name in such quotes, while curly double quotes end a word. Those forms are
    // searched for on their own, and there a straight mark in the search also matches a curly one
    // in the text. A digit next to the name makes it another word, and an empty search returns the
    // text as it is.
    const Case cases[] = {
        {"BOB", "Robert", "BOB BOBBY bob Bob. xBOB", "ROBERT BOBBY Robert Robert. xBOB"},
        {"BOB", "Robert", "BOB's \x91" "BOB\x92 \x93" "BOB\x94", "BOB's \x91" "BOB\x92 \x93" "ROBERT\x94"},
        {"BOB's", "Robert\x92s", "BOB's Bob\x92s", "Robert\x92s Robert\x92s"},
        {"'BOB'", "\x91" "Robert\x92", "(\x91" "Bob\x92)", "(\x91" "Robert\x92)"},
        {"BOB", "Robert", "BOB2 2BOB BOB", "BOB2 2BOB ROBERT"},
        {"", "X", "abc", "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplaceWholeWords(c.search, c.replacement, c.text), c.expected) << c.text;
}

// Inside a dual-dialogue block and in the text an omitted scene keeps; the
// Undo of the renaming gives both back.
TEST(QMReplaceCharacter, RenamesInsideDualDialogueAndOmittedScenes) {
    cmdtest::UndoableScript s;
    QMSPDocument& document = s.document;
    QMBuildDefaultElement();
    for (const char* name : {"General", "Parenthetical"})
        document.GetScript().GetElementList().Append(DefineCourierElement(s.Tx(), name, 108, 540));
    doctest::Put(document, {{"INT. HALL", "Scene Heading"},
                            {"ANN", "Character"},
                            {"Go, Bob.", "Dialogue"},
                            {"BOB", "Character"},
                            {"No.", "Dialogue"},
                            {"INT. YARD", "Scene Heading"},
                            {"Bob digs.", "Action"}});
    QMScript& script = document.GetScript();
    // The two speeches move from the script's own text into the left and right sides of an
    // embedded block, so the scenes are listed again afterwards.
    ASSERT_GE(QMMakeDualDialogue(document.GetSPText(), doctest::OffsetOf(document, "ANN")), 0);
    script.RefreshSceneList();
    ASSERT_EQ(script.GetSceneCount(), 2);
    // Omitting moves the scene's paragraphs into an embedded object, where a search of the
    // script's own text alone would miss them.
    script.GetScene(1).Omit();
    // Looks both objects up afresh on each call and joins their texts as left|right|omitted. An
    // object that is not found adds no text, so its loss shows as missing words.
    auto kept = [&] {
        std::string all;
        QMEmbeddedDualDialogue block;
        if (s.Tx().FindEmbeddedRef(block, 0, QMEmbeddedRefKind::kDualDialogue) >= 0)
            all += TextOf(block.GetLeftText()) + "|" + TextOf(block.GetRightText());
        QMEmbeddedOmittedScene omitted;
        if (s.Tx().FindEmbeddedRef(omitted, 0, QMEmbeddedRefKind::kOmittedScene) >= 0)
            all += "|" + TextOf(omitted.GetText());
        return all;
    };
    const std::string before = kept();
    // The left side ends with Ann's speech and the right begins with BOB's cue, so one search
    // across the bar checks both.
    ASSERT_NE(before.find("Go, Bob.|BOB"), std::string::npos) << before;
    ASSERT_NE(before.find("Bob digs."), std::string::npos) << before;

    QMReplaceCharacterDlg(document).ReplaceCharacter("BOB", "Robert", false);
    const std::string after = kept();
    EXPECT_NE(after.find("Go, Robert.|ROBERT"), std::string::npos) << after;
    EXPECT_NE(after.find("Robert digs."), std::string::npos) << after;
    // Raised to capitals first, so a leftover Bob or bob is caught as well as BOB.
    EXPECT_EQ(ToAsciiUpper(after).find("BOB"), std::string::npos) << after;

    // One undo takes back the rename alone: the block and the omission were made before it and
    // must still be there for kept() to match.
    ASSERT_TRUE(document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(kept(), before);
}
