#pragma once

// Dual dialogue in the text exports: a block of two speeches side by side
// goes out as the two speeches one after the other, the first column's
// paragraphs and then the second's, as the script's own paragraphs would.
// The document itself is not touched.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMTxDualDialogueBlock;
class QMTxText;

struct QMExportedDualDialogue {
    int32_t offset;  // of the block's embed, two characters long
    std::shared_ptr<QMTxDualDialogueBlock> block;
};

// The blocks whose embeds start in [start, end), in text order.
std::vector<QMExportedDualDialogue> QMDualDialoguesIn(QMTxText& text, int32_t start, int32_t end);

// The speeches' characters as their texts show them (case styles applied,
// embedded objects left out), a return between the two; the first alone
// when the second column is empty.
std::string QMUnfoldedSpeeches(const QMTxDualDialogueBlock& block);
