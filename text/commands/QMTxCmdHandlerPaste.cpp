// The commands of a text handler that go through the clipboard, the font
// chooser and the smart delete.

#include <string>

#include "QMChooseFontDesc.h"
#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMLostLetters.h"
#include "QMLostLettersQuestion.h"
#include "QMMemObject.h"
#include "QMNestedRangeSpec.h"
#include "QMProgramRangeSpecs.h"
#include "QMTextUpdateHold.h"
#include "QMTxCmdHandler.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

constexpr char kReturn = '\r';

// The clipboard's text up to its terminating zero, with the line ends of
// any platform (CR LF, LF, CR) made the text's paragraph ends.
std::string PlainTextOf(const QMMemObject& block) {
    const std::string bytes(block.GetData(), static_cast<size_t>(block.GetLength()));
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::string paragraphs;
    paragraphs.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            paragraphs.push_back(kReturn);
        } else {
            paragraphs.push_back(text[i]);
            if (text[i] == kReturn && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return paragraphs;
}

}  // namespace

bool QMTxCmdHandler::ShowFontDialog() {
    if (IsReadOnly()) return false;
    const QMFontChoice choice = ChooseFontDesc(fText->GetCharFormat(QMProgramRangeSpecs::Selection()));
    if (!choice.chosen) return false;
    QMUndoActionScope scope(*fText, QMTxUndoAction::kFont);
    const QMTextUpdateHold hold(*fText, QMRedraw::kNo);
    fText->SetFontDesc(choice.GetFontDesc(), QMProgramRangeSpecs::Selection(), QMPrepareUndo::kYes);
    return true;
}

std::optional<QMGenericRange<int>> QMTxCmdHandler::PasteEngineText() {
    if (IsReadOnly() || !IsFormatOnClipboard(QMClipboardFormats::ScriptText())) return std::nullopt;
    const std::unique_ptr<QMMemObject> block = GetDataFromClipboard(QMClipboardFormats::ScriptText());
    if (block->GetLength() == 0) return std::nullopt;
    QMUndoActionScope scope(*fText, QMTxUndoAction::kPaste);
    return fText->PasteScrapMemory(*block, QMProgramRangeSpecs::Selection());
}

std::optional<QMGenericRange<int>> QMTxCmdHandler::PastePlainText() {
    if (IsReadOnly() || !IsFormatOnClipboard(QMClipboardFormats::PlainText())) return std::nullopt;
    // Another program's text may hold letters that the text cannot keep:
    // the writer decides whether it goes in with their stand-ins.
    const QMLostLetters lost;
    const std::string text = PlainTextOf(*GetDataFromClipboard(QMClipboardFormats::PlainText()));
    if (text.empty()) return std::nullopt;
    if (!QMKeepsStandIns(lost, QMLostLettersTexts::kPasteHolds, QMLostLettersTexts::kPasteQuestion,
                         QMLostLettersTexts::kPaste))
        return std::nullopt;
    QMUndoActionScope scope(*fText, QMTxUndoAction::kPaste);
    return fText->PasteForeignText(text, QMProgramRangeSpecs::Selection());
}

std::optional<QMGenericRange<int>> QMTxCmdHandler::Paste() {
    if (IsFormatOnClipboard(QMClipboardFormats::ScriptText())) return PasteEngineText();
    return PastePlainText();
}

bool QMTxCmdHandler::DeleteSmart(const QMRangeSpec& range) {
    if (IsReadOnly()) return false;
    QMUndoActionScope scope(*fText, QMTxUndoAction::kDelete);
    fText->DeleteText(QMSmartExtendRangeSpec::Init(range, QMSmartExtendRangeSpec::kSpacing));
    return true;
}
