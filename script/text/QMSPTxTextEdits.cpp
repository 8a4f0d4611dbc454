// Pastes and format changes that reach the script's text object directly
// go through the script text's entry points; the steps those entry points
// run come back here and run on the text object as they are.

#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"

QMGenericRange<int> QMSPTxText::PasteText(QMTextInterface& source, const QMRangeSpec& range) {
    auto* text = dynamic_cast<QMTxText*>(&source);
    if (IsFromOutside() && text != nullptr) return GetOwner()->PasteText(*text, range);
    const StepScope step(*this);
    return QMMultiPageText::PasteText(source, range);
}

QMGenericRange<int> QMSPTxText::PasteScrap(QMTxScrapText& scrap, const QMRangeSpec& range) {
    if (IsFromOutside()) return GetOwner()->PasteScrap(scrap, range);
    const StepScope step(*this);
    return QMMultiPageText::PasteScrap(scrap, range);
}

// A writer's format change marks its range with the active revision set
// while revision mode is on.
void QMSPTxText::SetFontDesc(const QMFontDesc& desc, const QMRangeSpec& range, QMPrepareUndo prepareUndo) {
    if (IsFromOutside()) {
        GetOwner()->ApplyFontDesc(desc, range, prepareUndo == QMPrepareUndo::kYes, QMMarkRevision::kYes);
        return;
    }
    const StepScope step(*this);
    QMMultiPageText::SetFontDesc(desc, range, prepareUndo);
}

// An insertion that keeps the format sets it as a step of its own.
void QMSPTxText::InsertText(const std::string& text, const QMRangeSpec& range, QMKeepFormat keepFormat,
                            QMRedraw redraw) {
    const StepScope step(*this);
    QMMultiPageText::InsertText(text, range, keepFormat, redraw);
}

void QMSPTxText::InsertTexts(const std::vector<QMTextPiece>& pieces, QMRedraw redraw,
                             const std::function<void(const QMTextPiece&)>& afterEach) {
    const StepScope step(*this);
    QMMultiPageText::InsertTexts(pieces, redraw, afterEach);
}

QMGenericRange<int> QMSPTxText::PasteTextStep(QMTxText& source, QMGenericRange<int> range) {
    const StepScope step(*this);
    return QMMultiPageText::PasteText(source, QMRangeSpec(range));
}

QMGenericRange<int> QMSPTxText::PasteScrapStep(QMTxScrapText& scrap, QMGenericRange<int> range) {
    const StepScope step(*this);
    return QMMultiPageText::PasteScrap(scrap, QMRangeSpec(range));
}

void QMSPTxText::SetFontDescStep(const QMFontDesc& desc, QMGenericRange<int> range, QMPrepareUndo prepareUndo) {
    const StepScope step(*this);
    QMMultiPageText::SetFontDesc(desc, QMRangeSpec(range), prepareUndo);
}

void QMSPTxText::DeleteText(const QMRangeSpec& range) {
    QMSPText* script = GetOwner();
    const int32_t start = ResolveRange(range).GetStart();
    {
        const StepScope step(*this);
        QMMultiPageText::DeleteText(range);
    }
    if (script) script->KeepElementsWhole(start, start);
}
