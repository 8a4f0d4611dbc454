/*
 * Passes one key to the text object and, unless the text refused it, brings the selection's moving
 * end into view and shows the caret. The text is held by pointer and must outlive the handler.
 */
#include "QMTxKeyHandler.h"

#include "QMException.h"
#include "QMTxText.h"
#include "TxHighlight.h"

namespace {

// The engine's verb that shows the caret.
constexpr int32_t kShowCaret = 3;

QMTxText& TextObject(QMTextInterface& text) {
    auto* object = dynamic_cast<QMTxText*>(&text);
    if (!object) throw QMException("A key handler for text objects was given another kind of text", 0);
    return *object;
}

}  // namespace

QMTxKeyHandler::QMTxKeyHandler(QMTextInterface& text, const QMKeyEvent& event)
    : fText(&TextObject(text)), fEvent(event) {}

bool QMTxKeyHandler::HandleKey() {
    QMTxText& text = *fText;
    // Arrow keys change no text, so a read-only text does not refuse them.
    const bool refused = text.IsReadOnly() && !fEvent.GetKey().IsArrowKey();
    text.CharTyped(fEvent);
    if (refused) return false;
    text.ScrollActiveEndIntoView();
    const QMGenericRange<int> selection = text.GetSelectionRange();
    // Only an empty selection has a caret to show.
    if (selection.GetStart() >= selection.GetEnd()) TxDrawSelection(text.GetEngineDocument(), kShowCaret);
    return true;
}
