#pragma once

// The main window's status bar: the message pane, then the panes of the
// current scene (61548), page (61549) and element (61550), then the Caps
// Lock and Num Lock panes. The three document panes start with their
// prompts ("Current Scene:", "The Current Page", "Current Element:"),
// which also set their widths; the document windows fill them, and
// without one they are empty. "CAP" and "NUM" show while Caps Lock and
// Num Lock are on.

#include <QStatusBar>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QMCommandUIObject;

class QPStatusBar : public QStatusBar {
public:
    using Updater = std::function<void(int32_t paneID, QMCommandUIObject& item)>;

    // `update` asks the command route for a pane's state.
    QPStatusBar(QWidget* parent, Updater update);

    // Asks the route for the three document panes now, rather than at the
    // next idle moment, and the keyboard for its locks.
    void UpdatePanes();
    // The pane's label; null for an identifier that is not a pane.
    QLabel* GetPane(int32_t paneID) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateLockPanes();

    struct Pane {
        int32_t id;
        QLabel* label;
    };
    std::vector<Pane> fPanes;
    Updater fUpdate;
    // When the locks were last asked of the keyboard; unset until asked
    // and after a lock key or the program's activation.
    std::optional<std::chrono::steady_clock::time_point> fLocksAsked;
};
