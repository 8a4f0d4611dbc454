#pragma once

// The trackers of a drag on the ruler. Each holds the object pressed (the
// source) and a drag copy, which is what is drawn at the dragged position;
// the source changes only when the drag ends, in one undo action.

#include <memory>

#include "QMParagraphDesc.h"
#include "QMRuler.h"

class QMRuler::TabDragger : public QMMouseListener {
public:
    explicit TabDragger(QMRuler& ruler) : fRuler(ruler) {}
    void SetSource(QMRulerTab* source) { fSource = source; }
    void BeginTracking(QMMouseEvent& event) override;
    // Above or below the ruler the tab is torn off (no position).
    void MouseMoved(QMMouseEvent& event) override;
    // Moves, adds or removes the stop.
    void EndTracking(QMMouseEvent& event) override;
    const QMRulerTab* GetCopy() const { return fCopy.get(); }

private:
    QMRuler& fRuler;
    QMRulerTab* fSource = nullptr;
    std::unique_ptr<QMRulerTab> fCopy;
};

class QMRuler::MarginDragger : public QMMouseListener {
public:
    explicit MarginDragger(QMRuler& ruler) : fRuler(ruler) {}
    // Both: the left marker's box moves the first-line marker with it.
    enum class QMMove { kOne, kBoth };
    void SetSource(QMRulerMarginMarker* source, QMRulerMarginMarker* paired, QMMove move);
    void BeginTracking(QMMouseEvent& event) override;
    void MouseMoved(QMMouseEvent& event) override;
    void EndTracking(QMMouseEvent& event) override;

private:
    double Limit(double position) const;
    QMParagraphDesc ChangedIndents() const;

    QMRuler& fRuler;
    QMRulerMarginMarker* fSource = nullptr;
    QMRulerMarginMarker* fPaired = nullptr;
    std::unique_ptr<QMRulerMarginMarker> fCopy;
    std::unique_ptr<QMRulerMarginMarker> fPairedCopy;
    QMParagraphDesc fDesc;
    QMMove fMove = QMMove::kOne;
};
