#include "QMTxReportOutput.h"

#include <algorithm>

#include "QMEmbeddedHeaderObject.h"
#include "QMFontDesc.h"
#include "QMHeaderMgr.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTextOptions.h"
#include "QMTxText.h"

void QMTxReportOutput::ApplyElement(const QMReportElementWithIndent& element) { fElement = element; }

void QMTxReportOutput::SetTabStop(int32_t position, int32_t kind) {
    fTabs.erase(std::remove_if(fTabs.begin(), fTabs.end(), [&](const QMTabStop& t) { return t.position == position; }),
                fTabs.end());
    if (kind != 0) fTabs.push_back({position, kind, true});
}

int32_t QMTxReportOutput::InsertRaw(const std::string& text) {
    const int32_t start = fText.GetTextLength();
    fText.InsertText(text, QMRangeSpec(start, start), QMKeepFormat::kNo, QMRedraw::kNo);
    return start;
}

void QMTxReportOutput::Insert(const std::string& text) {
    if (text.empty()) return;
    const int32_t start = InsertRaw(text);
    FormatInserted(start, fText.GetTextLength(), text.back() == '\r');
}

void QMTxReportOutput::InsertHeaderField(uint32_t type) {
    const int32_t start = fText.GetTextLength();
    fText.InsertEmbeddedRef(QMEmbeddedHeaderObject(QMHeaderField::Name(type), type), QMTextPosition(start));
    FormatInserted(start, fText.GetTextLength(), false);
}

void QMTxReportOutput::FormatInserted(int32_t start, int32_t end, bool endsWithReturn) {
    QMFontDesc font = QMFontDesc::QMFontDescFromSpec(fElement.element.GetFont());
    font.SetAllValid(true);
    fText.SetFontDesc(font, QMRangeSpec(start, end), QMPrepareUndo::kNo);
    // The paragraphs the stretch starts or continues: from the one that
    // holds its first character to the one that holds its last.
    const QMRangeSpec paragraphs(start, endsWithReturn ? end - 1 : end);
    if (fElement.element.GetKind() != 0) fText.SetParagraphFormat(fElement.element.GetParagraph(), paragraphs);
    fText.SetParagraphFormat(
        QMParagraphDesc::QMParagraphDescWithLeftIndent(fElement.LeftIndent() + fElement.hangingIndent), paragraphs);
    fText.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithFirstIndent(-fElement.hangingIndent), paragraphs);
    for (const QMTabStop& tab : fTabs) fText.SetTab(tab, paragraphs);
    // A paragraph made by a return takes the flag of the one it was split
    // from: the stretch's paragraphs hold the flag of the last paragraph,
    // and only a change is written (the paragraph a closing return opens
    // keeps the flag it had).
    if (fElement.keepWithNext != fEndKeeps) {
        fText.SetKeepWithNext(fElement.keepWithNext, paragraphs);
        if (!endsWithReturn) fEndKeeps = fElement.keepWithNext;
    }
}

void QMTxReportOutput::SetFirstLineIndent(int32_t indent) {
    const int32_t end = fText.GetTextLength();
    fText.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithFirstIndent(indent), QMRangeSpec(end, end));
}

int32_t QMTxReportOutput::MeasureText(const std::string& text, const QMFontSpec& font) {
    // As the report's text is set: its fonts are given with SetFontDesc.
    return fText.MeasureTextWidth(font, text, QMTxText::QMMeasureAs::kFormatted);
}
