#pragma once

// Setting two speeches side by side as one dual-dialogue block, and
// breaking a block up into its speeches again. The script notes anchored
// to the speeches stay with the block, and come back to the first speech's
// cue when it is broken up.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "QMUndoObject.h"
#include "QMUndoable.h"

class QMElementList;
class QMSPText;
class QMTxText;

// The Character paragraph at the position and its speech, with the next
// speech, become one block (General element, the cue's space above) in a
// paragraph of its own; what follows the second speech follows the block.
// Answers the block's offset, or kQMDualDialogueRefused after an alert
// when the position is on no Character paragraph or no second speech
// follows.
inline constexpr int32_t kQMDualDialogueRefused = -2;
int32_t QMMakeDualDialogue(QMSPText& text, int32_t position);

// The block in the paragraph at the position gives back its two speeches
// in its place; answers where they start, -1 when there is no block.
int32_t QMDissolveDualDialogue(QMSPText& text, int32_t position);

// The Dual Dialogue command: the block at the selection's start is broken
// up, or the speeches at the selection become a block; one undo step
// (1006, QMDualDialogueUndoObject), whose undo toggles the block back at
// the same place. The scene list is rebuilt and "Script Changed" posted
// when something changed. Answers the changed range's start, -1 when
// nothing changed (a refusal has shown its alert).
inline constexpr int32_t kQMDualDialogueAction = 1006;
int32_t QMToggleDualDialogue(QMSPText& text);

// The toggle without an undo action of its own (undoing runs it).
int32_t QMToggleDualDialogueAtSelection(QMSPText& text);

// The undo step of the Dual Dialogue command: the range the selection held
// after the change, where undoing toggles the block again (a block breaks
// up, the speeches at a caret become one). Acts on its own script text.
class QMDualDialogueUndoObject : public QMUndoObject {
public:
    explicit QMDualDialogueUndoObject(QMSPText& text) : fText(text) {}
    void AddKeyStroke(int32_t kind, const QMUndoStepValues& values) override;
    bool IsEmpty() const override { return fStart < 0; }
    std::unique_ptr<QMUndoObject> Undo() override;
    std::string GetName() const override;
    // Where the speeches' notes stood before the block was made: note id
    // and its paragraph's offset from the first cue. Undoing the block
    // puts each back on its own paragraph.
    void SetNotePlaces(std::vector<std::pair<int32_t, int32_t>> places) { fNotePlaces = std::move(places); }

private:
    QMSPText& fText;
    int32_t fStart = -1;
    int32_t fEnd = -1;
    std::vector<std::pair<int32_t, int32_t>> fNotePlaces;
};

// What the command opens its action on: the script text's undo manager,
// with the record above for the Dual Dialogue action.
class QMDualDialogueUndoable : public QMUndoable {
public:
    explicit QMDualDialogueUndoable(QMSPText& text) : fText(text) {}
    QMUndoMgr* GetUndoMgr() const override;
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t actionID) override;
    // The record made for the action open now; null when none was made.
    QMDualDialogueUndoObject* GetMadeObject() const { return fMade; }

private:
    QMSPText& fText;
    QMDualDialogueUndoObject* fMade = nullptr;
};

// Every block of the script text laid out again at the current General
// element and fonts, and the text with it; after element changes.
void QMRemeasureDualDialogues(QMSPText& text);
