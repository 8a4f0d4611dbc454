#pragma once

// The text object's selection (QMTxText's fourth layer, QMTxTextSelection.cpp):
// the selected range and the caret, activity, idle blinking and the points
// a click lands on.

#include <cstdint>

#include <vector>

#include "QMTxTextPages.h"

// What lies under a window point (QMTxText::ClassifyPoint).
enum class QMPointKind : int32_t { kEmbed = 0, kSelection = 1, kText = 2, kElsewhere = 3 };

class QMTxTextSelection : public QMTxTextPages {
public:
    // The selection and points (QMTxTextSelection.cpp). SelectRange sets
    // the engine selection alone; SetSelection also announces it, growing
    // the engine selection in place where the range only grows it.
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override;
    void SetSelection(const QMRangeSpec& range, QMRedraw redraw);
    // A caret is selected (and announced) again; a range stays as it is.
    void RestoreCaret();
    // A highlight of several ranges (clamped into the text), not drawn.
    void SetSelectionList(const std::vector<QMGenericRange<int>>& ranges);
    void ShowCaret();
    bool IsActive() override;
    void SetActive(QMSwitch active) override;
    // After the whole text was drawn afresh over a cleared surface: the
    // selection's highlight, which the engine inverts over the drawn text,
    // is inverted in again while the text is active (an inactive text
    // shows none). Nothing for a caret.
    void DrawHighlightAgain();
    // Blinks the caret and inserts pending characters while active.
    void Idle() override;
    // The offset under a window point.
    int32_t GetOffsetAtPoint(const QMPoint& point);
    // A click at the point: press and release; non-zero when an embedded
    // object or a link took it.
    int32_t PlaceCaretAtPoint(const QMPoint& point);
    QMPointKind ClassifyPoint(const QMPoint& point);

protected:
    using QMTxTextPages::QMTxTextPages;
};
