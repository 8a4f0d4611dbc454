#pragma once

// The formatting commands every text window offers: alignment, line
// spacing, leading, space before, page break, character styles, font name
// and size, colours, letter case and invisibles. Each action that changes
// the text is one undoable action on the current selection; each update
// enables, checks or marks the command's menu item.
//
// A read-only text refuses every action that would change it (the action
// answers false and leaves the text as it is), and its updates grey those
// commands out. Zoom and invisibles only change the view and stay enabled.

#include <cstdint>
#include <optional>
#include <string>

#include "QMColor.h"
#include "QMFontDesc.h"
#include "QMGenericRange.h"
#include "QMParagraphDesc.h"

class QMCommandUIObject;
class QMRangeSpec;
class QMTxText;

// Command identifiers of the formatting commands.
namespace QMTxCommandID {
inline constexpr int32_t kNotHandled = -99;
}  // namespace QMTxCommandID

// Undo action identifiers of the formatting commands.
namespace QMTxUndoAction {
inline constexpr int32_t kPaste = 4;
inline constexpr int32_t kFont = 5;
inline constexpr int32_t kSize = 6;
inline constexpr int32_t kStyle = 7;
inline constexpr int32_t kAlignment = 8;
inline constexpr int32_t kSpacing = 9;
inline constexpr int32_t kLeading = 10;
inline constexpr int32_t kDelete = 11;
inline constexpr int32_t kColors = 15;
inline constexpr int32_t kIndents = 17;
inline constexpr int32_t kPageBreak = 19;
inline constexpr int32_t kCase = 21;
inline constexpr int32_t kSpaceBefore = 22;
inline constexpr int32_t kNewTab = 23;
inline constexpr int32_t kTabRemoved = 24;
inline constexpr int32_t kTabMoved = 25;
}  // namespace QMTxUndoAction

// Asks the writer for a whole number (the platform's small input prompt).
class QMNumberPrompt {
public:
    virtual ~QMNumberPrompt() = default;
    // Nothing when the writer cancels.
    virtual std::optional<int32_t> AskNumber(const std::string& caption, const std::string& prompt,
                                             int32_t current, int32_t minimum, int32_t maximum) = 0;
};

class QMTxCmdHandler {
public:
    // Neither is owned; without a prompt the asking commands do nothing.
    explicit QMTxCmdHandler(QMTxText* text, QMNumberPrompt* prompt = nullptr) : fText(text), fPrompt(prompt) {}
    virtual ~QMTxCmdHandler() = default;

    QMTxText* GetText() const { return fText; }
    bool IsReadOnly() const;

    // Runs the command of a fixed identifier; false for an identifier that
    // is not one of these commands or an action the text refused.
    bool ExecuteCommand(int32_t commandID);
    // Sets the item of a fixed identifier; false when not one of these.
    bool UpdateCommandUI(int32_t commandID, QMCommandUIObject& item);

    // Paragraph formats.
    bool SetAlignment(int32_t alignment);
    bool SetSpacing(int32_t spacing);
    bool SetLeading(int32_t leading);
    bool SetSpaceBeforeLines(int32_t lines);
    // Asks for 0 to 30 lines; a cancelled prompt changes nothing.
    bool AskSpaceBefore();
    bool TogglePageBreak();

    // Character formats. Bit 0 removes every style.
    bool ToggleStyle(int32_t bit);
    bool SetFontName(const std::string& name);
    // A size text that is not a whole number from 1 to 200 changes
    // nothing: QMException tells the writer.
    bool SetFontSize(const std::string& sizeText);
    bool AskFontSize();
    bool SetTextColor(const QMColor& color);
    bool SetBackgroundColor(const QMColor& color);
    // Letters of the selection to the other case, each keeping its format.
    bool ToggleCase();
    void ToggleInvisibles();
    // Edits the selection's format in the platform font chooser; a
    // cancelled chooser changes nothing.
    bool ShowFontDialog();

    // Clipboard pastes over the selection (QMTxCmdHandlerPaste.cpp); each
    // answers the pasted range, or nothing when the text is read-only or
    // the clipboard holds nothing of the kind. Styled text comes from the
    // program's own format, plain text from the system's; line ends of any
    // platform become paragraph ends.
    std::optional<QMGenericRange<int>> PasteEngineText();
    std::optional<QMGenericRange<int>> PastePlainText();
    // The program's styled text when the clipboard holds it, else plain text.
    std::optional<QMGenericRange<int>> Paste();
    // Deletes the range with the blank beside it that would be left over.
    bool DeleteSmart(const QMRangeSpec& range);

    // The selection's formats; the character format of a long selection
    // is that of its first 10000 characters.
    QMParagraphDesc GetParagraphFormat() const;
    QMFontDesc GetCharFormat() const;

    // Updates.
    void UpdateAlignment(QMCommandUIObject& item, int32_t alignment) const;
    void UpdateSpacing(QMCommandUIObject& item, int32_t spacing) const;
    void UpdateLeading(QMCommandUIObject& item, int32_t leading) const;
    void UpdateSpaceBeforeLines(QMCommandUIObject& item, int32_t lines) const;
    void UpdateSpaceBeforeOther(QMCommandUIObject& item) const;
    void UpdatePageBreak(QMCommandUIObject& item) const;
    void UpdateStyle(QMCommandUIObject& item, int32_t bit) const;
    void UpdateFontName(QMCommandUIObject& item, const std::string& name) const;
    void UpdateFontSize(QMCommandUIObject& item, int32_t size) const;
    void UpdateTextColor(QMCommandUIObject& item, const QMColor& color) const;
    void UpdateBackgroundColor(QMCommandUIObject& item, const QMColor& color) const;
    void UpdateToggleCase(QMCommandUIObject& item) const;
    void UpdateInvisibles(QMCommandUIObject& item) const;
    void UpdateEditable(QMCommandUIObject& item) const;
    void UpdateHasSelection(QMCommandUIObject& item) const;
    static void UpdateAlwaysEnabled(QMCommandUIObject& item);

private:
    bool HasSelection() const;
    bool ApplyParagraph(int32_t undoAction, const QMParagraphDesc& desc);
    bool ApplyFont(int32_t undoAction, const QMFontDesc& desc);
    int32_t CurrentSpaceBeforeLines() const;

    QMTxText* fText;
    QMNumberPrompt* fPrompt;
};

// The character style bit of a style command; 0 for another identifier.
int32_t QMStyleBitOfCommand(int32_t commandID);
