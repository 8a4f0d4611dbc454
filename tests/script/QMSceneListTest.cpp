/*
 * Tests how a script lists its scenes and stores each scene's cast, using small texts whose
 * paragraph types are given as numbers, one per paragraph; type 3 marks a heading. Scenes are
 * reached by index through the script's list or by offset through a QMScene on the text. Editing
 * the text directly leaves the list as last built until RefreshSceneList runs or idle time passes.
 * For that reason most tests refresh first, then edit, then compare the text, the heading offsets
 * and the cast names. Casts are filled by RebuildAllSceneCasts or the idle pass, and they move to
 * another scene when a heading is removed or changes its element.
 */
#include <gtest/gtest.h>

#include "QMNotificationCenter.h"
#include "QMObserver.h"
#include "QMParagraphRun.h"
#include "QMScript.h"
#include "SceneTestSupport.h"
#include "ScriptTestSupport.h"

namespace {

// Reads the offsets through the script's list and not from the text, so after a direct edit of the
// text it shows new headings only once the list has been rebuilt.
std::vector<int32_t> Headings(QMScript& script) {
    std::vector<int32_t> offsets;
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) offsets.push_back(script.GetScene(i).GetHeadingOffset());
    return offsets;
}

// A trailing "?" marks an entry that does not speak, so a single comparison covers the names,
// their order and the speaking flag: {"BOB", "AMY?"} is a speaking BOB followed by a silent AMY.
std::vector<std::string> Names(const QMCastEntryList& list) {
    std::vector<std::string> names;
    for (const QMCastEntry& entry : list.GetEntries()) names.push_back(entry.name + (entry.speaking ? "" : "?"));
    return names;
}

// The idle time after a burst of edits: the deferred scene-list rebuild,
// then the script's periodic pass.
void Idle(QMScript& script) {
    QMNotificationCenter::Instance()->Perform();
    script.Perform();
}

}  // namespace

// A lookup that finds no scene answers the scene count, which is 0 here, so a caller has to
// compare the answer with the count before using it as an index. Deleting or inserting at -1 must
// leave the text as it was.
TEST(QMSceneList, WithoutHeadingsTheListIsEmptyAndLookupsAnswerTheCount) {
    for (const char* text : {"walks\rmore", ""}) {
        SCOPED_TRACE(text);
        ScriptFixture f(text, {4, 4});
        f.script->RefreshSceneList();
        EXPECT_EQ(f.script->GetSceneCount(), 0);
        EXPECT_EQ(f.script->GetCurrentSceneIndex(), 0);  // never -1, even on an empty text
        EXPECT_EQ(f.script->FindSceneOfParagraph(0), 0);
        EXPECT_FALSE(f.script->GetScene(-1).IsValid());
        EXPECT_FALSE(f.script->GetScene(0).IsValid());
        f.script->DeleteScene(-1);
        f.script->InsertSceneBefore(-1);
        EXPECT_EQ(f.base->fText, text);
    }
}

// The headings start at 7 and 20 and the text is 28 long. Offset 28, the very end, still belongs
// to the last scene, while -3, 99 and the offsets before 7 all answer 2, the count.
TEST(QMSceneList, TextBeforeTheFirstHeadingBelongsToNoScene) {
    ScriptFixture f("Before\rINT. A\rwalks\rINT. B\rx", {4, 3, 4, 3, 4});
    CharCountMeasure measure;
    f.script->RefreshSceneList();
    EXPECT_EQ(Headings(*f.script), (std::vector<int32_t>{7, 20}));
    const struct {
        int32_t offset;
        int32_t scene;
    } cases[] = {{0, 2}, {6, 2}, {7, 0}, {19, 0}, {20, 1}, {28, 1}, {-3, 2}, {99, 2}};
    for (const auto& c : cases) EXPECT_EQ(f.script->FindSceneOfParagraph(c.offset), c.scene) << c.offset;
    // The seven characters are "Before" and its return, up to the first heading at 7. In the
    // second script the heading stands at 0, so nothing leads it.
    EXPECT_EQ(f.script->GetLeadingTextLength(), "7 chars");
    EXPECT_EQ(f.script->FindScene(QMScene(&f.Text(), 20)), 1);
    // A scene object whose offset is no heading in the list is not found, and the answer is again
    // the count.
    EXPECT_EQ(f.script->FindScene(QMScene(&f.Text(), 0)), 2);

    ScriptFixture g("INT. A\rwalks", {3, 4});
    g.script->RefreshSceneList();
    EXPECT_EQ(g.script->GetLeadingTextLength(), "0");
}

// The text is 13 characters long, so the empty last paragraph starts at 13, an offset that holds
// no character. It counts as a scene if its type is heading, and offset 12, the return after
// "walks", stays with scene 0.
TEST(QMSceneList, AnEmptyHeadingThatEndsTheTextIsListed) {
    ScriptFixture f("INT. A\rwalks\r", {3, 4, 3});  // the third paragraph is the empty one at the end
    f.script->RefreshSceneList();
    EXPECT_EQ(Headings(*f.script), (std::vector<int32_t>{0, 13}));
    EXPECT_EQ(f.script->FindSceneOfParagraph(13), 1);
    EXPECT_EQ(f.script->FindSceneOfParagraph(12), 0);

    ScriptFixture g("INT. A\rwalks\r", {3, 4, 4});
    g.script->RefreshSceneList();
    EXPECT_EQ(Headings(*g.script), (std::vector<int32_t>{0}));
}

// The request is unsorted, names scene 1 twice and includes offset 1, where no scene starts. Each
// named scene goes once and the stray one is passed over. Every scene is 9 characters long, so the
// three that stay begin at 0, 9 and 18.
TEST(QMSceneList, DeletingScenesGoesFromTheHighestIndexDown) {
    ScriptFixture f("INT. 0\ra\rINT. 1\rb\rINT. 2\rc\rINT. 3\rd\rINT. 4\re", {3, 4, 3, 4, 3, 4, 3, 4, 3, 4});
    f.script->RefreshSceneList();
    const QMScene one = f.script->GetScene(1);
    const QMScene three = f.script->GetScene(3);
    // Scene 1 first would have moved scene 4 to index 3.
    f.script->DeleteScenes({one, three, one, QMScene(&f.Text(), 1)});
    EXPECT_EQ(f.base->fText, "INT. 0\ra\rINT. 2\rc\rINT. 4\re");
    EXPECT_EQ(Headings(*f.script), (std::vector<int32_t>{0, 9, 18}));
}

// The scene before the last is tried with an action line and as a bare heading. In the second case
// the return taken away is the one that ended the heading's own paragraph, and the title, summary,
// color and cast kept with that paragraph must survive.
TEST(QMSceneList, DeletingTheLastSceneTakesItsReturnAndLeavesThePreviousSceneWhole) {
    for (const char* second : {"INT. B\rb\r", "INT. B\r"}) {
        SCOPED_TRACE(second);
        const std::string text = std::string("INT. A\ra\r") + second + "INT. C\rc";
        std::vector<int32_t> styles = {3, 4, 3};
        // "INT. B\r" alone is 7 characters; the longer variant has one more paragraph and so needs
        // one more type, or the types would no longer match the paragraphs.
        if (std::string(second).size() > 7) styles.push_back(4);
        styles.insert(styles.end(), {3, 4});
        ScriptFixture f(text, styles);
        f.script->RefreshSceneList();
        const QMScene b = f.script->GetScene(1);
        b.SetTitle("Bee");
        b.SetSummary("Summary");
        b.SetColorValue(3);
        b.AddCastEntry("BOB", "arc", false);
        f.script->DeleteScene(2);
        // The expected text stops before the return that preceded "INT. C", so no empty paragraph
        // is left at the end.
        EXPECT_EQ(f.base->fText, text.substr(0, text.find("\rINT. C")));
        ASSERT_EQ(f.script->GetSceneCount(), 2);
        const QMScene kept = f.script->GetScene(1);
        EXPECT_EQ(kept.GetTitle(), "Bee");
        EXPECT_EQ(kept.GetSummary(), "Summary");
        EXPECT_EQ(kept.GetHeadingRun()->GetColorValue(), 3);
        EXPECT_EQ(Names(kept.GetStoredCastList()), (std::vector<std::string>{"BOB?"}));
        f.Text().GetParagraphDataMgr().Check();
    }
}

// A new scene is a single return with the heading type. Inserting at the start of an existing
// heading must push that heading's properties along with it: "First" moves from index 0 to 1, and
// the new scene has no title.
TEST(QMSceneList, NewScenesAreEmptyHeadings) {
    ScriptFixture f("INT. A\ra", {3, 4});
    f.script->RefreshSceneList();
    f.script->GetScene(0).SetTitle("First");
    f.script->InsertSceneBefore(0);
    EXPECT_EQ(f.base->fText, "\rINT. A\ra");
    EXPECT_EQ(Headings(*f.script), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(f.script->GetScene(1).GetTitle(), "First");
    EXPECT_EQ(f.script->GetScene(0).GetTitle(), "");

    f.script->AppendScene();
    EXPECT_EQ(f.base->fText, "\rINT. A\ra\r");
    // The text before the call was 9 characters long, so the appended return makes it 10 and the
    // new empty heading starts at its end.
    EXPECT_EQ(Headings(*f.script), (std::vector<int32_t>{0, 1, 10}));
    EXPECT_EQ(f.Text().GetTypeCodeAt(10), 3);

    // Before an empty heading at the end, its title stays with it.
    f.script->GetScene(2).SetTitle("Last");
    f.script->InsertSceneBefore(2);
    EXPECT_EQ(f.base->fText, "\rINT. A\ra\r\r");
    EXPECT_EQ(Headings(*f.script), (std::vector<int32_t>{0, 1, 10, 11}));
    EXPECT_EQ(f.script->GetScene(3).GetTitle(), "Last");
    EXPECT_EQ(f.script->GetScene(2).GetTitle(), "");
}

// Eleven edits are made with no idle time between them. They must lead to one "Script Changed"
// notice, and to none before idle time.
TEST(QMSceneList, ABurstOfEditsRebuildsTheListOnceAtIdleTime) {
    ScriptFixture f("INT. A\ra", {3, 4});
    struct Counter : QMObserver {
        void Notify(const QMNotification&) override { ++count; }
        int32_t count = 0;
    } changed;
    QMNotificationCenter::Instance()->AddObserver(&changed, "Script Changed", f.script.get());
    for (int32_t i = 0; i < 10; ++i) f.Text().InsertText("x", QMRangeSpec(8, 8));
    f.Text().InsertText("\rINT. B", QMRangeSpec(18, 18));
    EXPECT_EQ(changed.count, 0);
    EXPECT_EQ(f.script->GetSceneCount(), 0);  // the list as last built
    Idle(*f.script);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(Headings(*f.script), (std::vector<int32_t>{0}));  // the new paragraph is Action
    // The observer is a local variable and the center is shared, so it is removed before it goes
    // out of scope; otherwise the center would keep a dangling pointer.
    QMNotificationCenter::Instance()->RemoveObserver(&changed, "");
}

// Both scenes have a BOB with a beat of his own, so the merge has to join two entries as well as
// add a new one.
TEST(QMSceneList, ARemovedHeadingGivesItsCastToTheSceneBefore) {
    ScriptFixture f("INT. A\rBOB\rhi\rINT. B\rAMY\rho\rBOB\rhey", {3, 5, 7, 3, 5, 7, 5, 7});
    f.script->SetCastSortOption(1);
    f.script->RefreshSceneList();
    f.script->RebuildAllSceneCasts();
    f.script->GetScene(0).SetArcBeat("BOB", "wakes");
    f.script->GetScene(1).SetArcBeat("BOB", "leaves");

    // Removing a paragraph before a heading keeps the scenes apart.
    f.Text().DeleteRange(QMRangeSpec(f.Find("hi"), f.Find("INT. B")));
    EXPECT_EQ(Names(f.script->GetScene(0).GetStoredCastList()), (std::vector<std::string>{"BOB"}));

    f.script->RefreshSceneList();
    f.Text().DeleteRange(QMRangeSpec(f.Find("INT. B"), f.Find("AMY")));
    const QMCastEntryList merged = f.script->GetScene(0).GetStoredCastList();
    // AMY arrives as not speaking, while BOB keeps the speaking mark he had in the first scene. By
    // name AMY would come first, so this order shows that sort option 1 is applied to the merged
    // list.
    EXPECT_EQ(Names(merged), (std::vector<std::string>{"BOB", "AMY?"}));  // the script's order: speaking first
    // The beats are joined in script order with two returns between them, the upper scene's beat
    // first.
    EXPECT_EQ(merged.GetValue("BOB"), "wakes\r\rleaves");
}

// The paragraph keeps its text and only changes type, yet its cast must move to the scene above
// just as if the heading had been deleted.
TEST(QMSceneList, AHeadingTurnedIntoAnotherElementGivesUpItsCast) {
    ScriptFixture f("INT. A\rBOB\rhi\rINT. B\rAMY\rho", {3, 5, 7, 3, 5, 7});
    f.script->RefreshSceneList();
    f.script->RebuildAllSceneCasts();
    f.Text().SetSelection({f.Find("INT. B"), f.Find("INT. B")});
    f.Text().SetElementOnRange(f.Element("Action"), QMRangeSpec(f.Find("INT. B"), f.Find("INT. B")),
                               QMKeepParentheses::kNo);
    EXPECT_EQ(Names(f.script->GetScene(0).GetStoredCastList()), (std::vector<std::string>{"AMY?", "BOB"}));

    // The only heading: nothing to merge into, and its cast is emptied.
    ScriptFixture g("INT. A\rBOB\rhi", {3, 5, 7});
    g.script->RefreshSceneList();
    g.script->RebuildAllSceneCasts();
    const QMScene only = g.script->GetScene(0);
    g.Text().SetElementOnRange(g.Element("Action"), QMRangeSpec(0, 0), QMKeepParentheses::kNo);
    // The scene object still points at offset 0, which is now an Action paragraph, so this reads
    // what is left stored there.
    EXPECT_TRUE(only.GetStoredCastList().IsEmpty());
}

// A heading made since the list was last built is the one above: the cast
// goes there, not into the scene the list last knew.
TEST(QMSceneList, ADemotedHeadingGivesItsCastToTheNearestHeadingAboveEvenBeforeARebuild) {
    ScriptFixture f("INT. A\rBOB\rhi\rINT. B\rAMY\rho", {3, 5, 7, 3, 5, 7});
    f.script->RefreshSceneList();
    f.script->RebuildAllSceneCasts();
    f.Text().SetElementOnRange(f.Element("Scene Heading"), QMRangeSpec(f.Find("hi"), f.Find("hi")),
                               QMKeepParentheses::kNo);
    f.Text().SetElementOnRange(f.Element("Action"), QMRangeSpec(f.Find("INT. B"), f.Find("INT. B")),
                               QMKeepParentheses::kNo);
    // Scene A was the only other scene in the list as last built; its cast must stay as it was.
    EXPECT_EQ(Names(QMScene(&f.Text(), 0).GetStoredCastList()), (std::vector<std::string>{"BOB"}));
    EXPECT_EQ(Names(QMScene(&f.Text(), f.Find("hi")).GetStoredCastList()), (std::vector<std::string>{"AMY?"}));
    EXPECT_TRUE(QMScene(&f.Text(), f.Find("INT. B")).GetStoredCastList().IsEmpty());
}

// An edit at offset 0 must count as an edit and not be taken for "nothing edited".
TEST(QMSceneList, IdleTimeRebuildsTheListAndTheCastsOfEditedScenesEvenFromOffsetZero) {
    ScriptFixture f("INT. A\rBOB\rhi", {3, 5, 7});
    f.script->RefreshSceneList();
    Idle(*f.script);  // the first pass covers every scene
    ASSERT_EQ(f.script->GetSceneCount(), 1);
    EXPECT_EQ(Names(f.script->GetScene(0).GetStoredCastList()), (std::vector<std::string>{"BOB"}));

    // The burst starts at offset 0.
    f.Text().DeleteRange(QMRangeSpec(0, 1));
    // The offsets are looked up again here because the deletion has moved BOB from 7 to 6.
    f.Text().InsertText("BEN", QMRangeSpec(f.Find("BOB"), f.Find("BOB") + 3));
    EXPECT_TRUE(f.script->IsSceneListStale());
    EXPECT_TRUE(f.script->IsReady());
    Idle(*f.script);
    EXPECT_FALSE(f.script->IsSceneListStale());
    EXPECT_EQ(Names(f.script->GetScene(0).GetStoredCastList()), (std::vector<std::string>{"BEN"}));
    // With nothing edited since, the script wants no idle time (the program
    // would otherwise keep running its idle work while the writer reads).
    EXPECT_FALSE(f.script->IsReady());
}

// Both scripts are alive and the second sets its option last, so an order shared between them
// would sort the first by name too. The entry added as "amy" is stored as "AMY".
TEST(QMSceneList, CastListsFollowTheirOwnScriptsOrder) {
    ScriptFixture first("INT. A\rZED\rhi", {3, 5, 7});
    ScriptFixture second("INT. A\rZED\rhi", {3, 5, 7});
    first.script->SetCastSortOption(1);   // speaking first
    second.script->SetCastSortOption(0);  // by name
    for (ScriptFixture* f : {&first, &second}) {
        f->script->RefreshSceneList();
        f->script->RebuildAllSceneCasts();
        f->script->GetScene(0).AddCastEntry("amy", "", false);
    }
    EXPECT_EQ(Names(first.script->GetScene(0).GetStoredCastList()), (std::vector<std::string>{"ZED", "AMY?"}));
    EXPECT_EQ(Names(second.script->GetScene(0).GetStoredCastList()), (std::vector<std::string>{"AMY?", "ZED"}));

    // A new sort option reaches the lists when the script hears of it.
    second.script->SetCastSortOption(1);
    QMNotificationCenter::Instance()->PostNamedMessage("castlist sort order changed", second.script.get());
    EXPECT_EQ(Names(second.script->GetScene(0).GetStoredCastList()), (std::vector<std::string>{"ZED", "AMY?"}));
}
