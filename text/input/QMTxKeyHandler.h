#pragma once

// The key handler of a printable key in a plain text pane: types the key's
// character at the selection (replacing a selection) through the text
// object's typed-key path, so the key is one undo step, marks the text
// changed and is refused by a read-only text; then shows the caret.

#include "QMKeyEvent.h"
#include "QMKeyHandler.h"

class QMTextInterface;
class QMTxText;

class QMTxKeyHandler : public QMKeyHandler {
public:
    // The text must be a text object; another kind of text is refused with
    // a QMException.
    QMTxKeyHandler(QMTextInterface& text, const QMKeyEvent& event);

    // True unless a read-only text refused the key.
    bool HandleKey() override;

private:
    QMTxText* fText;  // not owned
    QMKeyEvent fEvent;
};
