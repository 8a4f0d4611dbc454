#include "QMLaidOutLines.h"

#include <algorithm>

#include "QMTxText.h"
#include "TxLineRecord.h"
#include "TxTextBlock.h"

QMLaidOutLines::QMLaidOutLines(QMTxText& text) {
    const TxDocRef document = text.GetEngineDocument();
    for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
        // Laid out when it is not yet; a block that is stays as it is.
        const int32_t index = TxFindTextBlock(document, TxGetTextBlock(document, b).start, TxBlockFetch::LoadAndUpdate);
        const TxTextBlock block = TxGetTextBlock(document, std::max(index, b));
        for (const TxLineRecord& record : TxCopyLineRecords(block)) {
            if (TxIsTerminator(record) || !(record.flags & kTxPieceLineStart)) continue;
            const int32_t start = block.start + record.offset;
            if (!fLines.empty()) fLines.back().end = start;
            fLines.push_back({start, text.GetTextLength(), record.container, record.rect.left});
        }
    }
}

const QMLaidOutLines::Line* QMLaidOutLines::Find(int32_t offset) const {
    if (fLines.empty()) return nullptr;
    // The last line that starts at or before the offset.
    auto after = std::upper_bound(fLines.begin(), fLines.end(), offset,
                                  [](int32_t at, const Line& line) { return at < line.start; });
    return after == fLines.begin() ? &fLines.front() : &*(after - 1);
}
