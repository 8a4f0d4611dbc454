/*
 * Adapts a text to the ruler's client interface by passing each request on to it, adding only the
 * page width scaled by zoom and a notification after paragraph changes.
 */
#include "QMTxTextRulerClient.h"

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMTxText.h"

int32_t QMTxTextRulerClient::GetZoomPercent() { return fText.GetZoom(); }

QMParagraphDesc QMTxTextRulerClient::GetParagraphSpec(const QMRangeSpec& range) {
    return fText.GetParagraphFormat(range);
}

void QMTxTextRulerClient::SetParagraphDesc(const QMParagraphDesc& desc, const QMRangeSpec& range) {
    fText.SetParagraphFormat(desc, range);
    // Posted after the format is set, so observers that read the text back get the new indents.
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTextChanged, fText.AsSender());
}

QMRect QMTxTextRulerClient::GetPageRect() {
    const int32_t zoom = GetZoomPercent() > 0 ? GetZoomPercent() : 100;
    // A width of 612 at zoom 150 gives 918; the 64-bit product keeps large widths from overflowing
    // before the division.
    return QMRect(0, 0, static_cast<int32_t>(int64_t{fPaperWidth} * zoom / 100), 0);
}

std::vector<QMTabStop> QMTxTextRulerClient::GetTabStops(const QMRangeSpec& range) { return fText.GetTabStops(range); }

void QMTxTextRulerClient::SetTabStop(const QMTabStop& stop, const QMRangeSpec& range) { fText.SetTab(stop, range); }

double QMTxTextRulerClient::GetDefaultTabSpacing(const QMRangeSpec& range) { return fText.GetDefaultTabInches(range); }

QMUndoable* QMTxTextRulerClient::GetUndoable() { return &fText; }

const void* QMTxTextRulerClient::GetNotificationSender() { return fText.AsSender(); }
