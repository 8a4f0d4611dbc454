// A document's Undo and Redo items over the commands layer's undo manager:
// the texts the Edit menu shows, the states, and a replay that fails.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CommandTestSupport.h"
#include "QMCommandIDs.h"
#include "QMException.h"
#include "QMUndoMgrImp.h"

namespace {

using cmdtest::Item;

// The item's state after the document updated it.
struct ItemState {
    std::string text;
    bool enabled;
};

// Each call builds a fresh item, so nothing from an earlier update can leak into the result, and
// the text is copied out before the item goes. A document that does not claim the id fails the
// test here without stopping it.
ItemState Update(QMDocument& document, int32_t id) {
    Item item(id);
    EXPECT_TRUE(document.UpdateCommand(id, item.item));
    return {item.imp->fText, item.imp->enabled};
}

// A record that cannot be replayed, pushed onto the document's history.
class BrokenRecord : public QMUndoObject {
public:
    std::unique_ptr<QMUndoObject> Undo() override { throw QMException("The action could not be undone", 0); }
    // Claims to hold something, so closing the action keeps the record although no step was ever
    // prepared for it.
    bool IsEmpty() const override { return false; }
};

// Answers a BrokenRecord for whatever action id is opened. The manager is borrowed from the caller
// and must outlive this object.
class BrokenUndoable : public QMUndoable {
public:
    explicit BrokenUndoable(QMUndoMgr* mgr) : fMgr(mgr) {}
    QMUndoMgr* GetUndoMgr() const override { return fMgr; }
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t) override { return std::make_unique<BrokenRecord>(); }

private:
    QMUndoMgr* fMgr;
};

class QMTxDocumentUndoTest : public testing::Test {
protected:
    cmdtest::UndoableScript script;
    // Bound to a member of script, so script has to stay declared above it.
    QMSPDocument& document = script.document;
};

}  // namespace

TEST_F(QMTxDocumentUndoTest, TypingIsOneStepThatTheEditMenuNames) {
    if (QMApp::GetApp()) GTEST_SKIP() << "another application object is the program's";
    // The flag stands for the ribbon: with false the update writes the item's text, with true it
    // leaves the text alone.
    cmdtest::MenuApp menus(false);
    EXPECT_EQ(Update(document, QMCommandIDs::kUndo).text, "Can't Undo");
    script.Type("Hello");
    ASSERT_EQ(script.Chars(), "Hello");

    const ItemState undo = Update(document, QMCommandIDs::kUndo);
    EXPECT_EQ(undo.text, "Undo Typing");
    EXPECT_TRUE(undo.enabled);
    const ItemState redo = Update(document, QMCommandIDs::kRedo);
    EXPECT_EQ(redo.text, "Can't Redo");
    EXPECT_FALSE(redo.enabled);

    ASSERT_TRUE(document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(script.Chars(), "");
    // The step has changed sides: the name Typing now belongs to Redo, and Undo has nothing left
    // to name.
    EXPECT_EQ(Update(document, QMCommandIDs::kUndo).text, "Can't Undo");
    EXPECT_EQ(Update(document, QMCommandIDs::kRedo).text, "Redo Typing");

    ASSERT_TRUE(document.DoCommand(QMCommandIDs::kRedo));
    EXPECT_EQ(script.Chars(), "Hello");
}

TEST_F(QMTxDocumentUndoTest, WithTheRibbonTheItemTextsStayAsBuilt) {
    if (QMApp::GetApp()) GTEST_SKIP() << "another application object is the program's";
    cmdtest::MenuApp ribbon(true);
    script.Type("Hi");
    Item item(QMCommandIDs::kUndo);
    ASSERT_TRUE(document.UpdateCommand(QMCommandIDs::kUndo, item.item));
    EXPECT_TRUE(item.imp->enabled);
    // Counting the calls shows that the text was never set, which comparing texts would miss if
    // the same text were set again.
    EXPECT_EQ(item.imp->textSets, 0);
}

TEST_F(QMTxDocumentUndoTest, ReadOnlyTextBlocksUndoButNotRedo) {
    script.Type("One");
    script.Type(" ");
    // Puts a record on the redo side. Without one, Redo would be disabled for want of a record and
    // the check below would say nothing about read-only text.
    ASSERT_TRUE(document.DoCommand(QMCommandIDs::kUndo));
    const std::string before = script.Chars();
    document.SetReadOnly(true);
    EXPECT_FALSE(Update(document, QMCommandIDs::kUndo).enabled);
    EXPECT_TRUE(Update(document, QMCommandIDs::kRedo).enabled);
    // The shortcut of a greyed item still arriving changes nothing.
    EXPECT_TRUE(document.DoCommand(QMCommandIDs::kUndo));
    // The true above means only that the command was handled; the unchanged characters show that
    // nothing was replayed.
    EXPECT_EQ(script.Chars(), before);
}

TEST_F(QMTxDocumentUndoTest, AFailedReplayIsReportedAndLeavesTheDocumentModified) {
    script.Type("Draft");
    BrokenUndoable broken(document.GetUndoMgr());
    {
        // The scope's end closes the action, so the inner block is needed to have the broken
        // record on the stack before Undo runs.
        const QMUndoActionScope action(broken, 5);
    }
    // Typing may have set the flag already. Clearing it means that the final check can only be met
    // by the failed undo.
    document.SetModified(false);
    ASSERT_FALSE(document.IsModified());
    try {
        document.DoCommand(QMCommandIDs::kUndo);
        FAIL() << "the failure was swallowed";
    } catch (const QMException& error) {
        EXPECT_EQ(error.GetMessage(), "The action could not be undone");
    }
    EXPECT_TRUE(document.IsModified());
    // The record of typing "Draft" lay below the broken one and is gone too: a failed replay
    // empties the whole history, not just the record that threw.
    EXPECT_FALSE(document.GetUndoMgr()->CanUndo());
    EXPECT_FALSE(document.GetUndoMgr()->CanRedo());
}

TEST_F(QMTxDocumentUndoTest, OtherCommandsAreNotTheHistorys) {
    Item item(QMCommandIDs::kCut);
    EXPECT_FALSE(document.UpdateCommand(QMCommandIDs::kCut, item.item));
    EXPECT_FALSE(document.DoCommand(QMCommandIDs::kCut));
}
