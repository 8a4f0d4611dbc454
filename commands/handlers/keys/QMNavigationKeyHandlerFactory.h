#pragma once

// The caret keys of a text pane, key and modifiers to handler:
//
//   key        Ctrl+Shift          Ctrl only           Shift only          neither
//   Right      next word, extend   next word           text                text
//   Left       prev word, extend   previous word       text                text
//   Up         prev para, extend   previous paragraph  text                text
//   Down       next para, extend   next paragraph      text                text
//   Home       doc start, extend   document start      line start, extend  line start
//   End        doc end, extend     document end        line end, extend    line end
//   Page Up    page up, extend     page up             page up, extend     page up
//   Page Down  page down, extend   page down           page down, extend   page down
//
// "text" is the text object's own key handler (the engine moves the caret
// a character or a line itself). Alt is not asked; for the page keys only
// Shift counts. Any other key gets a navigator that takes nothing.

#include <memory>

#include "QMKeyEvent.h"
#include "QMKeyHandler.h"

class QMTextPane;

class QMNavigationKeyHandlerFactory {
public:
    virtual ~QMNavigationKeyHandlerFactory() = default;

    // Compares the key with Right, Left, Up, Down, Page Up, Page Down,
    // Home and End in this order and asks the matching creator.
    virtual std::unique_ptr<QMKeyHandler> CreateNavigator(QMTextPane& pane, const QMKeyEvent& event);

    virtual std::unique_ptr<QMKeyHandler> CreateRightKeyHandler(const QMKeyEvent& event, QMTextPane& pane);
    virtual std::unique_ptr<QMKeyHandler> CreateLeftKeyHandler(const QMKeyEvent& event, QMTextPane& pane);
    virtual std::unique_ptr<QMKeyHandler> CreateUpKeyHandler(const QMKeyEvent& event, QMTextPane& pane);
    virtual std::unique_ptr<QMKeyHandler> CreateDownKeyHandler(const QMKeyEvent& event, QMTextPane& pane);
    virtual std::unique_ptr<QMKeyHandler> CreateHomeKeyHandler(const QMKeyEvent& event, QMTextPane& pane);
    virtual std::unique_ptr<QMKeyHandler> CreateEndKeyHandler(const QMKeyEvent& event, QMTextPane& pane);
    virtual std::unique_ptr<QMKeyHandler> CreatePageUpKeyHandler(const QMKeyEvent& event, QMTextPane& pane);
    virtual std::unique_ptr<QMKeyHandler> CreatePageDownKeyHandler(const QMKeyEvent& event, QMTextPane& pane);
};
