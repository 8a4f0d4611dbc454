// The program's embedded references in a text object.

#include <string>

#include "QMEmbedProc.h"
#include "QMEmbeddedRef.h"
#include "QMEmbeddedRefMsgHandler.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxText.h"

#include <cstdint>

#include <algorithm>
#include "TxEmbed.h"
#include "TxEmbedOps.h"
#include "TxMemory.h"
#include "TxRuns.h"

namespace {

// An embedded object's characters: "[" and "]".
constexpr int32_t kEmbedLength = 2;

bool IsProgramEmbed(TxBlockRef embed) {
    TxBlockLock lock(embed);
    return TxEmbedTypeOf(*static_cast<const TxEmbedRef*>(lock.Data())) == kQMEmbedType;
}

}  // namespace

void QMTxText::SetEmbeddedRefMsgHandler(std::unique_ptr<QMEmbeddedRefMsgHandler> handler) {
    fEmbedHandler = std::move(handler);
}

void QMTxText::InsertEmbeddedRef(const QMEmbeddedRef& reference, const QMTextPosition& position) {
    CheckEditable();
    const DisplayBracket bracket(*this);
    const TxDocRef document = GetEngineDocument();
    // A selection is replaced: deleted as an edit of its own, so the open
    // undo action holds the deletion and the insertion, undone together.
    const QMGenericRange<int> selection = GetSelectionRange();
    int32_t offset = GetAnchorOffset(position);
    if (selection.GetStart() < selection.GetEnd()) {
        DeleteText(QMRangeSpec(selection));
        offset = selection.GetStart();
    }
    const std::string bytes = reference.GetRecordBytes();
    const TxBlockRef embed = TxNewEmbedRef(QMTxGetMemory(), kQMEmbedType, bytes.data(),
                                           static_cast<int32_t>(bytes.size()), kQMEmbedFlags, 0,
                                           static_cast<int32_t>(reference.GetValue()), TxEmbedSharing::Own);
    if (std::optional<QMGraphics> graphics = QMEmbedGraphicsFor(document)) {
        const QMPoint size = reference.GetSize(*graphics);
        TxBlockLock lock(embed);
        auto* record = static_cast<TxEmbedRef*>(lock.Data());
        record->width = size.x;
        record->height = size.y;
        record->descent = reference.GetDescent(*graphics);
    }
    PrepareUndo(QMTxStepKind::kInsertion, QMUndoStepValues{kEmbedLength, offset, nullptr, 0});
    TxInsertEmbed(document, embed, offset, 0, &QMEmbedProc, static_cast<int32_t>(reference.GetOwnerValue()),
                  DrawMode());
    NotifyListener(QMTextChange::kText, QMDelivery::kLater);
}

int32_t QMTxText::FindEmbeddedRef(QMEmbeddedRef& found, int32_t from, int32_t kind) {
    return FindEmbeddedRefBefore(found, from, INT32_MAX, kind);
}

int32_t QMTxText::FindEmbeddedRefBefore(QMEmbeddedRef& found, int32_t from, int32_t end, int32_t kind) {
    const TxDocRef document = GetEngineDocument();
    // Each search starts past the last one, so the walk ends at the text's end.
    for (int32_t search = from;;) {
        int32_t offset = search;
        const TxBlockRef embed = TxFindNextEmbedBefore(document, &offset, end, 0, 0);
        if (embed == 0) return -1;
        // The run of an embed that begins before `from` holds it too.
        if (offset >= from && IsProgramEmbed(embed) && QMEmbeddedRef(embed).kind == kind) {
            found.LoadFrom(embed);
            return offset;
        }
        search = std::max(offset + 2, search + 1);
    }
}
