/*
 * Checks the table that lists a script's scenes: how a heading splits into its parts, how two rows
 * compare, and how sorting, filtering, column layout, clicks and messages change what is shown.
 * Most tests build a script from headings and put a SceneTable over it, which sets up columns,
 * then the sort, then the rows. Two things are shared beyond the table. Preferences carry layout
 * and sort from one table to the next, and the notification centre carries scene selections and
 * filters in and out.
 */
#include <gtest/gtest.h>

#include "DynamicTableSupport.h"
#include "QMDynamic.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPreference.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMSceneDynamicTableDelegate.h"
#include "QMTypedMessages.h"

namespace {

using Strings = std::vector<std::string>;

// Field 0 is the row's position in the script, which breaks ties, and field 1 is the column under
// test. An image of -1 goes with fields that are text only.
QMDynamicTableFields Row(int order, const std::string& key, const std::string& text, float image = -1) {
    return {{"Order", std::to_string(order), -1}, {key, text, image}};
}

// A scene table over the script, its columns set up as the window does.
struct SceneTable {
    // The delegate is created inside the table's initializer, which works because delegate is
    // declared before table; keep the two members in that order.
    explicit SceneTable(QMScript& script) : table(new FakeTable(delegate = new QMSceneDynamicTableDelegate)) {
        table->SetFixedScript(&script);
        table->SetupColumns();
        table->RestoreSort();
        table->Rebuild();
    }
    // A test that hands the table to a QMDynamic sets the pointer to null, and deleting null does
    // nothing.
    ~SceneTable() { delete table; }
    QMSceneDynamicTableDelegate* delegate;
    FakeTable* table;
};

// With one \r after each paragraph the headings start at offsets 0, 27 and 56: the first is 20
// characters and "walks" is 5, so 20 + 1 + 5 + 1 = 27.
constexpr const char* kThree = "INT. KITCHEN - NIGHT\rwalks\rEXT. ROAD - CAR - DAY\rdrives\rINT. attic\rsits";

}  // namespace

TEST(QMSceneDynamicSceneHeading, SplitsIntroLocationAndTimeAtTheLastSeparator) {
    HeadingScript s("");
    s.Text().GetTextData().GetTypefillLocations() = {QMNameObject("House - Garden")};
    s.Text().GetTextData().GetTypefillTimesOfDay() = {QMNameObject("night"), QMNameObject("Day")};
    // Only the last " - " can divide location from time, so "ROAD - CAR - NIGHT" keeps "ROAD -
    // CAR" together. The lists are matched without regard to case: "House - Garden" protects
    // "HOUSE - GARDEN", and "night" is found as "NIGHT".
    const struct {
        const char* heading;
        const char* intro;
        const char* location;
        const char* time;
    } cases[] = {
        {"INT. KITCHEN - NIGHT", "INT", "KITCHEN", "NIGHT"},
        {"KITCHEN - DAY", "", "KITCHEN", "DAY"},
        {"EXT. ROAD - CAR - NIGHT", "EXT", "ROAD - CAR", "NIGHT"},
        {"EXT. HOUSE - GARDEN", "EXT", "HOUSE - GARDEN", ""},  // a known location stays whole
        {"EXT. HOUSE - DAY", "EXT", "HOUSE", "DAY"},
        {"INT. HALL", "INT", "HALL", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const QMSceneDynamicSceneHeading heading(c.heading, s.Text());
        EXPECT_EQ(heading.GetIntro(), c.intro) << c.heading;
        EXPECT_EQ(heading.GetLocation(), c.location) << c.heading;
        EXPECT_EQ(heading.GetTime(), c.time) << c.heading;
    }
    // A location that is also a time of day splits after all.
    s.Text().GetTextData().GetTypefillTimesOfDay().emplace_back("Garden");
    EXPECT_EQ(QMSceneDynamicSceneHeading("EXT. HOUSE - GARDEN", s.Text()).GetTime(), "GARDEN");
}

TEST(QMSceneDynamicTable, SortsLengthsByValueAndNumbersAndPagesInScriptOrder) {
    QMSceneDynamicTableDelegate d;
    // Row i goes before row j under the key.
    const struct {
        QMDynamicTableFields a, b;
        const char* key;
        bool aFirst;
    } cases[] = {
        {Row(1, "Length", "1"), Row(2, "Length", "1 3/8"), "Length", true},
        {Row(1, "Length", "2"), Row(2, "Length", "1 3/8"), "Length", false},
        {Row(1, "Length", "3/8"), Row(2, "Length", "1"), "Length", true},
        {Row(2, "Length", "1 1/8"), Row(1, "Length", "1 1/8"), "Length", false},  // equal text: position
        {Row(1, "Scene #", "3"), Row(2, "Scene #", "2A"), "Scene #", true},       // always script order
        {Row(3, "Page", "1"), Row(2, "Page", "9"), "Page", false},
        {Row(1, "Color", "", 4), Row(2, "Color", "", 2), "Color", false},
        {Row(2, "Color", "", 2), Row(1, "Color", "", 2), "Color", false},
        {Row(2, "Title", "apple"), Row(1, "Title", "Banana"), "Title", true},  // ignores case
        {Row(2, "Title", "Apple"), Row(1, "Title", "apple"), "Title", false},  // equal but case: position
        {Row(1, "Title", "x"), Row(2, "Title", "y"), "", true},                // no key: order
    };
    // LessThan tells whether its second row goes before its first, hence b ahead of a. For lengths
    // 1 and 1 3/8, LessThan(1 3/8, 1) is true and the shorter scene comes first.
    for (const auto& c : cases) EXPECT_EQ(d.LessThan(c.b, c.a, c.key), c.aFirst) << c.key << " " << c.a[1].text;
    // Equal lengths written differently: neither first.
    EXPECT_FALSE(d.LessThan(Row(1, "Length", "8/8"), Row(2, "Length", "1"), "Length"));
    // 8/8 and 1 are the same length, so the answer is false both ways round. The position in the
    // script breaks the tie only when the texts are equal too, as with the two rows of 1 1/8
    // above.
    EXPECT_FALSE(d.LessThan(Row(2, "Length", "1"), Row(1, "Length", "8/8"), "Length"));
}

TEST(QMSceneDynamicTable, ListsEveryScenesColumnsAndSortsBothWays) {
    TempPreferences prefs;
    HeadingScript s(kThree);
    // Keyed by the offsets of the three headings in kThree, so scene 1 gets 3/8 and is the
    // shortest.
    const LengthByHeading lengths({{0, "1 3/8"}, {27, "3/8"}, {56, "2"}});
    s.script->GetScene(1).SetTitle("Drive");
    SceneTable t(*s.script);
    FakeTable& table = *t.table;

    // Defaults: these columns, 50 pixels, by order ascending.
    Strings keys;
    for (const QMDynamicTableColumn& c : table.GetColumns(false)) {
        keys.push_back(c.key);
        EXPECT_EQ(c.width, 50);
    }
    EXPECT_EQ(keys, (Strings{"Order", "Title", "Location", "Color", "Page"}));
    EXPECT_EQ(table.GetSortColumn(), "Order");
    EXPECT_TRUE(table.IsSortAscending());

    ASSERT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.Column("Order"), (Strings{"1", "2", "3"}));
    // Intro and Time are not among the shown columns, yet the rows carry their texts.
    EXPECT_EQ(table.Column("Intro"), (Strings{"INT", "EXT", "INT"}));
    EXPECT_EQ(table.Column("Location"), (Strings{"KITCHEN", "ROAD - CAR", "ATTIC"}));
    EXPECT_EQ(table.Column("Time"), (Strings{"NIGHT", "DAY", ""}));
    EXPECT_EQ(table.Column("Title"), (Strings{"", "Drive", ""}));

    // Length is not shown either, but SetSort takes it all the same; a header click or a restored
    // sort on a hidden column would not.
    table.SetSort("Length", true);
    EXPECT_EQ(table.Column("Length"), (Strings{"3/8", "1 3/8", "2"}));
    table.SetSort("Length", false);
    EXPECT_EQ(table.Column("Length"), (Strings{"2", "1 3/8", "3/8"}));
    // The longest scene, of 2 pages, is the third in the script and now stands in row 0.
    EXPECT_EQ(table.GetCell(0, "Order").text, "3");
    EXPECT_EQ(table.GetCell(3, "Order").text, "");  // past the end
    EXPECT_EQ(table.GetCell(-1, "Order").text, "");

    // The sort went into the preferences.
    std::string by;
    // Starts out true, so the false expected below has to come from the preferences.
    bool ascending = true;
    QMPreference().GetString("SceneDynamic.Sort.by", by);
    QMPreference().GetBool("SceneDynamic.Sort.order", ascending);
    EXPECT_EQ(by, "Length");
    EXPECT_FALSE(ascending);
}

TEST(QMSceneDynamicTable, FiltersOnTheScenesTextsButNotAcrossTwoOfThem) {
    TempPreferences prefs;
    HeadingScript s(kThree);
    s.script->GetScene(2).SetTitle("Up");
    s.script->GetScene(0).SetSummary("Anna cooks soup");
    SceneTable t(*s.script);
    const struct {
        const char* filter;
        Strings orders;
    } cases[] = {
        {"kitchen", {"1"}},
        {"SOUP", {"1"}},       // the summary, which no column shows
        {"road - car", {"2"}},
        {"up1", {}},           // the end of a title and the start of a page label
        {"", {"1", "2", "3"}},
        {"zebra", {}},
    };
    for (const auto& c : cases) {
        t.table->SetFilterText(c.filter);
        t.table->Rebuild();
        EXPECT_EQ(t.table->Column("Order"), c.orders) << c.filter;
    }
}

// Header clicks in turn: the sort column flips, another column sorts the
// way it last did, ascending the first time; a column not shown does not
// sort.
TEST(QMSceneDynamicTable, AHeaderClickFlipsTheSortColumnAndAnotherTakesItsLastWay) {
    TempPreferences prefs;
    HeadingScript s(kThree);
    SceneTable t(*s.script);
    FakeTable& table = *t.table;
    // The table starts on Order, ascending. The fourth click returns to Order and finds it
    // descending, as the first click left it, instead of flipping it; the fifth does the same for
    // Location. Length is not shown, so the last click leaves the sort alone.
    const struct {
        const char* clicked;
        const char* sortedBy;
        bool ascending;
    } clicks[] = {
        {"Order", "Order", false},   {"Location", "Location", true}, {"Location", "Location", false},
        {"Order", "Order", false},   {"Location", "Location", false}, {"Length", "Location", false},
    };
    for (const auto& c : clicks) {
        table.ColumnClicked(c.clicked);
        EXPECT_EQ(table.GetSortColumn(), c.sortedBy) << c.clicked;
        EXPECT_EQ(table.IsSortAscending(), c.ascending) << c.clicked;
    }
    EXPECT_EQ(table.Column("Location"), (Strings{"ROAD - CAR", "KITCHEN", "ATTIC"}));
}

TEST(QMSceneDynamicTable, ColumnLayoutComesBackAndAHiddenColumnStaysHidden) {
    TempPreferences prefs;
    HeadingScript s(kThree);
    {
        // This table is destroyed at the end of the block, so what the next one shows can only
        // have come through the preferences.
        SceneTable t(*s.script);
        t.table->ColumnMenuChosen("Length");  // added at the right end
        t.table->ColumnMenuChosen("Title");   // removed
        std::vector<QMDynamicTableColumn> shown = t.table->GetColumns(true);
        // The columns now run Order, Location, Color, Page, Length. Order gets the width 77 and
        // then trades places with Location, which is why 77 is looked for at index 1 later.
        shown[0].width = 77;
        std::swap(shown[0], shown[1]);  // the writer drags a header
        t.table->ColumnsArranged(shown);
        t.table->SetSort("Color", false);
        t.table->SaveColumnLayout();
    }
    int32_t position = 0;
    QMPreference().GetInt("SceneDynamic.Title.position", position);
    EXPECT_EQ(position, 0) << "a hidden column keeps no position";
    EXPECT_FALSE(QMPreference().Exists("SceneDynamic.Title.width"));

    SceneTable again(*s.script);
    Strings keys;
    for (const QMDynamicTableColumn& c : again.table->GetColumns(false)) keys.push_back(c.key);
    EXPECT_EQ(keys, (Strings{"Location", "Order", "Color", "Page", "Length"}));
    EXPECT_EQ(again.table->GetColumns(false)[1].width, 77);
    EXPECT_EQ(again.table->GetSortColumn(), "Color");
    EXPECT_FALSE(again.table->IsSortAscending());

    // A saved sort column that is not shown falls back to "Order".
    QMPreference().SetString("SceneDynamic.Sort.by", "Title");
    again.table->RestoreSort();
    EXPECT_EQ(again.table->GetSortColumn(), "Order");
    // "Order" can never be removed; removing the sort column sorts by it.
    again.table->SetSort("Length", true);
    again.table->ColumnMenuChosen("Order");
    again.table->ColumnMenuChosen("Length");
    EXPECT_EQ(again.table->GetSortColumn(), "Order");
    EXPECT_TRUE(again.table->IsColumnShown("Order"));
}

TEST(QMSceneDynamicTable, ClicksPostTheSceneAndSelectionMessagesFindTheRow) {
    TempPreferences prefs;
    HeadingScript s(kThree);
    SceneTable t(*s.script);
    struct Recorder : QMObserver {
        void Notify(const QMNotification& n) override {
            // The type of the message decides which list it goes to. A cast that does not fit, or
            // a null message, gives null and is passed over.
            if (const auto* m = dynamic_cast<const QMSelectSceneMessage*>(n.GetMessage())) selected.push_back(m->GetSceneIndex());
            if (const auto* m = dynamic_cast<const QMNavigateSceneMessage*>(n.GetMessage())) navigated.push_back(m->GetSceneIndex());
        }
        std::vector<int32_t> selected, navigated;
    } recorder;
    QMNotificationCenter::Instance()->AddObserver(&recorder, QMMessageNames::kNavigatorSelectedScene);
    QMNotificationCenter::Instance()->AddObserver(&recorder, QMMessageNames::kNavigateScene);
    t.table->SetSort("Order", false);
    // Sorted downwards, row 0 is scene 2 and row 2 is scene 0. The messages carry the scene's
    // index, counted from 0, and not the row. A click selects, a double click navigates, and row
    // -1 posts nothing.
    t.table->RowClicked(0, 1);  // the last scene, shown first
    t.table->RowDoubleClicked(2, 0);
    t.table->RowClicked(-1, 0);  // empty space below the rows
    EXPECT_EQ(recorder.selected, (std::vector<int32_t>{2}));
    EXPECT_EQ(recorder.navigated, (std::vector<int32_t>{0}));

    QMDynamic dynamic(t.table);
    t.table = nullptr;  // the dynamic owns it now
    FakeTable& table = static_cast<FakeTable&>(dynamic.GetTable());
    QMNotificationCenter::Instance()->PostMessage(QMNotification(QMSelectSceneMessage(1), nullptr));
    // Scene 1 is the middle one of three, so it is row 1 in either direction.
    EXPECT_EQ(table.selected, 1);
    // A hidden scene clears the selection.
    QMNotificationCenter::Instance()->PostMessage(
        QMNotification(QMGenericMessage(std::string(QMNotificationNames::kUpdateFilter), "attic"), nullptr));
    // Only scene 2 passes the filter, so the message for scene 0 below finds no row.
    EXPECT_EQ(table.GetRowCount(), 1);
    QMNotificationCenter::Instance()->PostMessage(QMNotification(QMSelectSceneMessage(0), nullptr));
    EXPECT_EQ(table.selected, -1);
    // An empty filter shows every row again.
    QMNotificationCenter::Instance()->PostMessage(
        QMNotification(QMGenericMessage(std::string(QMNotificationNames::kUpdateFilter), ""), nullptr));
    EXPECT_EQ(table.GetRowCount(), 3);
    // The recorder lives on the stack and the centre outlasts this test, so it must be taken off
    // before it goes out of scope.
    QMNotificationCenter::Instance()->RemoveObserver(&recorder, "");
}

TEST(QMSceneDynamicTable, APropertyChangeRebuildsOnlyItsRowOrAllWhenFilteredOut) {
    TempPreferences prefs;
    HeadingScript s(kThree);
    SceneTable t(*s.script);
    FakeTable& table = *t.table;
    // QMScene acts as a handle: setting the title through this const object changes the scene in
    // the script, which the table then reads.
    const QMScene road = s.script->GetScene(1);
    road.SetTitle("Chase");
    // The scene is named by its heading's offset, written as text; the table turns that into a
    // row.
    table.DataChanged("scene properties changed", std::to_string(road.GetHeadingOffset()));
    EXPECT_EQ(table.changedRow, 1);
    EXPECT_EQ(table.Column("Title"), (Strings{"", "Chase", ""}));

    // A marker no row can have: if it is still there afterwards, no single row was reported as
    // changed.
    table.changedRow = -9;
    table.DataChanged("scene properties changed", "9999");  // names no scene
    EXPECT_EQ(table.changedRow, -9);

    table.SetFilterText("chase");
    table.Rebuild();
    // "Walk" no longer matches the filter "chase", so the scene's row has to go. Redrawing that
    // row would not be enough, and the rebuild leaves the table with no rows.
    road.SetTitle("Walk");
    table.DataChanged("scene properties changed", std::to_string(road.GetHeadingOffset()));
    EXPECT_EQ(table.changedRow, -9);  // filtered out: the whole table again
    EXPECT_EQ(table.GetRowCount(), 0);
}
