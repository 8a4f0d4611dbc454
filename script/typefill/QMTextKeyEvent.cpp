/*
 * Takes the element type once, at construction, so later element changes do not show; the text
 * must outlive the event.
 */
#include "QMTextKeyEvent.h"

#include "QMSPText.h"

QMTextKeyEvent::QMTextKeyEvent(const QMKeyEvent& event, QMSPText& text) : fEvent(event), fText(&text) {
    fElementType = text.GetTypeCodeAt(text.GetSelectionRange().GetStart());
}

bool QMTextKeyEvent::IsReturn() const {
    const QMKey key = fEvent.GetKey();
    return key.GetCode() == QMKeyCodes::kEnter || (key.IsCharacterKey() && key.GetCharacter() == '\r');
}
