#include "QMEmbeddedQMTextMsgHandler.h"

#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedObjectActions.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"
#include "TxEmbed.h"

namespace {

bool IsBlockOrMarker(int32_t kind) {
    return kind == QMEmbeddedRefKind::kDualDialogue || kind == QMEmbeddedRefKind::kOmittedScene;
}

}  // namespace

bool QMEmbeddedQMTextMsgHandler::HandlesKind(int32_t kind) const {
    return kind == QMEmbeddedRefKind::kScriptNote || IsBlockOrMarker(kind);
}

void QMEmbeddedQMTextMsgHandler::DrawEmbed(int32_t kind, QMTxText& text, const TxEmbedRef& embed,
                                           QMGraphics& graphics, const QMRect& rect) {
    if (kind == QMEmbeddedRefKind::kDualDialogue) {
        // The columns are formatted by the elements of the script they sit
        // in, and drawn at its zoom.
        auto* script = dynamic_cast<QMSPTxText*>(&text);
        if (script && script->GetOwner())
            QMEmbeddedDualDialogue::DrawRecordColumns(embed, graphics, rect, script->GetOwner()->GetElementList(),
                                                      text.GetZoom());
        return;
    }
    if (kind != QMEmbeddedRefKind::kOmittedScene || fState.HidesOmittedScenes()) return;
    QMEmbeddedOmittedScene marker(embed);
    marker.SetFillColor(text.GetBackgroundColor());
    marker.SetLineColor(text.GetTextColor());
    marker.Draw(graphics, rect);
}

// A double click opens the object, through an action the mouse listener
// runs after the engine's click: the text must not change under it.
void QMEmbeddedQMTextMsgHandler::ClickEmbed(int32_t kind, QMTxText& text, const TxEmbedRef&, int32_t offset,
                                            QMEmbedClick click) {
    if (!IsBlockOrMarker(kind) || offset < 0) return;
    if (click == QMEmbedClick::kDouble)
        QMOpenEmbeddedObject(text, kind, offset);
    else
        text.SetSelection(QMRangeSpec(offset, offset + 2), QMRedraw::kYes);
}

QMPoint QMEmbeddedQMTextMsgHandler::GetEmbedSize(int32_t kind, QMTxText&, const TxEmbedRef& embed,
                                                 QMGraphics& graphics) {
    switch (kind) {
    case QMEmbeddedRefKind::kDualDialogue:
        // The height it was laid out at; the width its record holds.
        return {QMEmbeddedDualDialogue::WidthOfRecord(embed), embed.height};
    case QMEmbeddedRefKind::kOmittedScene:
        if (fState.IsDrawingPageImage() || fState.HidesOmittedScenes()) return {0, 0};
        return QMEmbeddedOmittedScene().GetSize(graphics);
    default:
        return {0, 0};
    }
}

int32_t QMEmbeddedQMTextMsgHandler::GetEmbedDescent(QMTxText&, const TxEmbedRef& embed) { return embed.descent; }

void QMEmbeddedQMTextMsgHandler::DisposeEmbed(int32_t kind, QMTxText&, TxEmbedRef& embed) {
    if (kind == QMEmbeddedRefKind::kScriptNote || kind == QMEmbeddedRefKind::kOmittedScene) QMFreeEmbedData(embed);
}
