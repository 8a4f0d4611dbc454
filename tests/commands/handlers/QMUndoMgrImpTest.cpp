/*
 * Runs short scripts of edits, undos and redos against an undo manager and compares what remains
 * on both stacks, along with the number of change notifications. An edit opens an action scope on
 * an undoable, each prepared step is counted by the open record, and the end of the scope settles
 * whether that record is kept, merged or dropped. Records describe themselves as name and step
 * count, so "r1:3" shows both which record survived and how much it absorbed. Notifications pass
 * through a process-wide centre, so the observer listens to one sender and must deregister when it
 * dies.
 */
#include "QMUndoMgrImp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMException.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMObserver.h"
#include "QMSubject.h"
#include "QMUndoObject.h"
#include "QMUndoable.h"

namespace {

// Action ids with a behaviour of their own in these records: typing
// merges into typing, one record answers nothing when undone, one fails.
constexpr int32_t kTyping = 1;
constexpr int32_t kUndoesToNothing = 8;
constexpr int32_t kFailsToUndo = 9;

// A record named by the undoable that made it ("r1", "r2", ...); undoing
// it gives "~r1", and undoing that gives "r1" again, with as many steps.
class NamedRecord : public QMUndoObject {
public:
    NamedRecord(std::string name, int32_t action, int32_t steps = 0)
        : fName(std::move(name)), fAction(action), fSteps(steps) {}

    std::unique_ptr<QMUndoObject> Undo() override {
        if (fAction == kFailsToUndo) throw QMException("replay failed", 0);
        if (fAction == kUndoesToNothing) return nullptr;
        const std::string inverse = fName[0] == '~' ? fName.substr(1) : "~" + fName;
        // The step count is handed on because a record with zero steps counts as empty.
        return std::make_unique<NamedRecord>(inverse, fAction, fSteps);
    }
    std::string GetName() const override { return fName; }
    // Only the number of calls matters here; the position and the values are ignored.
    void AddKeyStroke(int32_t, const QMUndoStepValues&) override { ++fSteps; }
    bool IsEmpty() const override { return fSteps == 0; }
    // Both the new action and this record must be typing, so an action 5 after typing starts a
    // record of its own.
    bool CanMerge(int32_t action, QMUndoObject&) override { return action == kTyping && fAction == kTyping; }

    std::string Describe() const { return fName + ":" + std::to_string(fSteps); }

private:
    std::string fName;
    int32_t fAction;
    int32_t fSteps;
};

// Numbers its records from 1 in the order they are asked for, and a record that is dropped later
// has still used up its number. The QMSubject base gives the notifications their sender.
class RecordingUndoable : public QMUndoable, public QMSubject {
public:
    explicit RecordingUndoable(QMUndoMgr& mgr) : fMgr(mgr) {}
    QMUndoMgr* GetUndoMgr() const override { return &fMgr; }
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t action) override {
        return std::make_unique<NamedRecord>("r" + std::to_string(++fMade), action);
    }

private:
    QMUndoMgr& fMgr;
    int fMade = 0;
};

class UndoPosts : public QMObserver {
public:
    explicit UndoPosts(const void* sender) {
        QMNotificationCenter::Instance()->AddObserver(this, "Undo Redo Chnaged", sender);
    }
    // The centre outlives this object, so the observer has to be taken off before its memory goes.
    ~UndoPosts() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const QMNotification&) override { ++count; }
    int count = 0;
};

// The member order matters: the undoable needs the manager, and the observer needs the undoable's
// address. Destruction runs the other way, so the observer leaves first.
struct History {
    QMUndoMgrImp mgr;
    RecordingUndoable undoable{mgr};
    // With two bases, the QMSubject part can lie at another address than the whole object. The
    // cast picks that part before the type is lost in a void pointer.
    UndoPosts posts{static_cast<const QMSubject*>(&undoable)};

    // One action of the id recording `steps` steps.
    void Edit(int32_t action, int steps, QMUndoAppend append = QMUndoAppend::kNo) {
        // The scope lasts until the function returns, so the record is judged after the loop; zero
        // steps leave it empty.
        const QMUndoActionScope scope(undoable, action, append);
        for (int i = 0; i < steps; ++i) undoable.PrepareUndo(0, QMUndoStepValues{});
    }
    static std::vector<std::string> Names(const std::vector<const QMUndoObject*>& records) {
        std::vector<std::string> names;
        // The cast holds because the records here are made either by RecordingUndoable or by
        // NamedRecord::Undo.
        for (const QMUndoObject* record : records) names.push_back(static_cast<const NamedRecord*>(record)->Describe());
        return names;
    }
};

// The name becomes part of the test's name, so it must be unique and made of characters that gtest
// accepts. In these cases a post comes for each new record that enters the undo stack; merges,
// appends, undos and redos add none.
struct UndoCase {
    const char* name;
    std::function<void(History&)> run;
    std::vector<std::string> undo;  // oldest first, each "name:steps"
    std::vector<std::string> redo;
    int posts;
};

class QMUndoMgrImpTable : public testing::TestWithParam<UndoCase> {};

}  // namespace

TEST_P(QMUndoMgrImpTable, LeavesTheStacksAsTheEditMenuWouldReplayThem) {
    const UndoCase& c = GetParam();
    History history;
    c.run(history);
    EXPECT_EQ(History::Names(history.mgr.GetUndoObjects()), c.undo);
    EXPECT_EQ(History::Names(history.mgr.GetRedoObjects()), c.redo);
    EXPECT_EQ(history.posts.count, c.posts);
    // Also holds after a replay that threw: no action may be left open.
    EXPECT_EQ(history.mgr.GetOpenObject(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QMUndoMgrImpTable,
    testing::Values(
        UndoCase{"TypingMergesIntoOneStep",
                 [](History& h) {
                     // The first edit makes r1, and the next two merge into it: three steps but a
                     // single post.
                     h.Edit(kTyping, 1);
                     h.Edit(kTyping, 1);
                     h.Edit(kTyping, 1);
                 },
                 {"r1:3"}, {}, 1},
        UndoCase{"AppendOntoAnEmptyStackRecordsNothing", [](History& h) { h.Edit(5, 2, QMUndoAppend::kYes); }, {}, {},
                 0},
        UndoCase{"AppendJoinsTheNewestStep",
                 [](History& h) {
                     // Neither id is typing, so these two would not merge by themselves; only the
                     // append flag joins them.
                     h.Edit(5, 1);
                     h.Edit(6, 1, QMUndoAppend::kYes);
                 },
                 {"r1:2"}, {}, 1},
        UndoCase{"EmptyRecordIsDroppedAndKeepsRedo",
                 [](History& h) {
                     h.Edit(5, 1);
                     h.mgr.Undo();
                     // Without a step the record is dropped at the end of its scope, and the redo
                     // record from the undo above survives.
                     h.Edit(6, 0);
                 },
                 {}, {"~r1:1"}, 1},
        UndoCase{"NewActionClearsRedo",
                 [](History& h) {
                     h.Edit(5, 1);
                     h.mgr.Undo();
                     h.Edit(6, 1);
                 },
                 {"r2:1"}, {}, 2},
        UndoCase{"MergeClearsRedoBeforeTheEdit",
                 [](History& h) {
                     h.Edit(kTyping, 1);
                     h.Edit(5, 1);
                     h.mgr.Undo();
                     // The undo has made r1 the newest record again, so this typing merges into
                     // it. No step follows, yet ~r2 is gone: merging itself clears redo, unlike
                     // the empty new record in the case above.
                     h.Edit(kTyping, 0);
                 },
                 {"r1:1"}, {}, 2},
        UndoCase{"NestedActionsFoldIntoTheOutermost",
                 [](History& h) {
                     // The outer scope stays open to the end of the function, so both edits add to
                     // r1 whatever their ids: 1 + 1 + 1 steps.
                     const QMUndoActionScope outer(h.undoable, 5);
                     h.undoable.PrepareUndo(0, QMUndoStepValues{});
                     h.Edit(6, 1);
                     h.Edit(kTyping, 1);
                 },
                 {"r1:3"}, {}, 1},
        UndoCase{"UndoAnsweringNothingLeavesRedoAlone",
                 [](History& h) {
                     h.Edit(5, 1);
                     h.mgr.Undo();
                     // This new action clears ~r1 from redo. Undoing it yields a null record,
                     // which must not be pushed.
                     h.Edit(kUndoesToNothing, 1);
                     h.mgr.Undo();
                 },
                 {}, {}, 2},
        UndoCase{"RedoKeepsTheRecordsBelow",
                 [](History& h) {
                     h.Edit(5, 1);
                     h.Edit(6, 1);
                     h.mgr.Undo();
                     h.mgr.Undo();
                     // The two undos leave ~r2 below ~r1. Redo takes the newest, ~r1, turns it
                     // back into r1 and leaves ~r2 in place.
                     h.mgr.Redo();
                 },
                 {"r1:1"}, {"~r2:1"}, 2},
        UndoCase{"RecordThatFailsToUndoEmptiesBothStacksAndReports",
                 [](History& h) {
                     h.Edit(kFailsToUndo, 1);
                     h.Edit(5, 1);
                     h.mgr.Undo();
                     // Makes sure that redo holds ~r2 before the failure, so that finding it empty
                     // afterwards proves it was cleared.
                     ASSERT_TRUE(h.mgr.CanRedo());
                     EXPECT_THROW(h.mgr.Undo(), QMException);
                 },
                 {}, {}, 2}),
    [](const testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });
