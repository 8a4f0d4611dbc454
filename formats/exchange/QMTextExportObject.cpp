#include "QMTextExportObject.h"

#include <algorithm>

#include "QMExportDualDialogue.h"
#include "QMExportText.h"
#include "QMMultiPageText.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMTxDualDialogueBlock.h"

bool QMTextExportObject::DoStep(int32_t& position) {
    QMMultiPageText* text = GetText();
    if (!text) return false;
    const int32_t length = text->GetTextLength();
    int32_t end = std::min(position + kChunk, length);
    // A block's two characters stay in one chunk.
    if (end < length && QMTxDualDialogueBlock::At(*text, end - 1)) ++end;
    std::string chunk;
    int32_t from = position;
    for (const QMExportedDualDialogue& dual : QMDualDialoguesIn(*text, position, end)) {
        chunk += text->GetText(QMRangeSpec(from, dual.offset), QMCaseStyles::kApply, QMObjectMarks::kDrop);
        chunk += QMUnfoldedSpeeches(*dual.block);
        from = dual.offset + 2;
    }
    chunk += text->GetText(QMRangeSpec(from, end), QMCaseStyles::kApply, QMObjectMarks::kDrop);
    QMStraightenQuotes(chunk);
    QMSubstituteUnwritable(chunk);
    // Each chunk on its own: a CR ending one chunk and an LF starting the
    // next each become a line end.
    WriteBytes(QMWindowsLineEnds(chunk));
    position = end;
    return position < length;
}
