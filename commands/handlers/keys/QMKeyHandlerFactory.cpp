/*
 * Runs one key through a handler made for it. Caret keys are handed to the navigation factory and
 * the rest to the pane's own key entry, and the scroll check is posted afterwards whether or not
 * the key was taken.
 */
#include "QMKeyHandlerFactory.h"

#include "QMNavigationKeyHandlerFactory.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMTextInterface.h"
#include "QMTextPane.h"

namespace {

bool MovesTheCaret(const QMKey& key) { return key.IsArrowKey() || key.IsPagingKey(); }

}  // namespace

QMKeyHandlerFactory::QMKeyHandlerFactory(std::unique_ptr<QMNavigationKeyHandlerFactory> navigation)
    : fNavigation(std::move(navigation)) {}

// Defined here, where QMNavigationKeyHandlerFactory is a complete type, as the unique_ptr needs to
// delete it.
QMKeyHandlerFactory::~QMKeyHandlerFactory() = default;

std::unique_ptr<QMKeyHandler> QMKeyHandlerFactory::CreateKeyHandler(QMTextPane& pane, const QMKeyEvent& event) {
    if (!MovesTheCaret(event.GetKey())) return std::make_unique<QMTextCharacterKeyHandler>(pane, event);
    if (!fNavigation) return std::make_unique<QMNullKeyHandler>();
    return fNavigation->CreateNavigator(pane, event);
}

bool QMKeyHandlerFactory::HandleKey(QMTextPane& pane, const QMKeyEvent& event) {
    const std::unique_ptr<QMKeyHandler> handler = CreateKeyHandler(pane, event);
    const bool handled = handler && handler->HandleKey();
    // A key can grow or shrink the text, and with it the scroll range.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        if (QMTextInterface* text = pane.GetTextInterface())
            center->PostNamedMessage(QMNotificationNames::kCheckMaxScroll, text->AsSender());
    return handled;
}

bool QMTextCharacterKeyHandler::HandleKey() {
    fPane->KeyDown(fEvent);
    // The answer comes from the handler's own event, the one just passed to the pane, so it must
    // be read after KeyDown.
    return fEvent.IsHandled();
}
