/*
 * Adds, removes and renames silent characters in a scene's cast, and checks the stored cast, the
 * undo history and the posted notifications after each edit. The fixture fills a script, lists its
 * scenes, builds their casts and only then adds one silent entry. An observer listens from before
 * that setup, so the tests that compare its posts also rely on the setup posting nothing. Edits
 * that are refused must leave all three untouched.
 */
#include "QMNonSpeakingEdits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "QMMessage.h"
#include "QMNotificationCenter.h"
#include "QMObserver.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMUndoMgrImp.h"

namespace {

// The posts of "scene properties changed" from one script, with their info.
struct CastEditPosts : QMObserver {
    // Passing the script as the sender limits the posts to those of this script.
    explicit CastEditPosts(const QMScript& script) {
        QMNotificationCenter::Instance()->AddObserver(this, "scene properties changed", &script);
    }
    // Unregisters first, so the center is not left with a pointer to a destroyed observer.
    ~CastEditPosts() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const QMNotification& notification) override {
        // A post without a message is kept as an empty string, so it still counts.
        infos.push_back(notification.GetMessage() ? notification.GetMessage()->GetInfo() : std::string());
    }
    std::vector<std::string> infos;
};

// Two scenes: JOHN speaks in the second, where GUARD stands by silently.
class QMNonSpeakingEditsTest : public testing::Test {
protected:
    QMNonSpeakingEditsTest() {
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"}, {"Rain.", "Action"},
                                {"EXT. YARD - NIGHT", "Scene Heading"}, {"JOHN", "Character"},
                                {"Who goes there?", "Dialogue"}});
        // The order matters: the casts are built for the listed scenes, and Yard() needs the list
        // to find scene 1. GUARD has no cue in the text, so he is added by hand once the rebuild
        // is done.
        Script().RefreshSceneList();
        Script().RebuildAllSceneCasts();
        Yard().AddCastEntry("guard", "", false);
    }
    QMScript& Script() { return document.GetScript(); }
    // Fetches the handle by index on each call, so no test holds on to one across an edit.
    QMScene Yard() { return Script().GetScene(1); }
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    // The scene's cast as the run holds it; a non-speaking name ends in "?".
    std::vector<std::string> Cast(int32_t scene = 1) {
        std::vector<std::string> names;
        const QMCastEntryList cast = Script().GetScene(scene).GetStoredCastList();
        for (const QMCastEntry& entry : cast.GetEntries())
            names.push_back(entry.name + (entry.speaking ? "" : "?"));
        return names;
    }
    // The info a post is expected to carry: the heading's offset as text. Here that is "22", from
    // 15+1 for the first heading and 5+1 for the action.
    std::string YardOffset() { return std::to_string(Yard().GetHeadingOffset()); }

    cmdtest::UndoableScript script;
    QMSPDocument& document = script.document;
    // Declared last and so destroyed first, which unregisters it while the script still exists.
    CastEditPosts posts{document.GetScript()};
};

// In order of name, with "guard" stored in capitals. The "?" is added by Cast() and is not part of
// the name.
const std::vector<std::string> kYardCast = {"GUARD?", "JOHN"};

}  // namespace

TEST_F(QMNonSpeakingEditsTest, AddingStoresCapitalsAndIsOneUndoStep) {
    ASSERT_EQ(Cast(), kYardCast);
    AddNonSpeakingCharacter("tom", Yard());
    EXPECT_EQ(Cast(), (std::vector<std::string>{"GUARD?", "JOHN", "TOM?"}));
    // The other scene's cast must stay empty: the edit applies to the given scene alone.
    EXPECT_EQ(Cast(0), std::vector<std::string>{});
    EXPECT_EQ(posts.infos, std::vector<std::string>{YardOffset()});
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    Undo().Undo();
    EXPECT_EQ(Cast(), kYardCast);
    Undo().Redo();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"GUARD?", "JOHN", "TOM?"}));
}

TEST_F(QMNonSpeakingEditsTest, RemovingTakesOnlyANonSpeakingEntry) {
    struct Case {
        const char* name;
        std::vector<std::string> after;
    };
    for (const Case& c : {Case{"john", kYardCast}, Case{"Guard", {"JOHN"}}, Case{"NOBODY", kYardCast}}) {
        RemoveNonSpeakingCharacter(c.name, Yard());
        EXPECT_EQ(Cast(), c.after) << c.name;
        // Brings GUARD back after the row that removes him, so that NOBODY is tried on the full
        // cast too.
        Undo().Undo();
        EXPECT_EQ(Cast(), kYardCast) << c.name;
    }
}

TEST_F(QMNonSpeakingEditsTest, ARefusedRenameChangesNothing) {
    struct Case {
        const char* from;
        const char* to;
    };
    // To a speaking name, to a name there in another case, from a name not
    // there, to itself.
    for (const Case& c : {Case{"guard", "John"}, Case{"tom", "guard"}, Case{"nobody", "tom"},
                          Case{"guard", "GUARD"}}) {
        // A refusal must not depend on whether a step was asked for. The checks after the loops
        // cover all eight calls together.
        for (const bool recordUndo : {true, false}) {
            EXPECT_FALSE(RenameNonSpeakingCharacter(c.from, c.to, Yard(), recordUndo)) << c.from << " " << c.to;
            EXPECT_EQ(Cast(), kYardCast) << c.from << " " << c.to;
        }
    }
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    EXPECT_TRUE(posts.infos.empty());
}

TEST_F(QMNonSpeakingEditsTest, ARenameIsOneUndoStep) {
    ASSERT_TRUE(RenameNonSpeakingCharacter("guard", "sentry", Yard(), true));
    // The renamed entry moves behind JOHN, since the cast stays in order of name, and it is still
    // non-speaking.
    EXPECT_EQ(Cast(), (std::vector<std::string>{"JOHN", "SENTRY?"}));
    // Checked before Undo and Redo run, so that only the rename's own post is counted.
    EXPECT_EQ(posts.infos, std::vector<std::string>{YardOffset()});
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    Undo().Undo();
    EXPECT_EQ(Cast(), kYardCast);
    Undo().Redo();
    EXPECT_EQ(Cast(), (std::vector<std::string>{"JOHN", "SENTRY?"}));
}

// A caller that records the step itself gets the rename and the post only.
TEST_F(QMNonSpeakingEditsTest, ARenameWithoutUndoLeavesTheHistoryAlone) {
    ASSERT_TRUE(RenameNonSpeakingCharacter("GUARD", "Sentry", Yard(), false));
    EXPECT_EQ(Cast(), (std::vector<std::string>{"JOHN", "SENTRY?"}));
    EXPECT_EQ(posts.infos, std::vector<std::string>{YardOffset()});
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

TEST_F(QMNonSpeakingEditsTest, AHandleOfNoListedSceneChangesNothing) {
    // Two characters into the heading, at 24, no scene starts, so the handle has a text but
    // matches no listed scene. The default-built handle below covers the case of one that was
    // given no text at all.
    const QMScene notAHeading(&document.GetSPText(), Yard().GetHeadingOffset() + 2);
    AddNonSpeakingCharacter("tom", notAHeading);
    EXPECT_FALSE(RenameNonSpeakingCharacter("guard", "tom", notAHeading, true));
    AddNonSpeakingCharacter("tom", QMScene());
    EXPECT_EQ(Cast(), kYardCast);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    EXPECT_TRUE(posts.infos.empty());
}
