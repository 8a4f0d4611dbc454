/*
 * Checks that the dialog works on its own copy of a script's settings. Edits go into what
 * GetSettings returns and reach the script through Apply, which also redraws the text and posts a
 * notification. The two helper classes tie global state, the observer list and the font mapping
 * instance, to a test's scope.
 */
#include "QMMoreContinuedDialog.h"

#include <gtest/gtest.h>

#include "QMFontMappingMgr.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMObserver.h"
#include "ScriptTestSupport.h"

namespace {

class Listener : public QMObserver {
public:
    Listener() { QMNotificationCenter::Instance()->AddObserver(this, "Script Changed"); }
    ~Listener() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const QMNotification& note) override { senders.push_back(note.GetSender()); }
    std::vector<const void*> senders;
};

class MappingTable {
public:
    MappingTable() { QMFontMappingMgr::SetInstance(new QMFontMappingMgr); }
    ~MappingTable() { QMFontMappingMgr::DestroyInstance(); }
};

TEST(QMMoreContinuedDialog, EditsACopyWithTheMappedFontUntilApplied) {
    // Declared first, so the mapping instance exists before the font is set and outlives the
    // dialog and the script.
    const MappingTable table;  // "Courier" -> "Courier Quillmate"
    ScriptFixture f("BOB\rHello", {5, 7});
    QMMoreContinued settings;
    settings.SetDocumentDefaults();
    QMFontSpec font = settings.GetFontSpec();
    font.SetName("Courier");
    settings.SetFontSpec(font);
    f.script->SetMoreContinued(settings);

    QMMoreContinuedDialog dialog(*f.script);
    EXPECT_EQ(dialog.GetSettings().GetFontSpec().GetName(), "Courier Quillmate");
    dialog.GetSettings().SetMoreText("(MORE...)");
    EXPECT_EQ(f.script->GetMoreContinued().GetMoreText(), "(MORE)");
    EXPECT_EQ(f.base->invalidations, 0);
}

TEST(QMMoreContinuedDialog, ApplyingStoresRedrawsAndPostsScriptChangedOnce) {
    ScriptFixture f("BOB\rHello", {5, 7});
    // Registered after the fixture is built, so notifications posted during its setup are not
    // recorded.
    Listener listener;
    QMMoreContinuedDialog dialog(*f.script);
    dialog.GetSettings().SetSceneTopOfNext(false);
    dialog.Apply();
    EXPECT_FALSE(f.script->GetMoreContinued().GetSceneTopOfNext());
    EXPECT_EQ(f.base->invalidations, 1);
    // One entry means one post, and the sender is the script's text object.
    EXPECT_EQ(listener.senders, (std::vector<const void*>{&f.Text()}));
}

}  // namespace
