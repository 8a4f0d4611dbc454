/*
 * Runs the cast list and script note table delegates on a FakeTable over a small script and checks
 * what they show. Each test builds a script, wraps a delegate in Table, then compares column keys,
 * cell text and cell images. After an edit, a test calls Rebuild or DataChanged before it reads
 * the rows again. The cast list keeps its columns and sort in the script, so a second Table over
 * the same script starts with what the first one left there.
 */
#include <gtest/gtest.h>

#include "DynamicTableSupport.h"
#include "QMCastListDynamicTableDelegate.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMScriptNoteDynamicTableDelegate.h"
#include "QMScriptNoteMgr.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxTestGraphics.h"
#include "QMTypedMessages.h"

namespace {

using Strings = std::vector<std::string>;

template <class Delegate>
struct Table {
    // The script goes in first because the columns and the stored sort are read from it; the rows
    // are built last, once both are in place.
    explicit Table(QMScript& script) : delegate(new Delegate), table(delegate) {
        table.SetFixedScript(&script);
        table.SetupColumns();
        table.RestoreSort();
        table.Rebuild();
    }
    Strings Keys() const {
        Strings keys;
        for (const QMDynamicTableColumn& c : table.GetColumns(false)) keys.push_back(c.key);
        return keys;
    }
    // Must stay declared before the table: members are initialised in declaration order, and the
    // table's initialiser reads this pointer.
    Delegate* delegate;
    FakeTable table;
};

// Scenes with their speakers: ANNA speaks in 1 and 3, BEN in 2, and BEN is
// in scene 3 without a word.
constexpr const char* kCast = "INT. A\rANNA\rHello.\rEXT. B\rBEN\rHi.\rINT. C\rANNA\rBye.";

// Scene indices start at 0, so BEN joins scene 3 here, with false for a part without speech. The
// arc beat holds a return so that a test can see where its cell text is cut.
void PrepareCast(HeadingScript& s) {
    s.script->RebuildAllSceneCasts();
    s.script->GetScene(2).AddCastEntry("BEN", "", false);
    s.script->GetScene(0).SetArcBeat("ANNA", "Arrives\rtired");
}

}  // namespace

TEST(QMCastListTable, ShowsTheLeadCharactersPresenceAndArcAndSortsByPresence) {
    TempPreferences prefs;
    HeadingScript s(kCast);
    PrepareCast(s);
    Table<QMCastListDynamicTableDelegate> t(*s.script);
    EXPECT_EQ(t.Keys(), (Strings{"Order", "Title", "Location", "ANNA", "ANNA'S ARC"}));
    ASSERT_EQ(t.table.GetRowCount(), 3);
    std::vector<float> marks;
    for (int32_t row = 0; row < 3; ++row) marks.push_back(t.table.GetCell(row, "ANNA").image);
    // ANNA speaks in scenes 1 and 3, which show image 9; scene 2 lacks her and gives -1.
    EXPECT_EQ(marks, (std::vector<float>{9, -1, 9}));
    EXPECT_EQ(t.table.Column("ANNA'S ARC"), (Strings{"Arrives", "", ""}));  // cut at the first return

    // The writer adds BEN (typed in lower case): absent first, then
    // speaking, then silent; equal marks in script order.
    t.delegate->SetCharacterPicker([](const std::string&) { return "ben"; });
    t.table.ColumnMenuChosen(QMCastListDynamicTableDelegate::kShowCharacter);
    EXPECT_EQ(t.Keys().back(), "BEN");
    t.table.ColumnMenuChosen(QMCastListDynamicTableDelegate::kShowCharacter);  // already there
    EXPECT_EQ(t.Keys().back(), "BEN");
    t.table.SetSort("BEN", true);
    // BEN is absent from scene 1, speaks in 2 and is silent in 3, so ascending order matches
    // script order.
    EXPECT_EQ(t.table.Column("Order"), (Strings{"1", "2", "3"}));
    s.script->GetScene(0).AddCastEntry("BEN", "", false);
    t.table.Rebuild();
    // Now silent in scene 1 as well, BEN ties it with scene 3, and scene 2, where he speaks, moves
    // to the front.
    EXPECT_EQ(t.table.Column("Order"), (Strings{"2", "1", "3"}));
    t.table.SetSort("BEN", false);
    // Descending is the exact reverse of 2, 1, 3, so the tied scenes 1 and 3 change places too.
    EXPECT_EQ(t.table.Column("Order"), (Strings{"3", "1", "2"}));

    // The layout and sort belong to the script.
    ASSERT_FALSE(s.script->GetCastColumns().empty());
    EXPECT_EQ(s.script->GetCastSortColumn(), "BEN");
    // Index 4 follows Order, Title, Location and ANNA. An arc column is stored under the
    // character's name, and the user type tells it from the presence column.
    const QMCastColumn arc = s.script->GetCastColumns()[4];
    EXPECT_EQ(arc.columnType, "ANNA");
    EXPECT_EQ(arc.userType, "CharacterArcColumnType");
    Table<QMCastListDynamicTableDelegate> again(*s.script);
    // The single BEN also shows that choosing him twice added one column.
    EXPECT_EQ(again.Keys(), (Strings{"Order", "Title", "Location", "ANNA", "ANNA'S ARC", "BEN"}));
    EXPECT_EQ(again.table.GetSortColumn(), "BEN");
}

TEST(QMCastListTable, WithoutCharactersShowsPlaceholdersAndAStoredLayoutGetsOrder) {
    TempPreferences prefs;
    HeadingScript s("INT. A\rwalks");
    {
        Table<QMCastListDynamicTableDelegate> t(*s.script);
        EXPECT_EQ(t.Keys(), (Strings{"Order", "Title", "Location", "CHARACTER", "CHARACTER'S ARC"}));
        EXPECT_TRUE(t.delegate->GetCharacterColumns().empty());
        EXPECT_EQ(t.table.Column("CHARACTER"), (Strings{""}));
    }
    // A stored layout without "Order", and with an unknown plain column
    // that ends the reading.
    s.script->SetCastColumns({{"", 60, "Title"}, {"", 40, "Bogus"}, {"", 40, "Page"}});
    Table<QMCastListDynamicTableDelegate> t(*s.script);
    // Title is read, Bogus stops the reading before Page, and the absent Order is put in after
    // Title. The layout names no character, so the placeholder pair follows.
    EXPECT_EQ(t.Keys(), (Strings{"Title", "Order", "CHARACTER", "CHARACTER'S ARC"}));
    EXPECT_EQ(t.table.GetColumns(false)[0].width, 60);
}

TEST(QMCastListTable, AClickSelectsTheSceneAndTheClickedCharactersArc) {
    TempPreferences prefs;
    HeadingScript s(kCast);
    PrepareCast(s);
    Table<QMCastListDynamicTableDelegate> t(*s.script);
    // Keeps the character name of each arc message, in order of arrival; the cast skips messages
    // of other types.
    struct Recorder : QMObserver {
        void Notify(const QMNotification& n) override {
            if (const auto* m = dynamic_cast<const QMSelectCharacterArcMessage*>(n.GetMessage()))
                names.push_back(m->GetCharacterName());
        }
        Strings names;
    } recorder;
    QMNotificationCenter::Instance()->AddObserver(&recorder, QMMessageNames::kSelectCharacterArc);
    for (int32_t column = 0; column < 5; ++column) t.table.RowClicked(0, column);
    // Five clicks give five messages: the presence and arc columns both name ANNA, while Title and
    // Location send an empty name.
    EXPECT_EQ(recorder.names, (Strings{"Order", "", "", "ANNA", "ANNA"}));
    // The notification center outlives this test and the recorder is a local, so it has to be
    // removed before it goes out of scope.
    QMNotificationCenter::Instance()->RemoveObserver(&recorder, "");
}

TEST(QMScriptNoteTable, ListsNotesUnplacedFirstAndFindsThemByTheirBody) {
    TempPreferences prefs;
    // Platform and engine are declared before the script, so they are destroyed after it and its
    // texts.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    HeadingScript s("INT. A\rwalks");
    QMScriptNoteMgr& notes = s.Text().GetTextData().GetScriptNoteMgr();
    // Answers the id the manager gave the note; the number is set through that id, on the note the
    // manager holds.
    const auto add = [&](const char* name, int32_t number, const char* body) {
        QMScriptNote note;
        note.SetName(name);
        note.GetText().InsertText(body, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        const int32_t id = notes.AddNote(note);
        notes.FindNote(id)->SetNumber(number);
        return id;
    };
    add("Props", 2, "a red umbrella");
    add("Props", 1, "rain machine");
    const int32_t loose = add("Idea", -1, "open on the sea");
    Table<QMScriptNoteDynamicTableDelegate> t(*s.script);
    EXPECT_EQ(t.Keys(), (Strings{"Order", "Name", "Type", "Color", "Date Created", "Page"}));
    // The note numbered -1 comes first with a blank order although it was added last; the Props
    // follow by number, not in the order they were added.
    EXPECT_EQ(t.table.Column("Order"), (Strings{"", "1", "2"}));
    EXPECT_EQ(t.table.GetCell(0, "In Script").image, 0);
    EXPECT_EQ(t.table.GetCell(1, "In Script").image, 8);
    t.table.SetSort("Name", true);
    EXPECT_EQ(t.table.Column("Order"), (Strings{"", "1", "2"}));  // Idea, then the two Props by order

    t.table.SetFilterText("UMBRELLA");
    t.table.Rebuild();
    // The upper-case filter finds "a red umbrella", the body of note 2, so matching ignores case
    // and looks beyond the name.
    EXPECT_EQ(t.table.Column("Order"), (Strings{"2"}));

    // An update of a note the filter hides changes nothing; a shown one
    // rebuilds its row.
    t.table.DataChanged(std::string(QMNotificationNames::kScriptNoteDataUpdated), std::to_string(loose));
    EXPECT_EQ(t.table.changedRow, -9);
    t.table.SetFilterText("");
    t.table.Rebuild();
    notes.RenameNote(loose, "Zebra");
    t.table.DataChanged(std::string(QMNotificationNames::kScriptNoteDataUpdated), std::to_string(loose));
    EXPECT_GE(t.table.changedRow, 0);
    // The sort by name still holds, so the renamed note moves from the first row to the last,
    // which is why selecting it below gives row 2.
    EXPECT_EQ(t.table.Column("Name"), (Strings{"Props", "Props", "Zebra"}));

    // A selection message for a note with no row leaves the selection.
    t.table.selected = 1;  // the writer selects
    t.table.SelectForMessage(QMNotification(QMSelectScriptNoteMessage(999), nullptr));
    EXPECT_EQ(t.table.selected, 1);
    t.table.SelectForMessage(QMNotification(QMSelectScriptNoteMessage(loose), nullptr));
    EXPECT_EQ(t.table.selected, 2);
}
