// The enable, check and radio states of the formatting commands, and the
// table that binds the fixed command identifiers to their actions.

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMFontStyle.h"
#include "QMTxCmdHandler.h"
#include "QMTxText.h"

namespace {

// The kind picks which setter and which update function receive the value, so the value is read
// differently for each kind.
struct ParagraphCommand {
    int32_t id;
    int32_t value;
    enum class Kind { kAlignment, kSpacing, kLeading } kind;
};

// Spacing values are fixed point with 16 fraction bits: 0x18000 is 1.5 and 0x20000 is 2, while
// single spacing is 0 rather than 0x10000. UpdateSpacing compares them exactly with the format, so
// the encoding must match on both sides.
constexpr ParagraphCommand kParagraphCommands[] = {
    {QMCommandIDs::kAlignLeft, 0, ParagraphCommand::Kind::kAlignment},
    {QMCommandIDs::kCenter, 1, ParagraphCommand::Kind::kAlignment},
    {QMCommandIDs::kAlignRight, 2, ParagraphCommand::Kind::kAlignment},
    {QMCommandIDs::kJustified, 3, ParagraphCommand::Kind::kAlignment},
    {QMCommandIDs::kSingleSpace, 0, ParagraphCommand::Kind::kSpacing},
    {QMCommandIDs::kOneAndHalfSpace, 0x18000, ParagraphCommand::Kind::kSpacing},
    {QMCommandIDs::kDoubleSpace, 0x20000, ParagraphCommand::Kind::kSpacing},
    {QMCommandIDs::kVeryTight, -2, ParagraphCommand::Kind::kLeading},
    {QMCommandIDs::kTight, -1, ParagraphCommand::Kind::kLeading},
    {QMCommandIDs::kRegular, 0, ParagraphCommand::Kind::kLeading},
    {QMCommandIDs::kLoose, 1, ParagraphCommand::Kind::kLeading},
};

// Answers a pointer into the static table, or null for an identifier that is no paragraph command;
// the dispatchers then go on to their other lookups.
const ParagraphCommand* FindParagraphCommand(int32_t id) {
    for (const ParagraphCommand& entry : kParagraphCommands)
        if (entry.id == id) return &entry;
    return nullptr;
}

// Needs the four identifiers to be consecutive, because the dispatchers subtract kSpaceBefore0 to
// get the number of lines: kSpaceBefore2 gives 2.
bool IsSpaceBeforeCommand(int32_t id) { return id >= QMCommandIDs::kSpaceBefore0 && id <= QMCommandIDs::kSpaceBefore3; }

}  // namespace

void QMTxCmdHandler::UpdateAlwaysEnabled(QMCommandUIObject& item) { item.Enable(true); }

void QMTxCmdHandler::UpdateEditable(QMCommandUIObject& item) const { item.Enable(!IsReadOnly()); }

void QMTxCmdHandler::UpdateHasSelection(QMCommandUIObject& item) const { item.Enable(HasSelection()); }

void QMTxCmdHandler::UpdateAlignment(QMCommandUIObject& item, int32_t alignment) const {
    UpdateEditable(item);
    const QMParagraphDesc format = GetParagraphFormat();
    // The valid flag is tested first: a format without a valid alignment checks no alignment item.
    // The spacing, leading, font and colour updates follow the same pattern.
    item.SetCheck(format.IsAlignmentValid() && format.GetAlignment() == alignment);
}

void QMTxCmdHandler::UpdateSpacing(QMCommandUIObject& item, int32_t spacing) const {
    UpdateEditable(item);
    const QMParagraphDesc format = GetParagraphFormat();
    item.SetCheck(format.IsSpacingValid() && format.GetSpacing() == spacing);
}

void QMTxCmdHandler::UpdateLeading(QMCommandUIObject& item, int32_t leading) const {
    UpdateEditable(item);
    const QMParagraphDesc format = GetParagraphFormat();
    item.SetCheck(format.IsLeadingValid() && format.GetLeading() == leading);
}

void QMTxCmdHandler::UpdateSpaceBeforeLines(QMCommandUIObject& item, int32_t lines) const {
    UpdateEditable(item);
    // Without a text the radio state stays as it was; only the enabling above has been done.
    if (fText == nullptr) return;
    item.SetRadio(GetParagraphFormat().IsSpaceBeforeValid() && CurrentSpaceBeforeLines() == lines);
}

// Complements UpdateSpaceBeforeLines for 0 to 3 lines: 5 lines checks this item and 2 lines leaves
// it unchecked. A format whose space before is not valid checks it whatever the line count.
void QMTxCmdHandler::UpdateSpaceBeforeOther(QMCommandUIObject& item) const {
    UpdateEditable(item);
    if (fText == nullptr) return;
    const int32_t lines = CurrentSpaceBeforeLines();
    item.SetCheck(!GetParagraphFormat().IsSpaceBeforeValid() || lines < 0 || lines > 3);
}

void QMTxCmdHandler::UpdatePageBreak(QMCommandUIObject& item) const {
    UpdateEditable(item);
    item.SetCheck(GetParagraphFormat().GetNewPage());
}

void QMTxCmdHandler::UpdateStyle(QMCommandUIObject& item, int32_t bit) const {
    // A read-only text leaves the check mark untouched, unlike UpdateAlignment, which sets it on a
    // disabled item too.
    if (IsReadOnly()) {
        item.Enable(false);
        return;
    }
    item.Enable(true);
    const QMFontDesc format = GetCharFormat();
    // Bit 0 stands for plain text, which needs every style bit to be valid and none to be set.
    if (bit == 0) {
        item.SetCheck(format.GetStyle() == 0 && format.GetValidStyles() == QMFontStyle::kAllStyles);
        return;
    }
    // With valid styles 5 and style 4, bit 4 is checked, bit 1 is not because it is off, and bit 2
    // is not because its state is not valid.
    item.SetCheck((format.GetValidStyles() & bit) != 0 && (format.GetStyle() & bit) != 0);
}

void QMTxCmdHandler::UpdateFontName(QMCommandUIObject& item, const std::string& name) const {
    UpdateEditable(item);
    const QMFontDesc format = GetCharFormat();
    item.SetCheck(format.IsFontValid() && format.GetName() == name);
}

void QMTxCmdHandler::UpdateFontSize(QMCommandUIObject& item, int32_t size) const {
    UpdateEditable(item);
    const QMFontDesc format = GetCharFormat();
    item.SetCheck(format.IsSizeValid() && format.GetSize() == size);
}

void QMTxCmdHandler::UpdateTextColor(QMCommandUIObject& item, const QMColor& color) const {
    UpdateEditable(item);
    const QMFontDesc format = GetCharFormat();
    item.SetCheck(format.IsTextColorValid() && format.GetTextColor().Equals(color));
}

void QMTxCmdHandler::UpdateBackgroundColor(QMCommandUIObject& item, const QMColor& color) const {
    UpdateEditable(item);
    const QMFontDesc format = GetCharFormat();
    item.SetCheck(format.IsBackgroundColorValid() && format.GetBackgroundColor().Equals(color));
}

void QMTxCmdHandler::UpdateToggleCase(QMCommandUIObject& item) const { item.Enable(!IsReadOnly() && HasSelection()); }

void QMTxCmdHandler::UpdateInvisibles(QMCommandUIObject& item) const {
    item.Enable(fText != nullptr);
    item.SetCheck(fText != nullptr && fText->AreInvisiblesShown());
}

// Lookups run from the paragraph table over the space-before range and the style bits to the
// single cases. The answer is that of the action, so false can mean an unknown identifier as well
// as an action that answered false.
bool QMTxCmdHandler::ExecuteCommand(int32_t commandID) {
    if (const ParagraphCommand* entry = FindParagraphCommand(commandID)) {
        switch (entry->kind) {
            case ParagraphCommand::Kind::kAlignment: return SetAlignment(entry->value);
            case ParagraphCommand::Kind::kSpacing: return SetSpacing(entry->value);
            case ParagraphCommand::Kind::kLeading: return SetLeading(entry->value);
        }
    }
    if (IsSpaceBeforeCommand(commandID)) return SetSpaceBeforeLines(commandID - QMCommandIDs::kSpaceBefore0);
    // A style bit of 0 means that the identifier is no style command, which is why kPlainText,
    // whose own bit is 0, has a case further down.
    if (const int32_t bit = QMStyleBitOfCommand(commandID)) return ToggleStyle(bit);
    switch (commandID) {
        case QMCommandIDs::kSpaceBeforeOther: return AskSpaceBefore();
        case QMCommandIDs::kPageBreak: return TogglePageBreak();
        case QMCommandIDs::kPlainText: return ToggleStyle(0);
        case QMCommandIDs::kToggleCase: return ToggleCase();
        case QMCommandIDs::kFont: return ShowFontDialog();
        case QMCommandIDs::kInvisibles: ToggleInvisibles(); return true;
        default: return false;
    }
}

// Follows the lookup order of ExecuteCommand, so a command with both an action and a state needs
// an entry in each. True means that the identifier was known, even if the item ended up disabled.
bool QMTxCmdHandler::UpdateCommandUI(int32_t commandID, QMCommandUIObject& item) {
    if (const ParagraphCommand* entry = FindParagraphCommand(commandID)) {
        switch (entry->kind) {
            case ParagraphCommand::Kind::kAlignment: UpdateAlignment(item, entry->value); break;
            case ParagraphCommand::Kind::kSpacing: UpdateSpacing(item, entry->value); break;
            case ParagraphCommand::Kind::kLeading: UpdateLeading(item, entry->value); break;
        }
        return true;
    }
    if (IsSpaceBeforeCommand(commandID)) {
        UpdateSpaceBeforeLines(item, commandID - QMCommandIDs::kSpaceBefore0);
        return true;
    }
    if (const int32_t bit = QMStyleBitOfCommand(commandID)) {
        UpdateStyle(item, bit);
        return true;
    }
    switch (commandID) {
        case QMCommandIDs::kSpaceBeforeOther: UpdateSpaceBeforeOther(item); return true;
        case QMCommandIDs::kPageBreak: UpdatePageBreak(item); return true;
        case QMCommandIDs::kPlainText: UpdateStyle(item, 0); return true;
        case QMCommandIDs::kFont: UpdateEditable(item); return true;
        case QMCommandIDs::kToggleCase: UpdateToggleCase(item); return true;
        case QMCommandIDs::kInvisibles: UpdateInvisibles(item); return true;
        case QMCommandIDs::kFindSelection: UpdateHasSelection(item); return true;
        case QMTxCommandID::kNotHandled: UpdateAlwaysEnabled(item); return true;
        default: return false;
    }
}
