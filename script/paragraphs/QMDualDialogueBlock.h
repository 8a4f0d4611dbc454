#pragma once

// What a walk over a script's paragraphs needs of a dual-dialogue block:
// the two column texts that hold the speeches side by side (each a text of
// its own with Character, Parenthetical and Dialogue paragraphs), and a way
// to store edits made through them back into the block's embed.
// FIXME: the dual-dialogue embed implements this face once it is built;
// until then only texts that provide blocks themselves (tests) have any.

class QMSPTextBase;

class QMDualDialogueBlock {
public:
    virtual ~QMDualDialogueBlock() = default;
    // The first speech.
    virtual QMSPTextBase& GetLeftText() = 0;
    // The second speech.
    virtual QMSPTextBase& GetRightText() = 0;
    // Writes the block, columns included, back into its embed.
    virtual void Store() = 0;
};
