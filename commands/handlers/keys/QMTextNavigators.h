#pragma once

// The caret keys of a text pane that the text engine does not move by
// itself: word, paragraph, line, document and page steps. A navigator puts
// a caret at its target; a selection extender keeps the selection's
// anchor and moves only its active end (the caret) there. Each is made for
// one key (QMNavigationKeyHandlerFactory) and works on the pane's text.

#include <cstdint>

#include "QMGenericRange.h"
#include "QMKeyHandler.h"

class QMTextInterface;
class QMTextPane;

enum class QMCaretMove { kNavigate, kExtend };

class QMTextNavigatorImp : public QMKeyHandler {
public:
    explicit QMTextNavigatorImp(QMTextPane* pane) : fPane(pane) {}

protected:
    // Null without a pane or when the pane shows no text.
    QMTextInterface* Text() const;
    QMGenericRange<int> Selection() const;
    // The selection's ends: the anchor stays while it grows, the caret
    // moves. A selection whose anchor the text does not know grows from
    // its start.
    int32_t Anchor() const;
    int32_t Caret() const;
    // Posts "Selection Changed" with the text as sender.
    void AnnounceMove() const;
    // A drawn caret at the target, scrolled into view.
    bool NavigateTo(int32_t target);
    // The anchor kept, the caret at the target, scrolled into view.
    bool ExtendTo(int32_t target);
    bool MoveTo(QMCaretMove move, int32_t target) {
        return move == QMCaretMove::kNavigate ? NavigateTo(target) : ExtendTo(target);
    }

    QMTextPane* fPane;  // not owned; may be null
};

// Takes no key.
class QMNullNavigator : public QMTextNavigatorImp {
public:
    QMNullNavigator() : QMTextNavigatorImp(nullptr) {}
    bool HandleKey() override { return false; }
};

enum class QMCaretTarget {
    kNextWordStart,
    kPreviousWordStart,
    kPreviousParagraph,
    kNextParagraph,
    kLineStart,
    kLineEnd,
    kDocStart,
    kDocEnd,
};

// Word, paragraph, line and document steps. A navigator steps from the
// selection (its start, or its end for the forward paragraph and line
// steps); an extender from the caret. The previous-paragraph navigator at
// the text start takes the key without moving: it answers false.
class QMCaretTargetNavigator : public QMTextNavigatorImp {
public:
    QMCaretTargetNavigator(QMTextPane& pane, QMCaretTarget target, QMCaretMove move)
        : QMTextNavigatorImp(&pane), fTarget(target), fMove(move) {}
    bool HandleKey() override;

private:
    // -1 when there is nowhere to go.
    int32_t FindTarget(QMTextInterface& text) const;

    QMCaretTarget fTarget;
    QMCaretMove fMove;
};

// Control+Home and Control+End: to the start or the end of the text; with
// Shift the selection grows there from its anchor.
class QMDocStartNavigator : public QMCaretTargetNavigator {
public:
    explicit QMDocStartNavigator(QMTextPane& pane)
        : QMCaretTargetNavigator(pane, QMCaretTarget::kDocStart, QMCaretMove::kNavigate) {}
};

class QMDocStartSelectionExtender : public QMCaretTargetNavigator {
public:
    explicit QMDocStartSelectionExtender(QMTextPane& pane)
        : QMCaretTargetNavigator(pane, QMCaretTarget::kDocStart, QMCaretMove::kExtend) {}
};

class QMDocEndNavigator : public QMCaretTargetNavigator {
public:
    explicit QMDocEndNavigator(QMTextPane& pane)
        : QMCaretTargetNavigator(pane, QMCaretTarget::kDocEnd, QMCaretMove::kNavigate) {}
};

class QMDocEndSelectionExtender : public QMCaretTargetNavigator {
public:
    explicit QMDocEndSelectionExtender(QMTextPane& pane)
        : QMCaretTargetNavigator(pane, QMCaretTarget::kDocEnd, QMCaretMove::kExtend) {}
};

enum class QMPageStep { kUp, kDown };

// Page Up and Page Down: the view scrolls a page and the caret follows it
// by one view height; at the top (bottom) of the scroll range the caret
// goes to the text's start (end) instead.
class QMPageUpDownNavigator : public QMTextNavigatorImp {
public:
    QMPageUpDownNavigator(QMTextPane& pane, QMPageStep step, QMCaretMove move)
        : QMTextNavigatorImp(&pane), fStep(step), fMove(move) {}
    bool HandleKey() override;

private:
    void ScrollPage();
    // Where the caret lands once the view moved.
    int32_t FollowView(QMTextInterface& text);

    QMPageStep fStep;
    QMCaretMove fMove;
};
