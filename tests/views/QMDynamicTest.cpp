#include <gtest/gtest.h>

#include "DynamicTableSupport.h"
#include "QMDisplayMgr.h"
#include "QMDynamic.h"
#include "QMNotificationNames.h"
#include "QMScene.h"
#include "QMScriptPaneInterface.h"
#include "QMTextDisplay.h"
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
    one.table->selected = 0;  // the writer selects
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
    ASSERT_EQ(w.table->GetRowCount(), 2);
    s.script->GetScene(1).SetTitle("Late");
    Post(QMGenericMessage("scene properties changed", ""));
    EXPECT_EQ(w.table->Column("Title"), (std::vector<std::string>{"", "Late"}));
    EXPECT_EQ(w.table->FindRowByUniqueId(7), -1);
    // Any other change of the script rebuilds the rows.
    s.script->GetScene(0).SetTitle("Early");
    Post(QMGenericMessage("Buffered Script Changed Message"));
    EXPECT_EQ(w.table->Column("Title"), (std::vector<std::string>{"Early", "Late"}));
}

namespace {

// A script pane that is no window: its script and current scene.
struct FakeScriptPane : QMDisplayPane, QMScriptPaneInterface {
    FakeScriptPane(QMScript* shown, int32_t current) : script(shown), scene(current) {}
    void Activate() override {}
    QMScript* GetScript() const override { return script; }
    std::vector<QMScene> GetSelectedScenes() const override { return {script->GetScene(scene)}; }
    int32_t GetCurrentSceneIndex() const override { return scene; }
    const void* GetPaneSender() const override { return AsSender(); }
    QMScript* script;
    int32_t scene;
};

// The pane is the active one.
struct ActivePane : QMDisplayMgr {
    explicit ActivePane(QMDisplayPane* active) : pane(active) {}
    QMDisplayPane* GetActivePane() override { return pane; }
    QMDisplayPane* pane;
};

}  // namespace

// "Buffered Selected Scene Changed Message" moves the table's selection to
// the active pane's current scene (a card, not the script's caret), and
// only when the active pane sent it.
TEST(QMDynamic, ThePaneSelectionMessageCountsFromTheActivePaneOnly) {
    TempPreferences prefs;
    HeadingScript s("INT. A\rx\rINT. B\ry\rINT. C\rz");
    s.base->SetSelection({0, 0});  // the caret in the first scene
    FakeScriptPane cards(s.script.get(), 2);
    FakeScriptPane other(s.script.get(), 1);
    QMDisplayMgr::SetInstance(new ActivePane(&cards));
    Wired one(*s.script);
    one.table->selected = 0;  // the writer selects

    Post(QMGenericMessage(std::string(QMNotificationNames::kBufferedSelectedSceneChanged)), other.GetPaneSender());
    EXPECT_EQ(one.table->selected, 0) << "another pane's news";
    Post(QMGenericMessage(std::string(QMNotificationNames::kBufferedSelectedSceneChanged)), cards.GetPaneSender());
    EXPECT_EQ(one.table->selected, 2) << "the active cards' current scene";
    cards.scene = 1;
    Post(QMGenericMessage(std::string(QMNotificationNames::kBufferedSelectedSceneChanged)), cards.GetPaneSender());
    EXPECT_EQ(one.table->selected, 1);
    QMDisplayMgr::DestroyInstance();
}
