#pragma once

// The mouse listener of a text object: a press, the drags that follow it
// and the release become the engine's selection gestures (click, double
// click for a word, triple click for a paragraph, Shift to extend, Control
// on release to take the sentence around a caret). A press can be handed
// to a one-shot click action (set by the text's hooks during the press)
// and drags to a drag action; after a press an action took, drags are
// ignored until the release.

#include <memory>

#include "QMGenericRange.h"
#include "QMMouseAction.h"
#include "QMMouseListener.h"

class QMTxText;

class QMTxMouseListener : public QMMouseListener {
public:
    // Registers itself as the text's mouse listener.
    explicit QMTxMouseListener(QMTxText& text);
    ~QMTxMouseListener() override;
    QMTxMouseListener(const QMTxMouseListener&) = delete;
    QMTxMouseListener& operator=(const QMTxMouseListener&) = delete;

    // Answers this listener: it tracks the rest of the gesture.
    QMMouseListener* MouseDown(QMMouseEvent& event) override;
    void MouseUp(QMMouseEvent& event) override;
    // Moves while the button is held are drags.
    void MouseMoved(QMMouseEvent& event) override { MouseDragged(event); }
    void MouseDragged(QMMouseEvent& event);

    // Run with the next press in place of the engine's click.
    void SetClickAction(std::unique_ptr<QMMouseAction> action) { fClickAction = std::move(action); }
    // Receives the drags of the gesture in place of the engine; dropped on
    // release.
    void SetDragAction(std::unique_ptr<QMMouseAction> action) { fDragAction = std::move(action); }

private:
    enum class ActionState { kNone, kRan };

    // Prepares the text's display unless it draws nothing now.
    void PrepareDisplay();

    QMTxText* fText;  // not owned
    std::unique_ptr<QMMouseAction> fClickAction;
    std::unique_ptr<QMMouseAction> fDragAction;
    ActionState fActionState = ActionState::kNone;
    // The selection before the press: a gesture that moves it is announced.
    QMGenericRange<int> fPressSelection;
};
