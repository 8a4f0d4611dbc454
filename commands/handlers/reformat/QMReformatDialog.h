#pragma once

// The model of the Reformat dialog: it walks the script paragraph by
// paragraph, showing the current one selected in the pane and clear of the
// dialog, and gives it another element, or deletes it, at the writer's
// word. The window derives from it and supplies its rectangle and pane.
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
    virtual ~QMReformatDialog() = default;

    // Selects the current paragraph's text (an empty paragraph: its return,
    // unless it ends the text), scrolls it into view clear of the dialog's
    // rectangle and redraws the pane.
    virtual void Show();
    // The dialog's place on the screen, so the selection is not hidden.
    virtual QMRect GetDialogRect() = 0;
    // Null while there is no script pane.
    virtual QMTextPane* GetPane() = 0;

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

    QMGenericRange<int> fCurrent{0, 0};
};
