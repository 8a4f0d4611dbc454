/*
 * Handles the word, paragraph, line, document and page keys of a text pane. A key's HandleKey
 * reads the selection from the text, works out a target offset and hands it to NavigateTo or
 * ExtendTo; the page navigator scrolls first and then brings the caret after the view. Anchor and
 * caret are not stored between keys but derived anew from the text's selection, so they have to be
 * read before a step changes it.
 */
#include "QMTextNavigators.h"

#include <algorithm>

#include "QMCaretTargets.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMRangeSpecAccessor.h"
#include "QMScrollable.h"
#include "QMTextInterface.h"
#include "QMTextPane.h"
#include "QMTextPosition.h"

namespace Targets = QMCaretTargets;

QMTextInterface* QMTextNavigatorImp::Text() const { return fPane ? fPane->GetTextInterface() : nullptr; }

// Needs a text: callers check Text() first, and Anchor and Caret inherit the same precondition.
QMGenericRange<int> QMTextNavigatorImp::Selection() const {
    return Text()->ResolveRange(QMProgramRangeSpecs::Selection());
}

// The text's own anchor matters only when it is the selection's end; any other answer, -1
// included, yields the start. For a selection 5 to 9, anchor 9 gives 9, while anchor 5 or -1 gives
// 5.
int32_t QMTextNavigatorImp::Anchor() const {
    const QMGenericRange<int> selection = Selection();
    auto* accessor = dynamic_cast<QMRangeSpecAccessor*>(Text());
    const int32_t anchor = accessor ? accessor->GetSelectionAnchor() : -1;
    return anchor == selection.GetEnd() ? anchor : selection.GetStart();
}

// The end that Anchor did not take: 5 for a selection 5 to 9 anchored at 9. In a collapsed
// selection both are the same offset.
int32_t QMTextNavigatorImp::Caret() const {
    const QMGenericRange<int> selection = Selection();
    return Anchor() == selection.GetStart() ? selection.GetEnd() : selection.GetStart();
}

// The text's selection setter underneath the pane tells no one; what
// follows the caret (the element list, the rulers) learns of the move here.
void QMTextNavigatorImp::AnnounceMove() const {
    QMTextInterface* text = Text();
    if (QMNotificationCenter* center = QMNotificationCenter::Instance(); center && text)
        center->PostNamedMessage(QMNotificationNames::kSelectionChanged, text->AsSender());
}

// Uses fPane unchecked. HandleKey has already returned when Text() is null, which covers a null
// pane too.
bool QMTextNavigatorImp::NavigateTo(int32_t target) {
    fPane->SelectRange(QMRangeSpec::QMRangeSpecAtOffset(target), QMRedraw::kYes);
    AnnounceMove();
    fPane->ScrollToSelection();
    return true;
}

bool QMTextNavigatorImp::ExtendTo(int32_t target) {
    if (!fPane) return false;
    QMTextInterface& text = *Text();
    // Taken before the selection collapses below, after which the old ends can no longer be read.
    const int32_t anchor = Anchor();
    // A caret at the anchor first makes the text take it as the anchor.
    text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(anchor), QMRedraw::kNo);
    // The range runs from low to high whichever way the selection grows. With the anchor at 9,
    // target 12 selects 9 to 12 and target 3 selects 3 to 9.
    text.SelectRange(QMRangeSpec(std::min(anchor, target), std::max(anchor, target)), QMRedraw::kYes);
    AnnounceMove();
    if (QMScrollable* scrollable = fPane->GetScrollable()) scrollable->ScrollActiveEndIntoView();
    return true;
}

bool QMCaretTargetNavigator::HandleKey() {
    QMTextInterface* text = Text();
    if (!text) return false;
    const int32_t target = FindTarget(*text);
    // Offset 0 is a valid target, so only a negative one leaves the key untaken and the selection
    // as it was.
    if (target < 0) return false;
    return MoveTo(fMove, target);
}

int32_t QMCaretTargetNavigator::FindTarget(QMTextInterface& text) const {
    const bool extend = fMove == QMCaretMove::kExtend;
    const QMGenericRange<int> selection = Selection();
    const int32_t caret = Caret();
    // An extender has one origin, the caret; a navigator has two, so that it leaves a selection on
    // the side it moves towards. With 5 to 9 selected and the caret at 5, line end is sought from
    // 9 when navigating and from 5 when extending.
    const int32_t from = extend ? caret : selection.GetStart();
    const int32_t fromEnd = extend ? caret : selection.GetEnd();
    switch (fTarget) {
        case QMCaretTarget::kNextWordStart: return Targets::NextWordStart(text, from);
        case QMCaretTarget::kPreviousWordStart: return Targets::PreviousWordStart(text, caret);
        case QMCaretTarget::kPreviousParagraph: {
            const int32_t target = Targets::PreviousParagraphStart(text, from);
            // An extender at the text start stays there, taking the key.
            return extend ? std::max(0, target) : target;
        }
        case QMCaretTarget::kNextParagraph: return Targets::NextParagraphStart(text, fromEnd);
        case QMCaretTarget::kLineStart: return Targets::LineStart(text, from);
        case QMCaretTarget::kLineEnd: return Targets::LineEnd(text, fromEnd);
        case QMCaretTarget::kDocStart: return 0;
        case QMCaretTarget::kDocEnd: return text.GetTextLength();
    }
    return -1;
}

bool QMPageUpDownNavigator::HandleKey() {
    QMTextInterface* text = Text();
    if (!text) return false;
    QMScrollable* scrollable = fPane->GetScrollable();
    if (scrollable) {
        const int32_t position = scrollable->GetScrollPosition().y;
        // Tested before scrolling, because at the edge the view cannot move and FollowView would
        // leave a visible caret where it is.
        if (fStep == QMPageStep::kUp && position <= 0) return MoveTo(fMove, 0);
        if (fStep == QMPageStep::kDown && position >= scrollable->GetMaxScrollPosition().y)
            return MoveTo(fMove, text->GetTextLength());
    }
    ScrollPage();
    // Has to follow ScrollPage: the caret's rectangle and the visible range are read from the view
    // as it now stands.
    const int32_t target = FollowView(*text);
    if (fMove == QMCaretMove::kExtend) return ExtendTo(target);
    // The view already moved: the caret is placed without scrolling again.
    fPane->SelectRange(QMRangeSpec::QMRangeSpecAtOffset(target), QMRedraw::kYes);
    AnnounceMove();
    return true;
}

void QMPageUpDownNavigator::ScrollPage() {
    fPane->ScrollByParts(QMScrollPart::kNone,
                         fStep == QMPageStep::kUp ? QMScrollPart::kPageBack : QMScrollPart::kPageForward);
}

// The selection has not moved yet, so the old caret is carried back by one view height if it left
// the view. With a height of 600, a caret at y 20 stands at -580 after a full page down; adding
// 600 returns it to 20, and the text at that point is the target. A caret still in view keeps its
// offset.
int32_t QMPageUpDownNavigator::FollowView(QMTextInterface& text) {
    const int32_t caret = Caret();
    auto* accessor = dynamic_cast<QMRangeSpecAccessor*>(&text);
    if (!accessor) return caret;
    // Window coordinates: the text answers the offset at a point of the
    // scrolled view.
    const QMRect bounds = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(caret));
    QMPoint point(bounds.x, bounds.y);
    const QMGenericRange<int> visible = accessor->GetVisibleRange();
    const int32_t height = text.GetVisibleBounds().height;
    if (caret < visible.GetStart()) point.y += height;
    else if (caret > visible.GetEnd()) point.y -= height;
    else return caret;
    return std::clamp(accessor->OffsetAtPoint(point), 0, text.GetTextLength());
}
