#pragma once

// How a text pane turns one key into one key handler. The pane asks its
// factory for a handler made for the event, runs it once and drops it.
// Caret-moving keys (the arrows, Home, End, Page Up, Page Down) go to the
// navigation factory the factory owns; every other key (characters,
// Return, Tab, Backspace, Delete, Escape, function keys) goes to the
// pane's own key entry.

#include <memory>

#include "QMKeyEvent.h"
#include "QMKeyHandler.h"

class QMNavigationKeyHandlerFactory;
class QMTextPane;

class QMKeyHandlerFactory {
public:
    // Owns the navigation factory; without one caret keys get a handler
    // that takes nothing.
    explicit QMKeyHandlerFactory(std::unique_ptr<QMNavigationKeyHandlerFactory> navigation);
    virtual ~QMKeyHandlerFactory();
    QMKeyHandlerFactory(const QMKeyHandlerFactory&) = delete;
    QMKeyHandlerFactory& operator=(const QMKeyHandlerFactory&) = delete;

    virtual std::unique_ptr<QMKeyHandler> CreateKeyHandler(QMTextPane& pane, const QMKeyEvent& event);

    // What every pane does with a key: makes the handler, runs it, posts
    // "Check to see if max scroll changed" for the pane's text and answers
    // whether the key was taken.
    bool HandleKey(QMTextPane& pane, const QMKeyEvent& event);

private:
    std::unique_ptr<QMNavigationKeyHandlerFactory> fNavigation;
};

// A key for the pane's own key entry (the text's key listener).
class QMTextCharacterKeyHandler : public QMKeyHandler {
public:
    QMTextCharacterKeyHandler(QMTextPane& pane, const QMKeyEvent& event) : fPane(&pane), fEvent(event) {}
    // Whether the text marked the key handled.
    bool HandleKey() override;

private:
    QMTextPane* fPane;  // not owned
    QMKeyEvent fEvent;
};

// Takes no key.
class QMNullKeyHandler : public QMKeyHandler {
public:
    bool HandleKey() override { return false; }
};
