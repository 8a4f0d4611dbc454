#pragma once

// Setting two speeches side by side as one dual-dialogue block, and
// breaking a block up into its speeches again. The script notes anchored
// to the speeches stay with the block, and come back to the first speech's
// cue when it is broken up.

#include <cstdint>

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

// Every block of the script text laid out again at the current General
// element and fonts, and the text with it; after element changes.
void QMRemeasureDualDialogues(QMSPText& text);
