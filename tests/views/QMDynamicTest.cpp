#include <gtest/gtest.h>

#include "DynamicTableSupport.h"
#include "QMDynamic.h"
#include "QMNotificationCenter.h"
#include "QMSceneDynamicTableDelegate.h"
#include "QMTypedMessages.h"

namespace {

void Post(const QMMessage& message, const void* sender = nullptr) {
    QMNotificationCenter::Instance()->PostMessage(QMNotification(message, sender));
}

// A table over the script, owned by its dynamic.
struct Wired {
    explicit Wired(QMScript& script) : table(new FakeTable(new QMSceneDynamicTableDelegate)), dynamic(table) {
        table->SetFixedScript(&script);
        table->SetupColumns();
        dynamic.Refresh();
    }
    FakeTable* table;
    QMDynamic dynamic;
};

}  // namespace

TEST(QMDynamic, SelectionMessagesMoveTheSelectionOnlyFromTheirOwnTableAndWhileShown) {
    TempPreferences prefs;
    HeadingScript s("INT. A\rx\rINT. B\ry\rINT. C\rz");
    Wired one(*s.script);
    Wired other(*s.script);

    // A sort of the other table re-selects there, not here.
    one.table->SelectRow(0);
    s.base->SetSelection({s.Find("INT. C"), s.Find("INT. C")});
    other.table->SetSort("Order", false);
    EXPECT_EQ(one.table->selected, 0);
    EXPECT_EQ(other.table->selected, 0) << "scene 3 is the first row descending";

    // Hidden, the table ignores the panes but still hears the navigator.
    one.table->shown = false;
    Post(QMGenericMessage("Pane Activated"));
    EXPECT_EQ(one.table->selected, 0);
    Post(QMSelectSceneMessage(1));
    EXPECT_EQ(one.table->selected, 1);
    one.table->shown = true;
    Post(QMGenericMessage("Pane Activated"));
    EXPECT_EQ(one.table->selected, 2);
}

TEST(QMDynamic, DataChangesWithoutInfoRebuildEverythingAndUnknownIdsFindNoRow) {
    TempPreferences prefs;
    HeadingScript s("INT. A\rx\rINT. B\ry");
    Wired w(*s.script);
    ASSERT_EQ(w.table->rowCount, 2);
    s.script->GetScene(1).SetTitle("Late");
    Post(QMGenericMessage("scene properties changed", ""));
    EXPECT_EQ(w.table->Column("Title"), (std::vector<std::string>{"", "Late"}));
    EXPECT_EQ(w.table->FindRowByUniqueId(7), -1);
    // Any other change of the script rebuilds the rows.
    s.script->GetScene(0).SetTitle("Early");
    Post(QMGenericMessage("Buffered Script Changed Message"));
    EXPECT_EQ(w.table->Column("Title"), (std::vector<std::string>{"Early", "Late"}));
}
