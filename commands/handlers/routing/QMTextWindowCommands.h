#pragma once

// How a text window resolves a command identifier routed to it, asking in
// a fixed order until one answers:
//
//   1. its command handler (the formatting commands of its text);
//   2. the pane's command factory: the command it makes is executed;
//   3. the program-wide text-engine factory (zoom, space before).
//
// An identifier nobody takes answers false, and the window's default
// handling (or the next window up) gets it. Menu updates ask in the same
// order, each answering whether it set the item.

#include <cstdint>

class QMCommandUIObject;
class QMTextPane;
class QMTextPaneCommandFactory;
class QMTxCmdHandler;

class QMTextWindowCommands {
public:
    // None is owned; the handler may be null. `window` is the window that
    // posts the pane's appearance changes.
    QMTextWindowCommands(QMTextPane& pane, QMTextPaneCommandFactory& factory, QMTxCmdHandler* handler,
                         const void* window)
        : fPane(pane), fFactory(factory), fHandler(handler), fWindow(window) {}

    bool DoCommand(int32_t commandID);
    bool UpdateCommand(int32_t commandID, QMCommandUIObject& item);

private:
    QMTextPane& fPane;
    QMTextPaneCommandFactory& fFactory;
    QMTxCmdHandler* fHandler;
    const void* fWindow;
};
