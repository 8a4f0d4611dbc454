#pragma once

// The keys of a script pane: Return and Tab are refused in the middle of a
// cue, a parenthetical, a transition or a heading, where a break would
// split it; Tab at the end of a paragraph (or in an empty one) moves to the
// element that follows, as one undo step; Space in an empty paragraph and
// the caret keys go to Typefill while it offers a list. The word,
// paragraph, line, document and page keys move the caret as in every text
// pane (the navigators of QMNavigationKeyHandlerFactory); every other key
// goes to the script text's own key entry, where Typefill sees it first.

#include <memory>
#include <utility>

#include "QMKeyEvent.h"
#include "QMKeyHandler.h"
#include "QMKeyHandlerFactory.h"

class QMSPText;
class QMTextKeyEvent;
class QMTextPane;

// What each key handler of a script pane holds: the script text, a copy
// of the key event and, for a handler that passes the key on, the handler
// it goes to (owned; none for the others).
class QMScriptPaneKeyHandler : public QMKeyHandler {
protected:
    QMScriptPaneKeyHandler(QMSPText& text, const QMKeyEvent& event, std::unique_ptr<QMKeyHandler> inner = nullptr)
        : fText(text), fEvent(event), fInner(std::move(inner)) {}

    QMSPText& fText;
    QMKeyEvent fEvent;
    std::unique_ptr<QMKeyHandler> fInner;
};

class QMScriptPaneKeyHandlerFactory {
public:
    explicit QMScriptPaneKeyHandlerFactory(QMSPText& text);
    ~QMScriptPaneKeyHandlerFactory();

    // The handler of a key typed into `pane`, a pane over the script text.
    // Never null: a refused key gets a handler that does nothing.
    std::unique_ptr<QMKeyHandler> CreateKeyHandler(QMTextPane& pane, const QMKeyEvent& event);

    // Whether an element's or a macro's shortcut of the script is the key
    // (Control or Alt with a character): the script takes it, not a menu.
    bool IsScriptShortcut(const QMKeyEvent& event) const;

    // Whether Return or Tab would split the paragraph at the caret.
    static bool RefusesKey(const QMTextKeyEvent& event);

private:
    QMSPText& fText;
    // What a text pane does with a caret key.
    QMKeyHandlerFactory fPaneKeys;
};
