#include "QMSPCommandHndlr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "QMCommandIDs.h"
#include "QMFontDesc.h"
#include "QMMultiPageText.h"
#include "QMReplaceCharacterDlgFactory.h"
#include "QMSPCommandServices.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMScriptNoteMgr.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMUndoMgrImp.h"

namespace {

// A live session that shares one document while it lives.
class SharingSession : public QMLiveSessionQuery {
public:
    // Installs itself and remembers what was there before, so the end of a block ends the session.
    // The shared document is told by its address, so any other document counts as unshared.
    explicit SharingSession(const QMDocument& shared) : fShared(shared), fPrevious(Instance()) { SetInstance(this); }
    ~SharingSession() override { SetInstance(fPrevious); }
    bool IsSessionRunning() const override { return true; }
    bool IsSessionDocument(const QMDocument& document) const override { return &document == &fShared; }

private:
    const QMDocument& fShared;
    QMLiveSessionQuery* fPrevious;
};

class Speech : public QMSpeechAvailability {
public:
    Speech() : fPrevious(Instance()) { SetInstance(this); }
    ~Speech() override { SetInstance(fPrevious); }
    bool IsAvailable() const override { return true; }

private:
    QMSpeechAvailability* fPrevious;
};

class QMSPCommandHndlrTest : public testing::Test {
protected:
    // Setting up the script may mark it as changed; clearing the mark lets a test read IsModified
    // as the effect of its own command.
    QMSPCommandHndlrTest() { document.SetModified(false); }
    void Put(const doctest::Paragraphs& paragraphs) {
        doctest::Put(document, paragraphs);
        // Scene commands go by the scene list, so it is brought up to date with the new paragraphs
        // before a test uses it.
        document.GetScript().RefreshSceneList();
    }
    void Caret(int32_t at) { document.GetSPText().SetSelection({at, at}); }
    bool Enabled(int32_t id) {
        cmdtest::Item item(id);
        // An item the handler does not set fails the test, so false means that the handler greyed
        // it.
        EXPECT_TRUE(handler.UpdateCommandUI(item.item)) << id;
        return item.imp->enabled;
    }
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    std::string Chars() { return script.Chars(); }
    // Asks about a single character, so the answer cannot be a mix of sizes.
    int32_t SizeAt(int32_t at) { return document.GetSPText().GetBase().GetFontDesc({at, at + 1}).GetSize(); }

    cmdtest::UndoableScript script;
    QMSPDocument& document = script.document;
    QMSPCommandHndlr& handler = document;
};

}  // namespace

// Each condition greys exactly the items whose rule names it.
TEST_F(QMSPCommandHndlrTest, TheUpdateTableFollowsItsRules) {
    Put({{"INT. HALL - DAY", "Scene Heading"}, {"Rain.", "Action"}});
    // Greyed when the document is read-only and also when a live session shares it.
    const std::vector<int32_t> editable = {
        QMCommandIDs::kMarkRevised, QMCommandIDs::kOmitScene, QMCommandIDs::kRevisionMode, 32866, 32831, 34030};
    // Greyed by a live session but not by read-only.
    const std::vector<int32_t> unshared = {32811, 32878, 34000, 34028};
    // Need locked pages, whatever else holds.
    const std::vector<int32_t> locked = {QMCommandIDs::kUnlockAllPages, QMCommandIDs::kRelockPages,
                                         QMCommandIDs::kAdjustLockedPage, QMCommandIDs::kEditPageNumber};
    auto all = [&](const std::vector<int32_t>& items, bool on) {
        for (const int32_t id : items) EXPECT_EQ(Enabled(id), on) << id;
    };

    all(editable, true);
    all(unshared, true);
    all(locked, false);
    all({32789, 32835}, false);  // no speech
    EXPECT_TRUE(Enabled(QMCommandIDs::kLockPages));
    {
        // Speech is there until the end of this block, so the items' state before and inside it
        // differs by that alone.
        const Speech speech;
        all({32789, 32835}, true);
    }
    document.SetReadOnly(true);
    all(editable, false);
    all(unshared, true);
    EXPECT_FALSE(Enabled(QMCommandIDs::kSelectScene));
    // A script note may still be added to a script whose text is read-only.
    EXPECT_TRUE(Enabled(QMCommandIDs::kNewScriptNote));
    document.SetReadOnly(false);

    {
        const SharingSession session(document);
        all(editable, false);
        all(unshared, false);
        all({QMCommandIDs::kNewScriptNote, QMCommandIDs::kNewGeneralNote}, true);
        // Typing gives Undo something to take back, so its greying comes from the session and not
        // from an empty history. Once the session has ended, the same step makes Undo available
        // again.
        script.Type("x");
        all({QMCommandIDs::kUndo, QMCommandIDs::kRedo}, false);
        // Undo's shortcut still arriving changes nothing: the other copies
        // of a shared script would no longer hold the same text.
        const std::string typed = Chars();
        EXPECT_TRUE(handler.HandleCommand(QMCommandIDs::kUndo));
        EXPECT_EQ(Chars(), typed);
    }
    EXPECT_TRUE(Enabled(QMCommandIDs::kUndo));

    // A single run is enough for the pages to count as locked.
    document.GetSPText().GetTextData().GetLockedPageMgr().AddRun(0, 0);
    all(locked, true);
    EXPECT_FALSE(Enabled(QMCommandIDs::kUnlockAPages));  // one level only

    dynamic_cast<QMMultiPageText&>(*document.GetText()).HidePages();  // speed view
    EXPECT_FALSE(Enabled(QMCommandIDs::kLockPages));
}

// Cast List Element Options: the dialog's order is taken as one undo
// step, and the scenes' casts follow it; OK without a change records
// nothing.
TEST_F(QMSPCommandHndlrTest, ACastOrderFromItsDialogIsOneUndoStepTheCastsFollow) {
    struct Dialogs : QMReplaceCharacterDlgFactory {
        // The same answer is given on each call, which is how the second command below meets an
        // order that is already set.
        std::optional<QMCastListChoice> RunCastListDialog(QMSPDocument&) override { return answer; }
        std::optional<QMCastListChoice> answer;
    };
    auto* dialogs = new Dialogs;
    QMReplaceCharacterDlgFactory::SetInstance(dialogs);
    Put({{"INT. HALL - DAY", "Scene Heading"}, {"ANN", "Character"}, {"Hi.", "Dialogue"},
         {"BOB", "Character"}, {"Yo.", "Dialogue"}});
    QMScript& script = document.GetScript();
    script.RebuildAllSceneCasts();
    // Joins the first scene's cast in its order, with a space after each name, so that one string
    // shows both who is in it and in what order.
    auto cast = [&] {
        std::string names;
        const QMCastEntryList list = script.GetScene(0).GetCastList();
        for (const QMCastEntry& entry : list.GetEntries()) names += entry.name + " ";
        return names;
    };
    ASSERT_EQ(cast(), "ANN BOB ");
    // Steps are counted from here, so those the setup may have left do not matter.
    const size_t steps = Undo().GetUndoCount();

    // Sort option and order are chosen together and are recorded as one step: the count goes up by
    // one, and a single undo brings back option 0 and "ANN BOB ".
    dialogs->answer = QMCastListChoice{2, {"BOB", "ANN"}};
    EXPECT_TRUE(handler.HandleCommand(34000));
    EXPECT_EQ(script.GetCastSortOption(), 2);
    EXPECT_EQ(cast(), "BOB ANN ");
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);

    EXPECT_TRUE(handler.HandleCommand(34000));  // the same order again: nothing to record
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);

    Undo().Undo();
    EXPECT_EQ(script.GetCastSortOption(), 0);
    // The scene's cast follows undo and redo without being rebuilt by the test.
    EXPECT_EQ(cast(), "ANN BOB ");
    Undo().Redo();
    EXPECT_EQ(cast(), "BOB ANN ");
    QMReplaceCharacterDlgFactory::DestroyInstance();
}

TEST_F(QMSPCommandHndlrTest, LockPagesItemTextSaysWhetherPagesAreLocked) {
    cmdtest::Item item(QMCommandIDs::kLockPages);
    handler.UpdateCommandUI(item.item);
    // The expected words come from the string resources, so the test checks which string is chosen
    // and not how it is worded.
    EXPECT_EQ(item.imp->fText, MakeResourceString(QMStringKeys::kQuillmate[46]));
    document.GetSPText().GetTextData().GetLockedPageMgr().AddRun(0, 0);
    handler.UpdateCommandUI(item.item);
    EXPECT_EQ(item.imp->fText, MakeResourceString(QMStringKeys::kQuillmate[45]));
}

TEST_F(QMSPCommandHndlrTest, GreyedCommandsArrivingByShortcutChangeNothing) {
    Put({{"BOB", "Character"}});
    // The caret is put into the cue, where the extension would go, so the unchanged text is due to
    // the read-only document. The commands still return true, as handled.
    document.SetReadOnly(true);
    Caret(1);
    EXPECT_TRUE(handler.HandleCommand(QMCommandIDs::kExtensionOS));
    EXPECT_TRUE(handler.HandleCommand(QMCommandIDs::kOmitScene));
    EXPECT_TRUE(handler.HandleCommand(QMCommandIDs::kRevertParagraph));
    EXPECT_EQ(Chars(), "BOB");
    EXPECT_FALSE(document.IsModified());
}

// A cue, the commands sent to it in turn, and the cue expected after the last one.
struct ExtensionCase {
    const char* cue;
    std::vector<int32_t> commands;
    const char* after;
};

// Each toggle is one undo step, taking it back gives the cue before it.
TEST_F(QMSPCommandHndlrTest, ExtensionsToggleAndEachToggleIsOneUndoStep) {
    // The rows cover adding an extension, taking it off by the same command, replacing one by
    // another, and taking one off a cue with spaces after it: "BOB (V.O.)  " becomes "BOB" with no
    // spaces left.
    const ExtensionCase cases[] = {
        {"BOB", {QMCommandIDs::kExtensionOS}, "BOB (O.S.)"},
        {"BOB", {QMCommandIDs::kExtensionOS, QMCommandIDs::kExtensionOS}, "BOB"},
        {"BOB (O.S.)", {QMCommandIDs::kExtensionOS + 2}, "BOB (V.O.)"},
        {"BOB (V.O.)  ", {QMCommandIDs::kExtensionOS + 2}, "BOB"},
        {"BOB", {QMCommandIDs::kExtensionContd}, "BOB (CONT'D)"},
    };
    // The (CONT'D) extension is taken from the script's settings, so it is fixed here for the last
    // row.
    document.GetScript().GetMoreContinued().SetContinuedText("(CONT'D)");
    for (const ExtensionCase& c : cases) {
        document.GetSPText().SetSelection({0, document.GetSPText().GetTextLength()});
        // Replaces the text of the row before. The history is cleared afterwards, so the number of
        // steps equals the number of commands.
        document.GetSPText().InsertText(std::string(c.cue) + "\rHi.", QMRangeSpec(0, document.GetSPText().GetTextLength()));
        Undo().ClearAll();
        // Entry i is the text before command i. With two commands the list is "BOB", "BOB (O.S.)",
        // "BOB", each followed by the second paragraph.
        std::vector<std::string> seen = {Chars()};
        for (const int32_t id : c.commands) {
            // Put back before each command, since replacing the cue may move the selection.
            Caret(1);
            ASSERT_TRUE(handler.HandleCommand(id));
            seen.push_back(Chars());
        }
        EXPECT_EQ(Chars(), std::string(c.after) + "\rHi.") << c.cue;
        EXPECT_EQ(Undo().GetUndoCount(), c.commands.size()) << c.cue;
        EXPECT_EQ(Undo().GetUndoText(), "Undo Replace");
        // Counts down from the last command, and the test before the decrement stops at 0 without
        // wrapping round. Each undo must give the text that stood before that command.
        for (size_t i = c.commands.size(); i-- > 0;) {
            Undo().Undo();
            EXPECT_EQ(Chars(), seen[i]) << c.cue;
        }
    }
}

// A selection that ends where a paragraph starts leaves that paragraph as
// it is.
TEST_F(QMSPCommandHndlrTest, RevertClearsOverridesOfTheSelectedParagraphsAsOneStep) {
    Put({{"Rain.", "Action"}, {"Wind.", "Action"}, {"Dust.", "Action"}});
    QMSPText& text = document.GetSPText();
    const int32_t normal = SizeAt(0);
    // 17 is the whole text: the paragraphs start at 0, 6 and 12, and the last one has five
    // characters.
    text.SetFontDesc(QMFontDesc::QMFontDescWithSize(24), QMRangeSpec(0, 17), true);
    Undo().ClearAll();
    // Confirms the override is there; without it the sizes below would prove nothing.
    ASSERT_EQ(SizeAt(7), 24);
    ASSERT_EQ(SizeAt(1), 24);
    // The end, 6, is where "Wind." starts, so just "Rain." is reverted and the character at 7
    // keeps size 24.
    text.SetSelection({0, 6});  // the first paragraph and the start of the second
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kRevertParagraph));
    EXPECT_EQ(SizeAt(1), normal);
    EXPECT_EQ(SizeAt(7), 24);
    EXPECT_EQ(Undo().GetUndoText(), "Undo " + MakeResourceString(QMStringKeys::kQuillmate[23]));
    Undo().Undo();
    EXPECT_EQ(SizeAt(1), 24);
    // 13 lies in "Dust.", so that paragraph takes its normal size and "Wind." keeps its override.
    Caret(13);  // an insertion point reverts its own paragraph only
    handler.HandleCommand(QMCommandIDs::kRevertParagraph);
    EXPECT_EQ(SizeAt(13), normal);
    EXPECT_EQ(SizeAt(7), 24);
}

TEST_F(QMSPCommandHndlrTest, OmitThenOmitAgainRestoresAndEachIsOneUndoStep) {
    Put({{"INT. HALL - DAY", "Scene Heading"}, {"Rain.", "Action"}, {"EXT. YARD - NIGHT", "Scene Heading"},
         {"Wind.", "Action"}});
    const std::string original = Chars();
    Undo().ClearAll();
    // 18 lies in "Rain.", so the caret names the first scene from its body and need not be in the
    // heading.
    Caret(18);
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kOmitScene));
    const std::string omitted = Chars();
    EXPECT_EQ(omitted.find("Rain."), std::string::npos);
    EXPECT_TRUE(document.GetScript().GetScene(0).IsOmitted());
    EXPECT_EQ(Undo().GetUndoText(), "Undo " + MakeResourceString(QMStringKeys::kQuillmate[544]));
    // The omitted scene now stands at the start of the text, and the same command there brings it
    // back.
    Caret(0);
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kOmitScene));
    EXPECT_EQ(Chars(), original);
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    // Restoring was a step of its own, so undoing it omits the scene again; the next undo takes
    // back the omission.
    Undo().Undo();
    EXPECT_EQ(Chars(), omitted);
    Undo().Undo();
    EXPECT_EQ(Chars(), original);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(QMSPCommandHndlrTest, MarkAndClearRevisionAreEachOneNamedStep) {
    Put({{"Rain falls.", "Action"}});
    QMRevisionMgr& revisions = document.GetSPText().GetTextData().GetRevisionMgr();
    // Gives the script an active revision, whose id is the mark the characters must then carry.
    revisions.ResetActiveSet();
    const int32_t active = revisions.GetActiveRevision().GetID();
    // A revision mark is the custom style of a character; a style that is not valid counts as no
    // mark, 0.
    auto markAt = [&](int32_t at) {
        const QMFontDesc desc = document.GetSPText().GetBase().GetFontDesc({at, at + 1});
        return desc.IsCustomStyleValid() ? desc.GetCustomStyle() : 0;
    };
    Undo().ClearAll();
    // Selects "Rain": the character at 1 is inside it and must be marked, the one at 6, in
    // "falls.", must not. The selection still stands when the mark is cleared.
    document.GetSPText().SetSelection({0, 4});
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kMarkRevised));
    EXPECT_EQ(markAt(1), active);
    EXPECT_EQ(markAt(6), 0);
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kClearRevision));
    EXPECT_EQ(markAt(1), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(Undo().GetUndoText(), "Undo " + MakeResourceString(QMStringKeys::kQuillmate[25]));
    Undo().Undo();
    EXPECT_EQ(markAt(1), active);
    Undo().Undo();
    EXPECT_EQ(markAt(1), 0);
}

TEST_F(QMSPCommandHndlrTest, ANewNoteIsOneStepAndShowsNotes) {
    Put({{"Rain.", "Action"}});
    QMScriptNoteMgr& notes = document.GetSPText().GetTextData().GetScriptNoteMgr();
    // Hidden first, so that notes showing afterwards is the command's doing.
    notes.SetNotesHidden(true);
    Caret(2);
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kNewScriptNote));
    ASSERT_EQ(notes.GetNoteCount(), 1);
    // The caret is at 2, but the note is anchored to the paragraph and so to its first character.
    EXPECT_EQ(notes.GetNoteAt(0).GetAnchor(), 0);  // the paragraph's start
    EXPECT_FALSE(notes.AreNotesHidden());
    const int32_t id = notes.GetNoteAt(0).GetID();
    // The paragraph lists the note, as a file's anchored notes are kept.
    auto listed = [&] {
        // Offset 2 finds the paragraph's run; where there is no run the list is taken as empty.
        const QMSPParagraphRun* run = RunOf(document.GetSPText().GetParagraphDataMgr().FindRun(2));
        return run ? run->GetNoteIds() : std::vector<int32_t>();
    };
    EXPECT_EQ(listed(), std::vector<int32_t>{id});
    // The note and its id in the paragraph's list were added in one step, so one undo must remove
    // both.
    Undo().Undo();
    EXPECT_EQ(notes.GetNoteCount(), 0);
    EXPECT_TRUE(listed().empty());
    Undo().Redo();
    // Redo has to bring the note back under its old id, since the paragraph's list refers to it by
    // that id.
    ASSERT_NE(notes.FindNote(id), nullptr);
    EXPECT_EQ(notes.FindNote(id)->GetAnchor(), 0);
    EXPECT_EQ(listed(), std::vector<int32_t>{id});
}
