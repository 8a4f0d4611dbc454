#pragma once

// A small text window on the program's own text engine: the in-place
// editor of a scene pane's heading, title and summary, and the multi-line
// field of the navigator's lower panes. The engine text edit holds the
// text, the selection and the drawing; this window hands it keys, clicks
// and the edit commands (Cut, Copy, Paste, Erase, Select All), keeps Bold,
// Italic and Underline greyed, and tells of its focus:
//
//   focus in    "Edit Get Focus" (the window as sender), then "Control
//               Gained Focus"
//   focus out   the edit's "Edit Lose Focus" message, the window hidden
//               (when made to hide), "Edit Lose Focus" (the window as
//               sender), then "Control Lost Focus"
//   Tab         first to the navigator's Tab-key hook; a Tab no observer
//               takes goes to the edit's owner as the Tab key message
//   Escape      the edit's "Edit Escape Key Pressed" message
//   right click Cut, Copy, Paste (a click with no selection first moves
//               the caret there); the menu does not end the edit
//   wheel       scrolls the text a line

#include <cstdint>
#include <memory>

#include "QMSubject.h"
#include "QPNavigatorEvents.h"
#include "QPTxTextEdit.h"

class QMTextPaneCommandFactory;

class QPSceneSummaryEdit : public QPTxTextEdit, public QMSubject, public QPNavigatorSubject {
public:
    // kYes: losing the focus hides the window (the scene pane's editor);
    // kNo: it stays (a navigator pane's field).
    explicit QPSceneSummaryEdit(QWidget* parent, QMHideWindow hideWindow);
    ~QPSceneSummaryEdit() override;

    // Pixels between the window's top and bottom edges and the text.
    void SetMargins(int32_t top, int32_t bottom);
    QMRect GetTextRect(const QMRect& frame) override;

    // Only the edit commands are the window's; Bold, Italic and Underline
    // are greyed. False for any other id.
    bool DoEditCommand(int32_t commandID);
    bool UpdateEditCommand(int32_t commandID, QMCommandUIObject& item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::unique_ptr<QMTextPaneCommandFactory> fCommands;
    int32_t fTopMargin = 3;
    int32_t fBottomMargin = 3;
};
