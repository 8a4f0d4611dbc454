#pragma once

// Keeps a window's controls in place as the window changes size: each
// registered control remembers its rectangle and anchor flags when it was
// registered, and every resize places it by how far the window's size has
// moved from the reference size, the size when the first control was
// registered (a Qt window is sized after it is made, so its size when the
// layout is made means nothing yet). Controls are named by an identifier,
// the "QPControlID" property of a child widget (QPSetControlID).

#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

inline constexpr int32_t kQPAnchorStretchRight = 0x1;   // the right edge follows the width
inline constexpr int32_t kQPAnchorStretchDown = 0x2;    // the bottom edge follows the height
inline constexpr int32_t kQPAnchorMoveRight = 0x100;    // the control follows the width
inline constexpr int32_t kQPAnchorMoveDown = 0x200;     // the control follows the height

void QPSetControlID(QWidget& control, int32_t identifier);
// The host's child with the identifier, or null.
QWidget* QPFindControl(const QWidget& host, int32_t identifier);

class QPControlAutosizeMgr {
public:
    struct Entry {
        QRect rect;  // in the host's coordinates, when registered
        int32_t flags;
    };

    // The host is not owned.
    explicit QPControlAutosizeMgr(QWidget& host) : fHost(host) {}

    // Registers (again) the host's child; none when the host has no such child.
    std::optional<Entry> AddControl(int32_t identifier, int32_t flags);
    void RemoveControl(int32_t identifier);
    // Places every registered control that still exists for the host's size.
    void ResizeControls();

private:
    QWidget& fHost;
    QSize fReference;
    std::map<int32_t, Entry> fControls;
};

// A child window whose registered controls follow its size.
class QPCWndWithAutosize : public QWidget {
public:
    explicit QPCWndWithAutosize(QWidget* parent = nullptr);

    void AddAutosizeControl(int32_t identifier, int32_t flags);
    // Moves and sizes the window and starts a new layout at that size:
    // controls must be registered again.
    void MoveAndResetLayout(int x, int y, int width, int height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QPControlAutosizeMgr> fLayout;
};
