#pragma once

// What a double click on an embedded object of a script opens: an
// omitted-scene marker asks whether to edit the omitted text or bring the
// scene back (QMEditOmittedScene), a dual-dialogue block is
// broken up into its two speeches for editing (the Dual Dialogue command
// sets them side by side again). The click arrives while the text engine
// tracks the mouse, so the hook only makes the action and leaves it with
// the text's mouse listener, which runs it once the engine's click is
// over. Each action looks again at its offset when it runs, and does
// nothing when the object is no longer there.

#include <cstdint>
#include <memory>

#include "QMMouseAction.h"
#include "QMRect.h"
#include "TxTypes.h"

class QMSPText;
class QMTxText;

class QMEditOmittedSceneAction : public QMMouseAction {
public:
    QMEditOmittedSceneAction(QMSPText& text, int32_t offset) : fText(text), fOffset(offset) {}
    // The omitted-scene question (QMEditOmittedScene).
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

// The question on the omitted scene whose marker stands at the position
// (a double click on the marker, Return on the selected marker): "Edit"
// (the default) opens the omitted text in its editing window; "Unomit"
// brings the scene back as one undo step; "Cancel", Escape and closing the
// question change nothing. Nothing is asked where no marker stands.
void QMEditOmittedScene(QMSPText& text, int32_t position);
bool QMHasOmittedSceneAt(QMSPText& text, int32_t position);

// Writes an edited text back into the omitted-scene marker bound to the
// engine embed, with where its editing window stood, wherever the marker
// stands now; false, writing nothing, when the marker is gone.
bool QMStoreOmittedSceneText(QMSPText& text, TxBlockRef embed, QMTxText& edited, const QMRect& windowRect);
