#include "QMTxDualDialogueBlock.h"

#include "QMRangeSpec.h"
#include "QMTxText.h"
#include "TxDocument.h"

namespace {

// An embed stands in the text as the two characters "[]".
constexpr uint8_t kEmbedMark = '[';

}  // namespace

std::shared_ptr<QMTxDualDialogueBlock> QMTxDualDialogueBlock::At(QMTxText& text, int32_t offset) {
    // Most paragraphs start with a letter: the embed search, which reads
    // the text's style runs, runs only where an embed may stand.
    if (offset < 0 || offset >= text.GetTextLength() || text.GetCharAt(offset) != kEmbedMark) return nullptr;
    auto block = std::make_shared<QMTxDualDialogueBlock>();
    // The block's new columns are read once; a read that throws takes the
    // block with it.
    block->fBlock.SetColumnsReadIntoNew(true);
    const int32_t found = text.FindEmbeddedRef(block->fBlock, offset, QMEmbeddedRefKind::kDualDialogue);
    block->fBlock.SetColumnsReadIntoNew(false);
    if (found != offset) return nullptr;
    block->fReadCounts = block->ChangeCounts();
    return block;
}

QMTxDualDialogueBlock::QMTxDualDialogueBlock()
    : fLeftColumn(fBlock.GetLeftText()), fRightColumn(fBlock.GetRightText()) {}

std::array<int32_t, 2> QMTxDualDialogueBlock::ChangeCounts() const {
    return {TxGetChangeCount(fBlock.GetLeftText().GetEngineDocument()),
            TxGetChangeCount(fBlock.GetRightText().GetEngineDocument())};
}

// Every walk over a scene stores each block it passed when it lets it go;
// writing both columns out to compare them with the embed's record cost
// more than reading them. A column whose engine document counted no
// change since it was read holds what the record holds.
void QMTxDualDialogueBlock::Store() {
    const std::array<int32_t, 2> counts = ChangeCounts();
    if (counts == fReadCounts) return;
    fBlock.Store();
    fReadCounts = counts;
}

int32_t QMTxDualDialogueBlock::Column::GetTextLength() { return fText.GetTextLength(); }

std::string QMTxDualDialogueBlock::Column::GetText(QMGenericRange<int> range) {
    return fText.GetText(QMRangeSpec(range), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

QMGenericRange<int> QMTxDualDialogueBlock::Column::GetParagraphRange(int32_t offset) {
    return fText.GetParagraphRange(offset);
}

QMStyleSheetID QMTxDualDialogueBlock::Column::GetStyleSheetID(int32_t offset) {
    return fText.GetStyleSheetID(QMRangeSpec::QMRangeSpecAtOffset(offset));
}
