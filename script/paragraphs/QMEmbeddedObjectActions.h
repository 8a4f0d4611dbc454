#pragma once

// What a double click on an embedded object of a script opens: an
// omitted-scene marker gives its scene back, a dual-dialogue block is
// broken up into its two speeches for editing (the Dual Dialogue command
// sets them side by side again). The click arrives while the text engine
// tracks the mouse, so the hook only makes the action and leaves it with
// the text's mouse listener, which runs it once the engine's click is
// over. Each action looks again at its offset when it runs, and does
// nothing when the object is no longer there.

#include <cstdint>
#include <memory>

#include "QMMouseAction.h"

class QMSPText;
class QMTxText;

class QMEditOmittedSceneAction : public QMMouseAction {
public:
    QMEditOmittedSceneAction(QMSPText& text, int32_t offset) : fText(text), fOffset(offset) {}
    // The scene comes back as one undo step.
    void Run(QMMouseEvent& event) override;

private:
    QMSPText& fText;
    int32_t fOffset;
};

class QMExpandDualDialogueAction : public QMMouseAction {
public:
    QMExpandDualDialogueAction(QMSPText& text, int32_t offset) : fText(text), fOffset(offset) {}
    // The caret goes to the block, then the Dual Dialogue operation breaks
    // it up (one undo step).
    void Run(QMMouseEvent& event) override;

private:
    QMSPText& fText;
    int32_t fOffset;
};

// The action of a double click on an object of the kind at the offset of
// the script text under `text`, handed to that text's mouse listener;
// false when the kind opens nothing or the text is no script's.
bool QMOpenEmbeddedObject(QMTxText& text, int32_t kind, int32_t offset);
