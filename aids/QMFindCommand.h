#pragma once

// Next Revision and Previous Revision: a command that steps a script pane's
// selection to the next or previous stretch of the active revision set
// through a finder it owns. Always enabled; a step with nowhere to go
// beeps.

#include <cstdint>
#include <memory>

#include "QMCommandImp.h"
#include "QMDirection.h"

class QMCommandTable;
class QMFinder;
class QMTextDisplay;
class QMTextPane;

class QMFindCommand : public QMCommandImp {
public:
    // `display` may be null (the command then does nothing).
    QMFindCommand(std::unique_ptr<QMTextDisplay> display, QMDirection direction, std::unique_ptr<QMFinder> finder);
    ~QMFindCommand() override;
    QMFindCommand(const QMFindCommand&) = delete;
    QMFindCommand& operator=(const QMFindCommand&) = delete;

    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    std::unique_ptr<QMTextDisplay> fDisplay;
    QMDirection fDirection;
    std::unique_ptr<QMFinder> fFinder;
};

// The text display of a pane: selects in its text and scrolls a shown
// range a third of the way into the pane.
std::unique_ptr<QMTextDisplay> QMMakePaneTextDisplay(QMTextPane& pane);

// Bookmarks... (Document menu): the bookmarks dialog.
inline constexpr int32_t kEditBookmarks = 32931;

// Adds Next Revision (32884), Previous Revision (32885) and Bookmarks...
// to a script pane's command table.
void QMAddFindCommands(QMCommandTable& table);
