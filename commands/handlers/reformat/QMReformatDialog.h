#pragma once

// The model of the Reformat dialog: it walks the script paragraph by
// paragraph, showing the current one selected in the pane and clear of the
// dialog, and gives it another element, or deletes it, at the writer's
// word. It walks the pane it is made over; the window tells it, before
// each step, the band of the pane that the dialog covers.
//
// The current paragraph is kept as [start, end): its text and its closing
// return, so the next paragraph starts at `end`; the last paragraph ends
// at the text's end.

#include <cstdint>

#include "QMGenericRange.h"
#include "QMRect.h"

class QMSPText;
class QMTextPane;
class QMTxText;

class QMReformatDialog {
public:
    // Null: no script pane, and every step says so.
    explicit QMReformatDialog(QMTextPane* pane) : fPane(pane) {}
    virtual ~QMReformatDialog() = default;

    // Selects the current paragraph's text (an empty paragraph: its return,
    // unless it ends the text), scrolls it into view clear of the dialog's
    // band and redraws the pane.
    void Show();
    // The band of the pane's window that the dialog covers, in the
    // window's coordinates, so the selection is not hidden under it.
    void SetDialogBand(const QMRect& band) { fBand = band; }
    QMTextPane* GetPane() const { return fPane; }

    void GoToParagraph(int32_t offset);
    // The paragraph before; the first one stays current.
    void Previous();
    // On the last paragraph Next tells the writer so and starts again at
    // the first.
    void Next();
    // With kRefresh the current paragraph is resolved again where it
    // starts (after its text changed), and nothing more.
    enum class QMRefresh { kNo, kYes };
    void MoveNext(QMRefresh refresh);
    // Gives the current paragraph the element at the index of the script's
    // list, as one undo step (1008); an index outside the list throws
    // std::out_of_range and changes nothing.
    void ApplyElement(int32_t index);
    // The element, then the next paragraph: the change is one undo step.
    void ApplyElementAndNext(int32_t index);
    // Deletes the current paragraph as one undo step (2) and shows the one
    // that took its place.
    void DeleteParagraph();

    QMGenericRange<int> GetCurrent() const { return fCurrent; }

    // Undo action identifiers of its edits.
    static constexpr int32_t kApplyElementAction = 1008;
    static constexpr int32_t kDeleteAction = 2;

private:
    QMSPText& RequireScript();
    QMTxText& RequireText();
    // The paragraph holding the offset, with its closing return.
    QMGenericRange<int> ParagraphAt(int32_t offset);

    QMTextPane* fPane = nullptr;
    QMRect fBand;
    QMGenericRange<int> fCurrent{0, 0};
};
