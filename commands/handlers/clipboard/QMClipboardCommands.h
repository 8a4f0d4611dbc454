#pragma once

// The Edit menu's commands of every text pane: Cut, Copy, Paste, Erase and
// Select All, and the script pane's Paste that also takes whole scenes.
// Each works on the pane's text and the program's clipboard; each change
// of the text is one undo step (Cut 13, Paste 4, Erase 12, scenes 1005).
// Execute always answers true: the command was the pane's to handle.

#include <cstdint>

#include "QMTxCommands.h"

class QMRangeSpec;
class QMTxText;

// Puts a copy of the range on the clipboard, which is emptied first: the
// styled text (the program's own format) and the same characters as plain
// text, paragraph ends made line ends. Nothing happens when no copy is made.
void QMCopyRangeToClipboard(QMTxText& text, const QMRangeSpec& range);

class QMTextCommand : public QMTxCommand {
public:
    explicit QMTextCommand(QMTextInterface* text) : QMTxCommand(text) {}

protected:
    bool HasSelection() const;
};

class QMCutCommand : public QMTextCommand {
public:
    using QMTextCommand::QMTextCommand;
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    static void RemoveCutNotes(QMTxText& text);
};

class QMCopyCommand : public QMTextCommand {
public:
    using QMTextCommand::QMTextCommand;
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;
};

class QMPasteCommand : public QMTextCommand {
public:
    using QMTextCommand::QMTextCommand;
    // The styled text when the clipboard holds it, else the plain text.
    bool Execute() override;
    // Enabled while the clipboard holds styled or plain text.
    bool UpdateCommandUI(QMCommandUIObject& item) override;
};

class QMClearCommand : public QMTextCommand {
public:
    using QMTextCommand::QMTextCommand;
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;
};

class QMSelectAllCommand : public QMTextCommand {
public:
    using QMTextCommand::QMTextCommand;
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;
};

// With scenes on the clipboard, a paste into a script inserts them whole
// before the scene that holds the selection's start; otherwise a paste.
class QMScriptPasteCommand : public QMPasteCommand {
public:
    using QMPasteCommand::QMPasteCommand;
    bool Execute() override;
};

// Undo action identifiers of the clipboard commands.
namespace QMClipboardUndoAction {
inline constexpr int32_t kPaste = 4;
inline constexpr int32_t kClear = 12;
inline constexpr int32_t kCut = 13;
inline constexpr int32_t kDeleteScenes = 1000;
inline constexpr int32_t kCutScenes = 1004;
inline constexpr int32_t kPasteScenes = 1005;
}  // namespace QMClipboardUndoAction
