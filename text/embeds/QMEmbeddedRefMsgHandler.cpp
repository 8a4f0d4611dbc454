/*
 * Serves header and footer fields by building a temporary QMEmbeddedHeaderObject over the embed's
 * record whenever one is drawn or measured, so no field state is kept between calls. The record's
 * block belongs to the embed, and disposal goes through QMFreeEmbedData.
 */
#include "QMEmbeddedRefMsgHandler.h"

#include "QMEmbeddedHeaderObject.h"
#include "QMGraphics.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"
#include "TxEmbed.h"
#include "TxMemory.h"

void QMFreeEmbedData(TxEmbedRef& embed) {
    TxDisposeBlockIfAny(embed.data);
    // Clearing both members leaves no reference to the freed block in the embed.
    embed.data = 0;
    embed.dataSize = 0;
}

int32_t QMEmbeddedMsgHandler::GetEmbedDescent(QMTxText&, const TxEmbedRef& embed) { return embed.descent; }

bool QMEmbeddedHeaderMsgHandler::HandlesKind(int32_t kind) const { return kind == QMEmbeddedRefKind::kHeaderField; }

void QMEmbeddedHeaderMsgHandler::DrawEmbed(int32_t, QMTxText&, const TxEmbedRef& embed, QMGraphics& graphics,
                                           const QMRect& rect) {
    QMEmbeddedHeaderObject(embed).Draw(graphics, rect);
}

void QMEmbeddedHeaderMsgHandler::ClickEmbed(int32_t, QMTxText& text, const TxEmbedRef&, int32_t offset,
                                            QMEmbedClick) {
    // A field at offset 7 gives the range 7 to 9, which covers both of its characters, so a
    // following key or command acts on the whole field.
    text.SetSelection(QMRangeSpec(offset, offset + 2), QMRedraw::kYes);
}

// Text measuring 40 by 12 gives a box of 49 by 12 when the stored height is 0, and 49 by 15 when
// it is 15.
QMPoint QMEmbeddedHeaderMsgHandler::GetEmbedSize(int32_t, QMTxText&, const TxEmbedRef& embed, QMGraphics& graphics) {
    const QMEmbeddedHeaderObject field(embed);
    const QMPoint textSize = graphics.MeasureText(field.GetFieldText(), QMEmbeddedHeaderObject::FieldFont());
    // A field made where nothing could measure it (a new document's
    // header) has no height yet: it takes its text's, or its box would
    // have none to be drawn in.
    return {textSize.x + kFieldPadding, embed.height > 0 ? embed.height : textSize.y};
}

int32_t QMEmbeddedHeaderMsgHandler::GetEmbedDescent(QMTxText&, const TxEmbedRef& embed) { return embed.descent; }

void QMEmbeddedHeaderMsgHandler::DisposeEmbed(int32_t, QMTxText&, TxEmbedRef& embed) { QMFreeEmbedData(embed); }
