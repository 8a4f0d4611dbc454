// The script display as a script pane: it answers the scenes of the
// text's selection and says "selected scene changed", itself as sender,
// only when a new selection covers other scenes than it last announced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMObserver.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptDisplay.h"
#include "ScriptDocumentSupport.h"

namespace {

class Display : public QMScriptDisplay {
public:
    explicit Display(QMSPDocument& document) : fDocument(document) {}
    QMSPText& GetSPText() override { return fDocument.GetSPText(); }
    const void* GetPaneSender() const override { return this; }

private:
    QMSPDocument& fDocument;
};

class SceneNews : public QMObserver {
public:
    SceneNews() { QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kSelectedSceneChanged); }
    ~SceneNews() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const QMNotification& notification) override { senders.push_back(notification.GetSender()); }
    std::vector<const void*> senders;
};

class ScriptDisplayTest : public testing::Test {
protected:
    ScriptDisplayTest() {
        doctest::Put(script.document, {{"INT. A", "Scene Heading"},
                                       {"Ann waits.", "Action"},
                                       {"INT. B", "Scene Heading"},
                                       {"Bob waits.", "Action"},
                                       {"INT. C", "Scene Heading"},
                                       {"Cold.", "Action"}});
        Script().RefreshSceneList();
    }
    QMScript& Script() { return script.document.GetScript(); }
    int32_t At(const std::string& what) { return script.Offset(what); }
    // The text's selection moves, and the display hears of it.
    void Select(int32_t start, int32_t end) {
        script.document.GetSPText().SetSelection({start, end});
        display.UpdateSceneSelection(QMGenericRange<int>(start, end));
    }

    doctest::Engine engine;
    doctest::ScriptDocument script;
    Display display{script.document};
    SceneNews news;
};

}  // namespace

TEST_F(ScriptDisplayTest, ASelectionThatCoversOtherScenesIsAnnouncedOnce) {
    // Each step: the selection, and whether it is news.
    struct Step {
        std::string from, to;
        bool announced;
    };
    const Step steps[] = {
        {"Ann", "Ann", true},          // the first selection: scene A
        {"waits", "waits", false},     // within scene A
        {"INT. A", "INT. A", false},   // A's heading is still A
        {"Bob", "Bob", true},          // into scene B
        {"Bob", "Cold", true},         // B and C
        {"Bob w", "Cold", false},      // still B and C
        {"Cold", "Cold", true},        // C alone
    };
    size_t posts = 0;
    for (const Step& step : steps) {
        Select(At(step.from), At(step.to));
        posts += step.announced ? 1 : 0;
        EXPECT_EQ(news.senders.size(), posts) << step.from << " .. " << step.to;
    }
    for (const void* sender : news.senders) EXPECT_EQ(sender, &display);
}

TEST_F(ScriptDisplayTest, ItAnswersTheScenesOfTheTextsSelection) {
    EXPECT_EQ(display.GetScript(), &Script());
    script.document.GetSPText().SetSelection({At("Bob"), At("Cold")});
    const std::vector<QMScene> scenes = display.GetSelectedScenes();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].GetHeadingText(), "INT. B");
    EXPECT_EQ(scenes[1].GetHeadingText(), "INT. C");
    EXPECT_EQ(display.GetCurrentSceneIndex(), 1);
    // Nothing announced yet: any scene is news; once announced, not.
    const QMGenericRange<int> inA(At("Ann"), At("Ann"));
    EXPECT_TRUE(display.SelectionDiffers(inA));
    display.UpdateSceneSelection(inA);
    EXPECT_FALSE(display.SelectionDiffers(inA));
}
