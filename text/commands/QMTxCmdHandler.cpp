/*
 * Carries out the formatting commands on the current selection of one text. Changing commands
 * first ask IsReadOnly, then open an undo scope and alter the text inside it; most go through
 * ApplyParagraph or ApplyFont, which hold that sequence. Toggles read the present format to choose
 * the new one, and the asking commands pass the writer's answer to the matching setter. A false
 * result means that nothing was changed.
 */
#include "QMTxCmdHandler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMException.h"
#include "QMFontStyle.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

constexpr int32_t kLongestFormatQuery = 10000;
constexpr int32_t kMostLinesBefore = 30;
constexpr int32_t kSmallestFontSize = 1;
constexpr int32_t kLargestFontSize = 200;

struct StyleCommand {
    int32_t id;
    int32_t bit;
};

constexpr StyleCommand kStyleCommands[] = {
    {QMCommandIDs::kBold, QMFontStyle::kBold},
    {QMCommandIDs::kItalic, QMFontStyle::kItalic},
    {QMCommandIDs::kUnderline, QMFontStyle::kUnderline},
    {QMCommandIDs::kDoubleUnderline, QMFontStyle::kDoubleUnderline},
    {QMCommandIDs::kWordUnderline, QMFontStyle::kWordUnderline},
    {QMCommandIDs::kDottedUnderline, QMFontStyle::kDottedUnderline},
    {QMCommandIDs::kStrikeout, QMFontStyle::kStrikeout},
    {QMCommandIDs::kSuperscript, QMFontStyle::kSuperscript},
    {QMCommandIDs::kSubscript, QMFontStyle::kSubscript},
    {QMCommandIDs::kAllCaps, QMFontStyle::kAllCaps},
    {QMCommandIDs::kAllLowerCase, QMFontStyle::kAllLowerCase},
    {QMCommandIDs::kSmallCaps, QMFontStyle::kSmallCaps},
};

// A whole decimal number, blanks around it allowed; nothing otherwise.
std::optional<int32_t> ParseWholeNumber(const std::string& text) {
    // Blanks are trimmed by hand because from_chars skips none. " 12 " gives 12; "12pt" gives
    // nothing because parsing stops before the end, and so do "+12", an empty text and a number
    // too large for 32 bits. "-5" does parse, so callers check the range.
    size_t first = 0;
    size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    int32_t value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (first == last || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void PostTextChanged(QMTxText& text) {
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTextChanged, text.AsSender());
}

}  // namespace

// The 0 for an unknown command must not be handed on to ToggleStyle, which takes 0 as the order to
// remove every style.
int32_t QMStyleBitOfCommand(int32_t commandID) {
    for (const StyleCommand& entry : kStyleCommands)
        if (entry.id == commandID) return entry.bit;
    return 0;
}

// A missing text counts as read-only, so a command that has passed this test may use fText without
// a null check.
bool QMTxCmdHandler::IsReadOnly() const { return fText == nullptr || fText->IsReadOnly(); }

bool QMTxCmdHandler::HasSelection() const {
    if (fText == nullptr) return false;
    return !fText->ResolveRange(QMProgramRangeSpecs::Selection()).IsEmpty();
}

QMParagraphDesc QMTxCmdHandler::GetParagraphFormat() const {
    if (fText == nullptr) return QMParagraphDesc();
    return fText->GetParagraphFormat(QMProgramRangeSpecs::Selection());
}

QMFontDesc QMTxCmdHandler::GetCharFormat() const {
    if (fText == nullptr) return QMFontDesc();
    const QMGenericRange<int> selection = fText->ResolveRange(QMProgramRangeSpecs::Selection());
    const int32_t start = selection.GetStart();
    // A selection [500, 20500) is asked about as [500, 10500). The max below keeps the range from
    // running backwards should the end come before the start.
    const int32_t end = std::min(selection.GetEnd(), start + kLongestFormatQuery);
    return fText->GetCharFormat(QMRangeSpec(start, std::max(start, end)));
}

bool QMTxCmdHandler::ApplyParagraph(int32_t undoAction, const QMParagraphDesc& desc) {
    if (IsReadOnly()) return false;
    QMUndoActionScope scope(*fText, undoAction);
    fText->SetParagraphFormat(desc, QMProgramRangeSpecs::Selection());
    // Posted while the undo scope is still open, so observers are told before the action is
    // closed.
    PostTextChanged(*fText);
    return true;
}

bool QMTxCmdHandler::ApplyFont(int32_t undoAction, const QMFontDesc& desc) {
    if (IsReadOnly()) return false;
    QMUndoActionScope scope(*fText, undoAction);
    fText->SetFontDesc(desc, QMProgramRangeSpecs::Selection(), QMPrepareUndo::kYes);
    return true;
}

bool QMTxCmdHandler::SetAlignment(int32_t alignment) {
    return ApplyParagraph(QMTxUndoAction::kAlignment, QMParagraphDesc::QMParagraphDescWithAlignment(alignment));
}

bool QMTxCmdHandler::SetSpacing(int32_t spacing) {
    return ApplyParagraph(QMTxUndoAction::kSpacing, QMParagraphDesc::QMParagraphDescWithSpacing(spacing));
}

bool QMTxCmdHandler::SetLeading(int32_t leading) {
    return ApplyParagraph(QMTxUndoAction::kLeading, QMParagraphDesc::QMParagraphDescWithLeading(leading));
}

bool QMTxCmdHandler::SetSpaceBeforeLines(int32_t lines) {
    if (IsReadOnly()) return false;
    QMUndoActionScope scope(*fText, QMTxUndoAction::kSpaceBefore);
    // Only the selection's start position is passed, whereas CurrentSpaceBeforeLines asks about
    // the whole selection.
    fText->SetLinesOfSpaceBefore(lines, QMProgramRangeSpecs::SelectionStartPosition());
    PostTextChanged(*fText);
    return true;
}

// Does not test fText; the caller must have ruled out a missing text, as AskSpaceBefore does
// through IsReadOnly.
int32_t QMTxCmdHandler::CurrentSpaceBeforeLines() const {
    return fText->GetLinesOfSpaceBefore(QMProgramRangeSpecs::Selection());
}

bool QMTxCmdHandler::AskSpaceBefore() {
    if (IsReadOnly() || fPrompt == nullptr) return false;
    const std::optional<int32_t> answer =
        fPrompt->AskNumber("Space Before", "Blank lines before the paragraph:", CurrentSpaceBeforeLines(), 0,
                           kMostLinesBefore);
    if (!answer) return false;
    // The limits given to the prompt do not bind its implementation, so they are applied again
    // here: an answer of 45 becomes 30.
    return SetSpaceBeforeLines(std::clamp(*answer, 0, kMostLinesBefore));
}

bool QMTxCmdHandler::TogglePageBreak() {
    if (IsReadOnly()) return false;
    {
        // The block closes the undo scope before the text is scrolled, which keeps the scrolling
        // out of the undoable action.
        QMUndoActionScope scope(*fText, QMTxUndoAction::kPageBreak);
        // The present state is read from the selection, but the new one goes only to the paragraph
        // at the selection's start, even when several are selected.
        const bool newPage = GetParagraphFormat().GetNewPage();
        fText->SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithNewPage(!newPage),
                                  QMRangeSpec::QMRangeSpecAtOffset(
                                      fText->GetOffset(QMProgramRangeSpecs::SelectionStartPosition())));
        PostTextChanged(*fText);
    }
    fText->ScrollRangeIntoView(QMScrollMode::kWithMargins, QMProgramRangeSpecs::Selection());
    return true;
}

bool QMTxCmdHandler::ToggleStyle(int32_t bit) {
    if (IsReadOnly()) return false;
    // Must come before the toggle test: masking with 0 would always find the style unset and add
    // nothing.
    if (bit == 0) return ApplyFont(QMTxUndoAction::kStyle, QMFontDesc::QMFontDescWithStyles(0));
    // The test is on the style word as reported, whatever its valid mask:
    // a selection only partly bold reports its first run's style.
    const bool isSet = (GetCharFormat().GetStyle() & bit) != 0;
    return ApplyFont(QMTxUndoAction::kStyle, isSet ? QMFontDesc::QMFontDescClearingStyles(bit)
                                                   : QMFontDesc::QMFontDescAddingStyles(bit));
}

bool QMTxCmdHandler::SetFontName(const std::string& name) {
    return ApplyFont(QMTxUndoAction::kFont, QMFontDesc::QMFontDescWithName(name));
}

bool QMTxCmdHandler::SetFontSize(const std::string& sizeText) {
    // Tested before the size is parsed, so a read-only text answers false even for a bad size and
    // does not throw.
    if (IsReadOnly()) return false;
    const std::optional<int32_t> size = ParseWholeNumber(sizeText);
    // "0", "201" and "abc" all throw here, before an undo action is opened.
    if (!size || *size < kSmallestFontSize || *size > kLargestFontSize)
        throw QMException("\"" + sizeText + "\" is not a font size. Type a whole number of points from 1 to 200.",
                          0);
    return ApplyFont(QMTxUndoAction::kSize, QMFontDesc::QMFontDescWithSize(*size));
}

bool QMTxCmdHandler::AskFontSize() {
    if (IsReadOnly() || fPrompt == nullptr) return false;
    const QMFontDesc current = GetCharFormat();
    const std::optional<int32_t> answer =
        fPrompt->AskNumber("Font Size", "&Font Size:", current.IsSizeValid() ? current.GetSize() : 12,
                           kSmallestFontSize, kLargestFontSize);
    if (!answer) return false;
    // Going back through text leaves SetFontSize as the one place that applies sizes; after the
    // clamp its range check cannot fail.
    return SetFontSize(std::to_string(std::clamp(*answer, kSmallestFontSize, kLargestFontSize)));
}

bool QMTxCmdHandler::SetTextColor(const QMColor& color) {
    return ApplyFont(QMTxUndoAction::kColors, QMFontDesc::QMFontDescWithTextColor(color));
}

bool QMTxCmdHandler::SetBackgroundColor(const QMColor& color) {
    return ApplyFont(QMTxUndoAction::kColors, QMFontDesc::QMFontDescWithBackgroundColor(color));
}

bool QMTxCmdHandler::ToggleCase() {
    // An empty selection is refused before drawing is suspended or an undo action opened.
    if (IsReadOnly() || !HasSelection()) return false;
    const QMRangeSpec& selection = QMProgramRangeSpecs::Selection();
    fText->SuspendDrawing();
    // Resumes drawing on every way out, exceptions included. It is declared before the undo scope,
    // and locals are destroyed in reverse order, so the undo action closes first and the redraw
    // follows.
    struct Resume {
        QMTxText& text;
        ~Resume() { text.ResumeDrawing(QMRedraw::kYes); }
    } resume{*fText};
    QMUndoActionScope scope(*fText, QMTxUndoAction::kCase);
    // One explicit format over the whole selection, so the paste keeps it.
    fText->SetFontDesc(fText->GetCharFormat(selection), selection, QMPrepareUndo::kYes);
    // Letters are changed in a separate copy, and the text itself receives the result in the one
    // paste at the end.
    std::unique_ptr<QMTxText> copy = fText->CopyRangeToNewText(selection);
    const int32_t length = copy->GetTextLength();
    // Each letter is replaced by exactly one character, so the length and the later offsets stay
    // true throughout the loop. "aB1" becomes "Ab1"; the digit is skipped.
    for (int32_t offset = 0; offset < length; ++offset) {
        // Held as unsigned char because the character functions are undefined for negative values,
        // which a plain char could give for bytes above 127.
        const unsigned char c = copy->GetCharAt(QMTextPosition(offset));
        if (!std::isalpha(c)) continue;
        const char other = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
        copy->InsertText(std::string(1, other), QMRangeSpec(offset, offset + 1), QMKeepFormat::kYes, QMRedraw::kNo);
    }
    fText->PasteText(*copy, selection);
    return true;
}

void QMTxCmdHandler::ToggleInvisibles() {
    // Tests the pointer itself and not IsReadOnly, since a read-only text may still show or hide
    // its invisibles.
    if (fText == nullptr) return;
    fText->ShowInvisibles(fText->AreInvisiblesShown() ? QMSwitch::kOff : QMSwitch::kOn);
    fText->Redraw();
}
