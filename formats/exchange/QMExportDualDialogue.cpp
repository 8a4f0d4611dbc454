/*
 * Finds the dual dialogue embeds in a stretch of text and turns a block into plain characters. The
 * search takes each '[' as a candidate and lets QMTxDualDialogueBlock::At decide.
 */
#include "QMExportDualDialogue.h"

#include "QMRangeSpec.h"
#include "QMTxDualDialogueBlock.h"
#include "QMTxText.h"

namespace {

// A column's characters without a closing return: the block's paragraph
// gives the speeches theirs.
std::string Speech(QMTxText& column) {
    std::string chars = column.GetText(QMRangeSpec(0, column.GetTextLength()), QMCaseStyles::kApply,
                                       QMObjectMarks::kDrop);
    while (!chars.empty() && (chars.back() == '\r' || chars.back() == '\n')) chars.pop_back();
    return chars;
}

}  // namespace

std::vector<QMExportedDualDialogue> QMDualDialoguesIn(QMTxText& text, int32_t start, int32_t end) {
    std::vector<QMExportedDualDialogue> found;
    // Object marks are kept because index i must stay offset start + i.
    const std::string chars = text.GetText(QMRangeSpec(start, end), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != '[') continue;
        const int32_t at = start + static_cast<int32_t>(i);
        if (auto block = QMTxDualDialogueBlock::At(text, at)) {
            // Steps over the embed's second character: with start 100, a block at index 5 is
            // stored as 105 and the search resumes at index 7.
            found.push_back({at, std::move(block)});
            ++i;
        }
    }
    return found;
}

std::string QMUnfoldedSpeeches(const QMTxDualDialogueBlock& block) {
    std::string speeches = Speech(block.GetBlock().GetLeftText());
    const std::string second = Speech(block.GetBlock().GetRightText());
    // The return goes in only between two non-empty speeches.
    if (!second.empty()) speeches += (speeches.empty() ? "" : "\r") + second;
    return speeches;
}
