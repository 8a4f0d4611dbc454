/*
 * Chooses the object that moves the caret for an arrow, paging, Home or End key. CreateNavigator
 * finds the key in a table and calls the creator listed there, which looks at Control and Shift to
 * pick a target and to decide between moving and extending. Nothing moves while the handler is
 * being chosen; that waits until the caller runs it.
 */
#include "QMNavigationKeyHandlerFactory.h"

#include "QMTextNavigators.h"
#include "QMTxKeyHandler.h"
#include "QMTextInterface.h"
#include "QMTextPane.h"

namespace {

namespace Keys = QMKeyCodes;

using Handler = std::unique_ptr<QMKeyHandler>;

// Shift alone decides between extending the selection and moving the caret; Control has its say in
// the choice of target.
QMCaretMove MoveOf(const QMKeyEvent& event) {
    return event.IsShiftDown() ? QMCaretMove::kExtend : QMCaretMove::kNavigate;
}

Handler Target(QMTextPane& pane, QMCaretTarget target, const QMKeyEvent& event) {
    return std::make_unique<QMCaretTargetNavigator>(pane, target, MoveOf(event));
}

// The text object's own handler, which moves the caret a character or a
// line (Shift extending) through the engine.
Handler TextHandler(QMTextPane& pane, const QMKeyEvent& event) {
    QMTextInterface* text = pane.GetTextInterface();
    // A pane without a text interface still gets a handler object, so callers need not test for
    // null.
    if (!text) return std::make_unique<QMNullNavigator>();
    return std::make_unique<QMTxKeyHandler>(*text, event);
}

// Control picks the target; without it the text object moves the caret.
Handler ControlOrText(QMTextPane& pane, const QMKeyEvent& event, QMCaretTarget target) {
    // With Ctrl+Shift+Right, for example, Control leads to Target with kNextWordStart and MoveOf
    // turns Shift into kExtend. With Shift alone the whole event goes to the text object, which
    // reads the modifier itself.
    return event.IsControlDown() ? Target(pane, target, event) : TextHandler(pane, event);
}

}  // namespace

std::unique_ptr<QMKeyHandler> QMNavigationKeyHandlerFactory::CreateNavigator(QMTextPane& pane,
                                                                             const QMKeyEvent& event) {
    using Creator = Handler (QMNavigationKeyHandlerFactory::*)(const QMKeyEvent&, QMTextPane&);
    // The creators are virtual, and a call through a pointer to a virtual member still reaches the
    // override, so a subclass can change one key without touching this table.
    static const struct {
        uint32_t code;
        Creator create;
    } kCreators[] = {
        {Keys::kRightArrow, &QMNavigationKeyHandlerFactory::CreateRightKeyHandler},
        {Keys::kLeftArrow, &QMNavigationKeyHandlerFactory::CreateLeftKeyHandler},
        {Keys::kUpArrow, &QMNavigationKeyHandlerFactory::CreateUpKeyHandler},
        {Keys::kDownArrow, &QMNavigationKeyHandlerFactory::CreateDownKeyHandler},
        {Keys::kPageUp, &QMNavigationKeyHandlerFactory::CreatePageUpKeyHandler},
        {Keys::kPageDown, &QMNavigationKeyHandlerFactory::CreatePageDownKeyHandler},
        {Keys::kHome, &QMNavigationKeyHandlerFactory::CreateHomeKeyHandler},
        {Keys::kEnd, &QMNavigationKeyHandlerFactory::CreateEndKeyHandler},
    };
    const QMKey key = event.GetKey();
    for (const auto& entry : kCreators)
        if (key.Matches(QMKey::QMKeyFromCode(entry.code))) return (this->*entry.create)(event, pane);
    // Reached for a key that matches no row; the caller gets a handler here too, not a null
    // pointer.
    return std::make_unique<QMNullNavigator>();
}

Handler QMNavigationKeyHandlerFactory::CreateRightKeyHandler(const QMKeyEvent& event, QMTextPane& pane) {
    return ControlOrText(pane, event, QMCaretTarget::kNextWordStart);
}

Handler QMNavigationKeyHandlerFactory::CreateLeftKeyHandler(const QMKeyEvent& event, QMTextPane& pane) {
    return ControlOrText(pane, event, QMCaretTarget::kPreviousWordStart);
}

Handler QMNavigationKeyHandlerFactory::CreateUpKeyHandler(const QMKeyEvent& event, QMTextPane& pane) {
    return ControlOrText(pane, event, QMCaretTarget::kPreviousParagraph);
}

Handler QMNavigationKeyHandlerFactory::CreateDownKeyHandler(const QMKeyEvent& event, QMTextPane& pane) {
    return ControlOrText(pane, event, QMCaretTarget::kNextParagraph);
}

Handler QMNavigationKeyHandlerFactory::CreateHomeKeyHandler(const QMKeyEvent& event, QMTextPane& pane) {
    // Without Control the key stays within the line, and Shift is dealt with inside Target. The
    // document edges have separate classes for moving and extending, so there Shift has to be
    // tested here.
    if (!event.IsControlDown()) return Target(pane, QMCaretTarget::kLineStart, event);
    if (event.IsShiftDown()) return std::make_unique<QMDocStartSelectionExtender>(pane);
    return std::make_unique<QMDocStartNavigator>(pane);
}

Handler QMNavigationKeyHandlerFactory::CreateEndKeyHandler(const QMKeyEvent& event, QMTextPane& pane) {
    if (!event.IsControlDown()) return Target(pane, QMCaretTarget::kLineEnd, event);
    if (event.IsShiftDown()) return std::make_unique<QMDocEndSelectionExtender>(pane);
    return std::make_unique<QMDocEndNavigator>(pane);
}

Handler QMNavigationKeyHandlerFactory::CreatePageUpKeyHandler(const QMKeyEvent& event, QMTextPane& pane) {
    // Control is not looked at, so Ctrl+Page Up acts as Page Up does.
    return std::make_unique<QMPageUpDownNavigator>(pane, QMPageStep::kUp, MoveOf(event));
}

Handler QMNavigationKeyHandlerFactory::CreatePageDownKeyHandler(const QMKeyEvent& event, QMTextPane& pane) {
    return std::make_unique<QMPageUpDownNavigator>(pane, QMPageStep::kDown, MoveOf(event));
}
