#pragma once

// What a walk over a script's paragraphs needs of a dual-dialogue block:
// the two column texts that hold the speeches side by side (each a text of
// its own with Character, Parenthetical and Dialogue paragraphs), and a way
// to store edits made through them back into the block's embed. The script
// text answers the block at a paragraph's start
// (QMSPTextBase::GetDualDialogueAt); the embed's block is
// QMTxDualDialogueBlock.

#include <cstdint>
#include <string>

#include "QMGenericRange.h"
#include "QMStyleSheetID.h"

// A column as a walk reads it: its characters, its paragraphs and the
// style that names each paragraph's element.
class QMDualDialogueColumn {
public:
    virtual ~QMDualDialogueColumn() = default;
    virtual int32_t GetTextLength() = 0;
    virtual std::string GetText(QMGenericRange<int> range) = 0;
    // The paragraph holding the offset; its end is past its return, or the
    // column's end for its last paragraph.
    virtual QMGenericRange<int> GetParagraphRange(int32_t offset) = 0;
    virtual QMStyleSheetID GetStyleSheetID(int32_t offset) = 0;
};

class QMDualDialogueBlock {
public:
    virtual ~QMDualDialogueBlock() = default;
    // The first speech.
    virtual QMDualDialogueColumn& GetLeftText() = 0;
    // The second speech.
    virtual QMDualDialogueColumn& GetRightText() = 0;
    // Writes the block, columns included, back into its embed.
    virtual void Store() = 0;
};
