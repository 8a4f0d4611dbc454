#pragma once

// A ruler client over a text object: the text's zoom, paragraph formats,
// tab stops and undo, for a paper of a given width. The window operations
// (guide line, dialogs, focus) are left to a window that derives from it.

#include "QMRulerClient.h"

class QMTxText;

class QMTxTextRulerClient : public QMRulerClient {
public:
    // Not owned. Letter paper (612 points) unless told otherwise.
    explicit QMTxTextRulerClient(QMTxText& text) : fText(text) {}

    void SetPaperWidthPoints(int32_t points) { fPaperWidth = points; }

    int32_t GetZoomPercent() override;
    QMParagraphDesc GetParagraphSpec(const QMRangeSpec& range) override;
    void SetParagraphDesc(const QMParagraphDesc& desc, const QMRangeSpec& range) override;
    QMRect GetPageRect() override;
    std::vector<QMTabStop> GetTabStops(const QMRangeSpec& range) override;
    void SetTabStop(const QMTabStop& stop, const QMRangeSpec& range) override;
    double GetDefaultTabSpacing(const QMRangeSpec& range) override;
    QMPoint GetScrollOffset() override { return QMPoint(); }
    void ShowGuideLine(int32_t) override {}
    void HideGuideLine() override {}
    void OpenRulerDialog(QMRulerDialog) override {}
    bool HasFocus() override { return false; }
    bool IsLocked() override { return false; }
    QMUndoable* GetUndoable() override;
    const void* GetNotificationSender() override;

private:
    QMTxText& fText;
    int32_t fPaperWidth = 612;
};
