// Copying a text object's ranges into clipboard scraps and pasting scraps
// back, with smart spaces.

#include <memory>

#include "QMException.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTextUpdateHold.h"
#include "QMTxScrapText.h"
#include "QMTxText.h"
#include "QMTxTextEditing.h"
#include "TxScrap.h"

namespace {

constexpr uint8_t kReturn = 13;

// Where smart spaces go between two characters that meet at a paste:
// none beside a blank or a return, none after an opening bracket or quote
// and none before a closing one or before the marks that end a sentence
// or a clause, none at a hyphen, dash, slash or straight quote (they join
// words, or may); between words and after a sentence's end, one. So a word
// dropped after "holds." reads "holds. silence", and one dropped before
// "(quietly)" keeps its space.
bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == kReturn || c == '\n' || c == '\v'; }
bool Opens(uint8_t c) { return c == '(' || c == '[' || c == '{' || c == 0x91 || c == 0x93; }
bool Closes(uint8_t c) {
    return c == ')' || c == ']' || c == '}' || c == 0x92 || c == 0x94 || c == '.' || c == ',' || c == ';' ||
           c == ':' || c == '!' || c == '?' || c == 0x85;
}
bool Joins(uint8_t c) { return c == '-' || c == '/' || c == 0x96 || c == 0x97 || c == '"' || c == '\''; }

bool NeedsSpaceBetween(uint8_t left, uint8_t right) {
    if (IsBlank(left) || IsBlank(right) || Joins(left) || Joins(right)) return false;
    return !Opens(left) && !Closes(right);
}

uint8_t CharAt(QMTxText& text, int32_t offset) { return text.GetCharAt(offset); }

// Reads the whole scrap; whatever is damaged reads as "Corrupted file".
void ReadScrap(QMMemObject& block, QMStreamObject& scrap) {
    block.SetPosition(0);
    QMIStream in(block);
    try {
        in.ReadObject(scrap);
    } catch (const QMFileException&) {
        QMIStream::ThrowCorrupted();
    }
}

}  // namespace

std::unique_ptr<QMTxScrapText> QMTxTextEditing::CreateScrapText(const QMTxScrapBase&) {
    return std::make_unique<QMTxScrapText>();
}

void QMTxTextEditing::CopyToScrap(QMTxScrapText& scrap, const QMRangeSpec& range) {
    const DisplayBracket bracket(*this);
    scrap.SetText(CopyRangeToNewText(range));
    scrap.SetState(QMSmartCopyPasteState(*this, range));
}

int32_t QMTxTextEditing::GetCopyScrapKind() const { return QMScrapKind::kPlain; }

std::unique_ptr<QMTxScrapText> QMTxTextEditing::CopyRange(const QMRangeSpec& range) {
    std::unique_ptr<QMTxScrapText> scrap = CreateScrapText(QMTxScrapBase(GetCopyScrapKind()));
    CopyToScrap(*scrap, range);
    return scrap;
}

// The scrap had blanks (or the text's ends) around it where it was copied;
// it gets them where it goes, on the sides that do not have one.
int32_t QMTxTextEditing::AdjustPasteSpacing(QMTxScrapText& scrap, int32_t offset) {
    QMTxText& pasted = scrap.GetText();
    if (pasted.GetTextLength() == 0) return offset;
    if (scrap.SpaceBefore() && offset > 0 && offset <= GetTextLength() &&
        NeedsSpaceBetween(CharAt(TextObject(), offset - 1), CharAt(pasted, 0)))
        pasted.InsertText(" ", QMRangeSpec::QMRangeSpecAtOffset(0), QMKeepFormat::kNo, QMRedraw::kNo);
    if (scrap.SpaceAfter() && offset >= 0 && offset < GetTextLength() &&
        NeedsSpaceBetween(CharAt(pasted, pasted.GetTextLength() - 1), CharAt(TextObject(), offset)))
        pasted.InsertText(" ", QMRangeSpec::QMRangeSpecAtOffset(pasted.GetTextLength()), QMKeepFormat::kNo,
                         QMRedraw::kNo);
    return offset;
}

QMGenericRange<int> QMTxTextEditing::PasteScrap(QMTxScrapText& scrap, const QMRangeSpec& range) {
    CheckEditable();
    PrepareDisplay();
    QMGenericRange<int> pasted;
    {
        const QMTextUpdateHold hold(*this, QMRedraw::kYes);
        const QMGenericRange<int> resolved = ResolveRange(range);
        const int32_t s = resolved.GetStart();
        int32_t e = resolved.GetEnd();
        // Pasting over whole paragraphs but less than a paragraph of text
        // keeps the return that closes the last one.
        if (e - s > 1 && GetParagraphRange(e - 1).GetEnd() == e && e != GetTextLength()) {
            QMTxText& text = scrap.GetText();
            const std::string chars = text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore,
                                                   QMObjectMarks::kDrop);
            if (!chars.empty() && uint8_t(chars.back()) != kReturn) --e;
        }
        if (s < e) DeleteText(QMRangeSpec(s, e));
        const int32_t offset = AdjustPasteSpacing(scrap, s);
        pasted = PasteText(scrap.GetText(), QMRangeSpec::QMRangeSpecAtOffset(offset));
        AfterPasteScrap(scrap, offset);
    }
    // Drawn again: now the selection can be brought into view.
    ScrollRangeIntoView(QMScrollMode::kWithMargins, QMProgramRangeSpecs::Selection());
    return pasted;
}

QMGenericRange<int> QMTxTextEditing::PasteScrapMemory(QMMemObject& block, const QMRangeSpec& range) {
    CheckEditable();
    PrepareDisplay();
    QMTxScrapBase kind;
    ReadScrap(block, kind);
    std::unique_ptr<QMTxScrapText> scrap = CreateScrapText(kind);
    ReadScrap(block, *scrap);
    block.SetPosition(0);
    return PasteScrap(*scrap, range);
}

QMGenericRange<int> QMTxTextEditing::PasteForeignText(const std::string& text, const QMRangeSpec& range) {
    return ReplaceText(text, range);
}

std::unique_ptr<QMTxText> QMTxTextEditing::CopyRangeToNewText(const QMRangeSpec& range) {
    const QMGenericRange<int> resolved = ResolveRange(range);
    std::unique_ptr<QMTxText> copy;
    if (resolved.GetStart() >= resolved.GetEnd()) {
        copy = std::make_unique<QMTxText>(nullptr, nullptr);
    } else {
        const TxRange engineRange{resolved.GetStart(), resolved.GetEnd()};
        const TxDocRef scrap = TxCopyRange(GetEngineDocument(), &engineRange);
        if (!scrap) throw std::bad_alloc();
        copy = std::make_unique<QMTxText>(scrap, QMTxWrap::kOwn, nullptr, nullptr);
    }
    copy->SetFontDesc(QMFontDesc::QMFontDescWithAdornmentStyle(0), QMProgramRangeSpecs::Document(),
                      QMPrepareUndo::kYes);
    copy->RestoreCaret();
    copy->fData.lineHeightAdjustment = fData.lineHeightAdjustment;
    return copy;
}
