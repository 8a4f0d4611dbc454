#pragma once

// The Bookmarks button of the tool bars: the button opens the Bookmarks
// dialog (command 32931); its arrow drops down the active script's
// bookmarks in text order, and choosing one goes there (commands 33808 for
// the first, 33809 for the next ..., at most 100). A script without
// bookmarks shows one greyed entry; without an active script the arrow
// opens nothing.

#include <QToolButton>

#include <cstdint>
#include <functional>

class QMenu;

class QPBookmarksButton : public QToolButton {
public:
    static constexpr int32_t kMostBookmarks = 100;
    static constexpr const char* kNoBookmarks = "(No bookmarks)";

    // `run` runs a command on the program's command route.
    QPBookmarksButton(std::function<void(int32_t)> run, QWidget* parent = nullptr);

    // The drop-down's menu, filled anew each time it opens.
    QMenu* Menu() const { return fMenu; }

private:
    void FillMenu();

    std::function<void(int32_t)> fRun;
    QMenu* fMenu = nullptr;
};
