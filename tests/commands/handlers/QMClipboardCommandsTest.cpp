// The Edit menu's clipboard commands over a script document that keeps an
// undo history, on a clipboard held in memory: what lands on the
// clipboard, what a paste puts in the text, and how Undo takes it back.

#include "QMClipboardCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "MapClipboard.h"
#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMCommandIDs.h"
#include "QMPaneCommandFactories.h"
#include "QMScriptCmdHandler.h"
#include "QMScript.h"
#include "SceneScrapSupport.h"

namespace {

class ClipboardCommandTest : public testing::Test {
protected:
    // The members are built before this body runs, so the clipboard already exists when it becomes
    // the shared instance. The text is 58 characters long, each paragraph break counting as one:
    // the paragraphs start at 0, 16, 35 and 53, and the fixed offsets in the tests depend on that.
    ClipboardCommandTest() {
        QMRegisterClipboardFormats();
        QMClipboardImp::SetInstance(&clipboard);
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"},
                                {"Rain on the glass.", "Action"},
                                {"EXT. YARD - NIGHT", "Scene Heading"},
                                {"Wind.", "Action"}});
    }
    // This body runs before the members are destroyed, so the shared instance stops pointing at
    // the clipboard while it still exists.
    ~ClipboardCommandTest() override { QMClipboardImp::SetInstance(nullptr); }

    bool Run(int32_t id) { return factory.CreateCommand(id, pane).Execute(); }
    void Select(int32_t start, int32_t end) { script.Tx().SetSelection(QMRangeSpec(start, end), QMRedraw::kNo); }
    // Keeps the bytes before the first NUL. Without a NUL, find gives npos and the whole string
    // comes back.
    std::string Plain() {
        std::string bytes = clipboard.GetData(QMClipboardFormats::PlainText());
        return bytes.substr(0, bytes.find('\0'));
    }
    // Takes the document's own command route, so the tests cover the Undo command and not just the
    // undo manager.
    bool Undo() { return document.DoCommand(QMCommandIDs::kUndo); }

    cmdtest::UndoableScript script;
    QMSPDocument& document = script.document;
    // Built from the script's text, so it must stay declared after script.
    cmdtest::TextPaneOver pane{script.Tx()};
    QMScriptPaneCommandFactory factory;
    MapClipboard clipboard;
};

}  // namespace

TEST_F(ClipboardCommandTest, CopyPutsTheStyledTextAndThePlainText) {
    // Offset 34 is the break after the action, so the copied text ends without one.
    Select(0, 34);  // the heading and the action
    ASSERT_TRUE(Run(QMCommandIDs::kCopy));
    EXPECT_EQ(clipboard.data.size(), 2u);
    EXPECT_EQ(Plain(), "INT. HALL - DAY\nRain on the glass.");
    EXPECT_TRUE(IsFormatOnClipboard(QMClipboardFormats::ScriptText()));
    EXPECT_EQ(script.Chars(), "INT. HALL - DAY\rRain on the glass.\rEXT. YARD - NIGHT\rWind.");
}

TEST_F(ClipboardCommandTest, PastePrefersTheStyledText) {
    Select(5, 9);  // "HALL"
    ASSERT_TRUE(Run(QMCommandIDs::kCopy));
    // This must leave the styled text in place, or the paste would have nothing to prefer; the
    // assertion below checks that.
    PutStringOnClipboard("plain words");
    ASSERT_TRUE(IsFormatOnClipboard(QMClipboardFormats::ScriptText()));
    const int32_t end = script.Tx().GetTextLength();
    Select(end, end);
    ASSERT_TRUE(Run(QMCommandIDs::kPaste));
    // 53 is where "Wind." starts (15+1 + 18+1 + 17+1), so the rest is that paragraph with whatever
    // the paste added to it.
    const std::string pasted = script.Chars().substr(53);
    EXPECT_NE(pasted.find("HALL"), std::string::npos) << pasted;
    EXPECT_EQ(pasted.find("plain"), std::string::npos) << pasted;
}

TEST_F(ClipboardCommandTest, CutAndPasteAreOneUndoStepEach) {
    const std::string original = script.Chars();
    // The range takes in the break at 34, so the whole paragraph goes and no empty one is left
    // behind. On the clipboard that break becomes a line feed.
    Select(16, 35);  // "Rain on the glass.\r"
    ASSERT_TRUE(Run(QMCommandIDs::kCut));
    const std::string cut = script.Chars();
    EXPECT_EQ(cut, "INT. HALL - DAY\rEXT. YARD - NIGHT\rWind.");
    EXPECT_EQ(Plain(), "Rain on the glass.\n");

    Select(static_cast<int32_t>(cut.size()), static_cast<int32_t>(cut.size()));
    ASSERT_TRUE(Run(QMCommandIDs::kPaste));
    EXPECT_NE(script.Chars(), cut);
    // Steps come back newest first: this one takes back the paste, the next the cut. If either
    // command recorded more than one step, the text would not match after a single Undo.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(script.Chars(), cut);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(script.Chars(), original);
}

TEST_F(ClipboardCommandTest, EraseDeletesWithoutTheClipboardInOneStep) {
    PutStringOnClipboard("kept");
    Select(5, 9);  // "HALL", and with it the blank after it
    ASSERT_TRUE(Run(QMCommandIDs::kErase));
    // Four letters were selected but five characters go, which leaves one blank between "INT." and
    // the dash. Undo has to restore the extra blank too.
    EXPECT_EQ(script.Chars().substr(0, 10), "INT. - DAY");
    EXPECT_EQ(Plain(), "kept");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(script.Chars().substr(0, 15), "INT. HALL - DAY");
}

TEST_F(ClipboardCommandTest, WithAnInsertionPointCutCopyAndEraseDoNothing) {
    PutStringOnClipboard("kept");
    Select(3, 3);
    const std::string before = script.Chars();
    for (const int32_t id : {QMCommandIDs::kCut, QMCommandIDs::kCopy, QMCommandIDs::kErase}) {
        // The command reports success even with nothing selected; only the disabled menu item and
        // the unchanged text, clipboard and history show that it did nothing.
        EXPECT_TRUE(Run(id)) << id;
        cmdtest::Item item(id);
        ASSERT_TRUE(factory.CreateCommand(id, pane).UpdateCommandUI(item.item));
        EXPECT_FALSE(item.imp->enabled) << id;
    }
    EXPECT_EQ(script.Chars(), before);
    EXPECT_EQ(Plain(), "kept");
    EXPECT_FALSE(document.GetUndoMgr()->CanUndo());
}

TEST_F(ClipboardCommandTest, SelectAllSelectsTheWholeTextAndIsDisabledOnAnEmptyOne) {
    ASSERT_TRUE(Run(QMCommandIDs::kSelectAll));
    EXPECT_EQ(script.Tx().GetSelectionRange().GetStart(), 0);
    EXPECT_EQ(script.Tx().GetSelectionRange().GetEnd(), script.Tx().GetTextLength());

    // A text of its own, belonging to no script, is the simplest way to get an empty one, since
    // the fixture's is already filled.
    QMTxText empty(nullptr, nullptr);
    cmdtest::TextPaneOver emptyPane(empty);
    cmdtest::Item item(QMCommandIDs::kSelectAll);
    ASSERT_TRUE(QMTextPaneCommandFactoryImp().CreateCommand(QMCommandIDs::kSelectAll, emptyPane).UpdateCommandUI(item.item));
    EXPECT_FALSE(item.imp->enabled);
}

TEST_F(ClipboardCommandTest, CopyingScenesPutsThreeFormatsAndScriptPasteInsertsThemAsOneStep) {
    cmdtest::HeadingScrapScope scenes;
    QMScript& owner = document.GetScript();
    // GetScene takes an index into the scene list, so the list has to be brought up to date with
    // the text first.
    owner.RefreshSceneList();
    ASSERT_EQ(owner.GetSceneCount(), 2);
    QMScriptCmdHandler(owner).CopyScenes({owner.GetScene(1)});
    EXPECT_EQ(clipboard.data.size(), 3u);
    EXPECT_EQ(Plain(), "EXT. YARD - NIGHT\nWind.");

    // A paste with the caret in the first scene goes before that scene.
    const std::string before = script.Chars();
    // Offset 20 lies in the action of scene 0 (16 to 34), not in its heading, so the paste has to
    // find the scene around the caret.
    Select(20, 20);
    ASSERT_TRUE(Run(QMCommandIDs::kPaste));
    EXPECT_EQ(scenes.factory->pastedAt, std::vector<int32_t>{0});
    // 34 characters are the pasted heading with its break (18) and the old first heading with its
    // break (16). The heading scrap used here brings no "Wind." along.
    EXPECT_EQ(script.Chars().substr(0, 34), "EXT. YARD - NIGHT\rINT. HALL - DAY\r");
    EXPECT_EQ(owner.GetSceneCount(), 3);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(script.Chars(), before);
}

TEST_F(ClipboardCommandTest, CuttingScenesIsOneStepAndPastingThemGoesAfterTheIndex) {
    cmdtest::HeadingScrapScope scenes;
    QMScript& owner = document.GetScript();
    owner.RefreshSceneList();
    const std::string before = script.Chars();
    QMScriptCmdHandler(owner).CutScenes({owner.GetScene(0)});
    EXPECT_EQ(script.Chars(), "EXT. YARD - NIGHT\rWind.");
    EXPECT_EQ(clipboard.data.size(), 3u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(script.Chars(), before);

    // The cut and its undo both changed the text, so the list is refreshed before an index is used
    // again.
    owner.RefreshSceneList();
    QMScriptCmdHandler(owner).PasteScenes(0);
    // Index 0 names the scene to paste after, so the scrap arrives at 1. This differs from the
    // Paste command above, which inserts before the caret's scene.
    EXPECT_EQ(scenes.factory->pastedAt, std::vector<int32_t>{1});
}
