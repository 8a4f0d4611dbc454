#pragma once

// Undo records of text edits. A QMTxUndo is one undoable action on a text:
// a list of steps, each wrapping the engine undo record prepared just
// before the change it undoes. Keystrokes that continue each other fold
// into one step, and a following action of the same kind may join the
// object, so a burst of typing undoes at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMTxEngineUndo.h"
#include "QMUndoObject.h"

class QMTxText;

// Step kinds, as the text object prepares them.
namespace QMTxStepKind {
inline constexpr int32_t kTyping = 0;
inline constexpr int32_t kPaste = 1;
inline constexpr int32_t kFormat = 2;
inline constexpr int32_t kDeletion = 3;
inline constexpr int32_t kInsertion = 4;
inline constexpr int32_t kTwoCharacters = 5;
}  // namespace QMTxStepKind

// Keys that typing steps tell apart.
inline constexpr int32_t kQMKeyEnter = 0x20004;
inline constexpr int32_t kQMKeyBackspace = 0x20005;
inline constexpr int32_t kQMKeyForwardDelete = 0x20006;

class QMTxUndoAtom : public QMUndoObject {
public:
    QMTxUndoAtom(int32_t kind, const QMUndoStepValues& values, QMTxText& text);
    ~QMTxUndoAtom() override;
    QMTxUndoAtom(const QMTxUndoAtom&) = delete;
    QMTxUndoAtom& operator=(const QMTxUndoAtom&) = delete;

    // The step that redoes this one; null when the engine made no record.
    std::unique_ptr<QMUndoObject> Undo() override;

    bool HasRecord() const { return fRecord != 0; }
    void AddKey(int32_t key);
    void ExtendTyping(int32_t count);
    // offset -1: the selection's start.
    bool CanContinueTyping(int32_t offset) const;
    bool CanMergeKey(int32_t key) const;
    int32_t GetVerb() const;
    int32_t GetContinuationOffset() const { return fContinuation; }

private:
    QMTxUndoAtom(QMTxText& text, TxUndoRef record) : fText(&text), fRecord(record) {}
    bool IsTyping() const;
    int32_t SelectionStart() const;
    void Prepare(int32_t verb, const QMTxUndoData& data);

    QMTxText* fText;         // not owned
    TxUndoRef fRecord = 0;   // owned
    int32_t fContinuation = -1;
};

class QMTxUndo : public QMUndoObject {
public:
    QMTxUndo(int32_t kind, QMTxText& text) : fKind(kind), fText(&text) {}

    std::unique_ptr<QMUndoObject> Undo() override;
    // The action's name as the Edit menu shows it ("Typing", "Paste", ...);
    // empty for an action without a name.
    std::string GetName() const override;
    void AddKeyStroke(int32_t kind, const QMUndoStepValues& values) override;
    bool IsEmpty() const override { return fSteps.empty(); }
    bool CanMerge(int32_t actionID, QMUndoObject& candidate) override;

    int32_t GetKind() const { return fKind; }
    size_t GetStepCount() const { return fSteps.size(); }
    const QMTxUndoAtom& GetStep(size_t index) const { return *fSteps[index]; }
    bool IsOpen() const { return fOpen; }
    bool WasReturnTyped() const { return fReturnTyped; }

protected:
    // After the steps are undone; derived records put back what the engine
    // does not hold.
    virtual void AfterUndo() {}
    QMTxText& GetText() const { return *fText; }

private:
    bool AddToLastStep(int32_t kind, const QMUndoStepValues& values);

    int32_t fKind;
    bool fFormatTaken = false;
    bool fReturnTyped = false;
    bool fOpen = true;
    QMTxText* fText;  // not owned
    std::vector<std::unique_ptr<QMTxUndoAtom>> fSteps;
};
