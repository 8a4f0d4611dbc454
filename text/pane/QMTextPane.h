#pragma once

// The core of every text pane: the periodic action that lets its text
// blink the caret (ten times a second, from a timer), the scrolling and
// selecting every pane forwards to its text, and a mouse face whose drags
// go to an installable listener. The window operations are the platform's.

#include <cstdint>
#include <memory>

#include "QMMouseListener.h"
#include "QMPeriodicAction.h"
#include "QMPoint.h"
#include "QMRect.h"
#include "QMTextOptions.h"

class QMKeyEvent;
class QMPeriodicActionInvoker;
class QMRangeSpec;
class QMScrollable;
class QMTextInterface;

class QMTextPane : public QMPeriodicAction, public QMMouseListener {
public:
    // The caret action runs ten times a second.
    static constexpr double kCaretRate = 10.0;

    // Asks the program's periodic-action factory for the pane's timer and
    // its idle action; without a factory (a core program) the pane has
    // neither.
    QMTextPane();
    ~QMTextPane() override;
    QMTextPane(const QMTextPane&) = delete;
    QMTextPane& operator=(const QMTextPane&) = delete;

    // Lets the text blink its caret; the text does so only while active.
    void Perform() override;
    bool IsCaretAction() const override { return true; }
    bool IsReady() override { return true; }

    // Null when the pane has no text.
    virtual QMTextInterface* GetTextInterface() = 0;
    // The window's client rectangle (x, y, width, height).
    virtual QMRect GetFrameRect() = 0;
    // The rectangle inside the frame in which the text is laid out.
    virtual QMRect GetTextRect(const QMRect& frame) = 0;
    virtual QMScrollable* GetScrollable() = 0;
    virtual void ScrollToSelection() = 0;

    // The pane's key entry: hands the key to its text's key listener,
    // which marks the event handled when it took the key.
    virtual void KeyDown(QMKeyEvent& event);
    virtual void SelectRange(const QMRangeSpec& range, QMRedraw redraw);
    virtual void ScrollTo(const QMPoint& position);
    virtual void ScrollByParts(int32_t horizontalPart, int32_t verticalPart);

    // Drags (moves with the button held) go to the installed listener.
    void MouseMoved(QMMouseEvent& event) override { MouseDragged(event); }
    void MouseDragged(QMMouseEvent& event);

    // Shares ownership of the listener; the previous one is released.
    void SetMouseListener(std::shared_ptr<QMMouseListener> listener);
    // The installed listener, or one that does nothing.
    QMMouseListener& GetMouseListener();

private:
    // Lays out, a slice per idle call, the page shift a key left for later.
    class PendingLayout : public QMPeriodicAction {
    public:
        explicit PendingLayout(QMTextPane& pane) : fPane(pane) {}
        void Perform() override;
        bool IsReady() override;

    private:
        QMTextPane& fPane;
        // The last slice just ran: one more idle step refreshes what reads
        // the pages (the status bar's page count).
        bool fRefreshNext = false;
    };

    PendingLayout fPendingLayout{*this};
    std::unique_ptr<QMPeriodicActionInvoker> fLayoutInvoker;
    std::unique_ptr<QMPeriodicActionInvoker> fInvoker;
    std::shared_ptr<QMMouseListener> fMouseListener;
};
