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

namespace {

constexpr uint8_t kReturn = 13;

bool ScrapStartsBlank(QMTxText& text) { return QMSmartCopyPasteState::IsBlankAt(text, 0); }
bool ScrapEndsBlank(QMTxText& text) { return QMSmartCopyPasteState::IsBlankAt(text, text.GetTextLength() - 1); }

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

std::unique_ptr<QMTxScrapText> QMTxText::CreateScrapText(const QMTxScrapBase&) {
    return std::make_unique<QMTxScrapText>();
}

void QMTxText::CopyToScrap(QMTxScrapText& scrap, const QMRangeSpec& range) {
    const DisplayBracket bracket(*this);
    scrap.SetText(CopyRangeToNewText(range));
    scrap.SetState(QMSmartCopyPasteState(*this, range));
}

int32_t QMTxText::GetCopyScrapKind() const { return QMScrapKind::kPlain; }

std::unique_ptr<QMTxScrapText> QMTxText::CopyRange(const QMRangeSpec& range) {
    std::unique_ptr<QMTxScrapText> scrap = CreateScrapText(QMTxScrapBase(GetCopyScrapKind()));
    CopyToScrap(*scrap, range);
    return scrap;
}

int32_t QMTxText::AdjustPasteSpacing(QMTxScrapText& scrap, int32_t offset) {
    QMTxText& pasted = scrap.GetText();
    if (scrap.SpaceBefore() && offset > 0 && !ScrapStartsBlank(pasted) &&
        !QMSmartCopyPasteState::IsBlankAt(*this, offset - 1))
        pasted.InsertText(" ", QMRangeSpec::QMRangeSpecAtOffset(0), QMKeepFormat::kNo, QMRedraw::kNo);
    if (scrap.SpaceAfter() && offset < GetTextLength() && !ScrapEndsBlank(pasted) &&
        !QMSmartCopyPasteState::IsBlankAt(*this, offset))
        pasted.InsertText(" ", QMRangeSpec::QMRangeSpecAtOffset(pasted.GetTextLength()), QMKeepFormat::kNo,
                         QMRedraw::kNo);
    return offset;
}

QMGenericRange<int> QMTxText::PasteScrap(QMTxScrapText& scrap, const QMRangeSpec& range) {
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

QMGenericRange<int> QMTxText::PasteScrapMemory(QMMemObject& block, const QMRangeSpec& range) {
    CheckEditable();
    PrepareDisplay();
    QMTxScrapBase kind;
    ReadScrap(block, kind);
    std::unique_ptr<QMTxScrapText> scrap = CreateScrapText(kind);
    ReadScrap(block, *scrap);
    block.SetPosition(0);
    return PasteScrap(*scrap, range);
}
