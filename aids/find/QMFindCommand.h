#pragma once

// Next Revision and Previous Revision: a command that steps a script pane's
// selection to the next or previous stretch of the active revision set
// through a finder it owns; Next and Previous ScriptNote step the same way
// to the next or previous paragraph that holds script notes. Always
// enabled; a step with nowhere to go beeps.
//
// Find and Go To (QMFindReplaceCommand): the find window on its Find &
// Replace or Go To tab.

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

class QMFindReplaceCommand : public QMCommandImp {
public:
    // Edit > Find (32820) or Edit > Go To (50050).
    explicit QMFindReplaceCommand(int32_t commandID) : fCommandID(commandID) {}
    // Shows the program's find window on the command's tab; false for
    // another identifier or without a find window.
    bool Execute() override;
    // Always enabled.
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    int32_t fCommandID;
};

// Adds Next Revision (32884), Previous Revision (32885), Next and Previous
// ScriptNote and Bookmarks... to a script pane's command table.
void QMAddFindCommands(QMCommandTable& table);
// Adds Find and Go To to a pane factory's table.
void QMAddFindWindowCommands(QMCommandTable& table);
