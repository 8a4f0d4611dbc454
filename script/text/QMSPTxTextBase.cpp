#include "QMSPTxTextBase.h"

#include "QMEmbeddedRef.h"
#include "QMKeyEvent.h"
#include "QMMemObject.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMTextPosition.h"
#include "QMTxDualDialogueBlock.h"
#include "TxDocument.h"
#include "TxInvalidate.h"

void QMSPTxText::TextShifted(int32_t position, int32_t delta) {
    QMTxText::TextShifted(position, delta);
    if (fShiftClient) fShiftClient->TextChanged(position, delta);
}

void QMSPTxText::HandleMouseEvent(QMMouseEvent& event) {
    QMTxText::HandleMouseEvent(event);
    if (fOwner) fOwner->OnMouseEvent();
}

void QMSPTxText::BeforeTypingReplace() {
    if (fOwner) fOwner->AdjustSelectionForTyping();
}

QMSPText* ScriptTextOf(QMTextInterface* text) {
    auto* scriptText = dynamic_cast<QMSPTxText*>(text);
    return scriptText ? scriptText->GetOwner() : nullptr;
}

std::unique_ptr<QMUndoObject> QMSPTxText::CreateUndoObject(int32_t actionID) {
    if (!fScript) return QMTxText::CreateUndoObject(actionID);
    return std::make_unique<QMQuillmateTxUndo>(actionID, *this, *fScript);
}

QMSPTxTextBase::QMSPTxTextBase(QMUndoMgr* undoMgr, QMTextListener* listener)
    : fText(std::make_unique<QMSPTxText>(undoMgr, listener)) {
    fText->SetShiftClient(this);
}

QMSPTxTextBase::~QMSPTxTextBase() { fText->SetShiftClient(nullptr); }

std::string QMSPTxTextBase::GetText(QMGenericRange<int> range) {
    return fText->GetText(QMRangeSpec(range), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

void QMSPTxTextBase::SetSelection(QMGenericRange<int> range) {
    fText->SetSelection(QMRangeSpec(range), QMRedraw::kYes);
}

QMStyleSheetID QMSPTxTextBase::GetStyleSheetID(int32_t offset) {
    return fText->GetStyleSheetID(QMRangeSpec::QMRangeSpecAtOffset(offset));
}

// The paragraph keeps its soft line ends: giving it a style changes no
// character of the script.
void QMSPTxTextBase::SetParagraphStyle(const QMStyleSheetID& id, int32_t offset) {
    fText->SetParagraphStyle(id, QMTextPosition(offset), QMKeepBreaks::kYes);
}

// The engine gives inserted characters the typing style, which need not be
// the style of the paragraph they go into; a script finds a paragraph's
// element by the style of its characters, so inserted text takes the
// character style of the text around it: the character before it within
// its paragraph, else the character after it.
void QMSPTxTextBase::InsertText(const std::string& text, QMGenericRange<int> range) {
    fText->InsertText(text, QMRangeSpec(range), QMKeepFormat::kYes, QMRedraw::kYes);
    TakeSurroundingStyle(range.GetStart(), static_cast<int32_t>(text.size()));
}

// Each piece takes the style around it as it goes in, as InsertText gives
// it.
void QMSPTxTextBase::InsertTexts(const std::vector<QMTextPiece>& pieces) {
    fText->InsertTexts(pieces, QMRedraw::kYes, [this](const QMTextPiece& piece) {
        TakeSurroundingStyle(piece.offset, static_cast<int32_t>(piece.text.size()));
    });
}

void QMSPTxTextBase::TakeSurroundingStyle(int32_t start, int32_t length) {
    const int32_t end = start + length;
    if (length == 0) return;
    int32_t source = end;
    if (start > fText->GetParagraphRange(start).GetStart()) source = start - 1;
    // The empty paragraph after the text's last return has a style of its
    // own, which the inserted text already carries.
    else if (end >= fText->GetTextLength()) return;
    const int32_t style = fText->GetStyleSheetID(QMRangeSpec(source, source + 1)).GetStyleID();
    const QMStyleSheetID inserted = fText->GetStyleSheetID(QMRangeSpec(start, end));
    if (style == 0 || (inserted.IsConsistent() && inserted.GetStyleID() == style)) return;
    fText->SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(style, 0, true), QMRangeSpec(start, end));
}

void QMSPTxTextBase::DeleteRange(QMGenericRange<int> range) { fText->DeleteText(QMRangeSpec(range)); }

// A memory block carries plain characters; they go in like inserted text.
QMGenericRange<int> QMSPTxTextBase::PasteMemObject(const QMMemObject& block, QMGenericRange<int> range) {
    const std::string bytes(block.GetData(), static_cast<size_t>(block.GetLength()));
    InsertText(bytes, range);
    return {range.GetStart(), range.GetStart() + block.GetLength()};
}

bool QMSPTxTextBase::SetFontDesc(const QMFontDesc& desc, QMGenericRange<int> range, bool flag) {
    return fText->SetCharFormat(desc, QMRangeSpec(range), flag ? QMPrepareUndo::kYes : QMPrepareUndo::kNo);
}

void QMSPTxTextBase::ApplyFontDesc(const QMFontDesc& desc, QMGenericRange<int> range, bool flag) {
    fText->SetFontDescStep(desc, range, flag ? QMPrepareUndo::kYes : QMPrepareUndo::kNo);
}

QMFontDesc QMSPTxTextBase::GetFontDesc(QMGenericRange<int> range) { return fText->GetCharFormat(QMRangeSpec(range)); }

void QMSPTxTextBase::SetParagraphDesc(const QMParagraphDesc& desc, QMGenericRange<int> range) {
    fText->SetParagraphFormat(desc, QMRangeSpec(range));
}

void QMSPTxTextBase::SetStyleSheetID(const QMStyleSheetID& id, QMGenericRange<int> range) {
    fText->SetStyleSheetID(id, QMRangeSpec(range));
}

void QMSPTxTextBase::SetShowInvisibles(bool show) { SetAttribute(kTxAttrShowInvisibles, show); }

void QMSPTxTextBase::SetSmartQuotes(bool on) { SetAttribute(kTxAttrSmartQuotes, on); }

bool QMSPTxTextBase::IsSmartQuotes() { return (TxGetAttributes(fText->GetEngineDocument()) & kTxAttrSmartQuotes) != 0; }

void QMSPTxTextBase::SetAttribute(uint32_t flag, bool on) {
    const TxDocRef document = fText->GetEngineDocument();
    const uint32_t attributes = TxGetAttributes(document);
    TxSetAttributes(document, on ? attributes | flag : attributes & ~flag);
}

void QMSPTxTextBase::InvalidateAll() { TxInvalidateAllText(fText->GetEngineDocument()); }

int32_t QMSPTxTextBase::FindEmbeddedKind(int32_t from, int32_t kind) {
    QMEmbeddedRef found;
    return fText->FindEmbeddedRef(found, from, kind);
}

int32_t QMSPTxTextBase::FindEmbeddedKindBefore(int32_t from, int32_t end, int32_t kind) {
    QMEmbeddedRef found;
    return fText->FindEmbeddedRefBefore(found, from, end, kind);
}

std::shared_ptr<QMDualDialogueBlock> QMSPTxTextBase::GetDualDialogueAt(int32_t offset) {
    return QMTxDualDialogueBlock::At(*fText, offset);
}

int32_t QMSPTxTextBase::GetPageIndexAt(int32_t offset) {
    return fText->GetPageIndexAt(QMTextPosition(offset), QMLayout::kUpdate);
}

std::string QMSPTxTextBase::GetPageLabelAt(int32_t offset) {
    return fText->GetPageLabelAt(QMTextPosition(offset), QMLayout::kUpdate);
}

QMUndoable* QMSPTxTextBase::GetUndoable() { return fText.get(); }

void QMSPTxTextBase::KeyDown(QMKeyEvent& event) { fText->KeyDown(event); }

bool QMSPTxTextBase::IsReadOnly() { return fText->IsReadOnly(); }
