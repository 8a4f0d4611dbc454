#pragma once

// The road a command takes from a menu item or key to the code that does
// it, asking in this order until one takes it:
//
//   0. a floating palette's control that asked for commands, while it
//      holds the keyboard focus (QPFloatingPaletteImp);
//   1. the active document window (a QPCommandTarget);
//   2. the active document (QMDocument);
//   3. the main frame's own handlers;
//   4. the application's command factory (QMQuillmateCommandFactory).
//
// An item's state comes the same way: the first that sets it decides. An
// item that nobody sets is enabled when the frame or the application
// handles its command, and greyed otherwise, so that a menu never offers a
// command that would do nothing. A command runs only while its item would
// show enabled, whether it came from a menu or a key.
//
// An error thrown by a handler is caught here and shown in the "Error!"
// box (QPUnhandledErrorBox).

#include <cstdint>
#include <functional>

class QMCommandUIObject;
class QPCommandTarget;

class QPCommandRoute {
public:
    // The frame's own station: a handler and an update for an identifier.
    class FrameStation {
    public:
        virtual ~FrameStation() = default;
        virtual bool HandlesCommand(int32_t commandID) const = 0;
        virtual void RunFrameCommand(int32_t commandID) = 0;
        // True when it set the item.
        virtual bool UpdateFrameCommand(int32_t commandID, QMCommandUIObject& item) = 0;
    };

    // `activeWindow` answers the active document window's target, or null.
    QPCommandRoute(FrameStation& frame, std::function<QPCommandTarget*()> activeWindow)
        : fFrame(frame), fActiveWindow(std::move(activeWindow)) {}

    // Runs the command if its item is enabled; true when someone took it.
    bool Execute(int32_t commandID);
    void Update(int32_t commandID, QMCommandUIObject& item);
    bool IsEnabled(int32_t commandID);

private:
    bool Route(int32_t commandID);
    void RouteUpdate(int32_t commandID, QMCommandUIObject& item);

    FrameStation& fFrame;
    std::function<QPCommandTarget*()> fActiveWindow;
};
