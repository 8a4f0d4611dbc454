#include "QMTxReportOutput.h"

#include <algorithm>

#include "QMFontDesc.h"
#include "QMRangeSpec.h"
#include "QMTextOptions.h"
#include "QMTxText.h"

void QMTxReportOutput::ApplyElement(const QMReportElementWithIndent& element) { fElement = element; }

void QMTxReportOutput::SetTabStop(int32_t position, int32_t kind) {
    fTabs.erase(std::remove_if(fTabs.begin(), fTabs.end(), [&](const QMTabStop& t) { return t.position == position; }),
                fTabs.end());
    if (kind != 0) fTabs.push_back({position, kind, true});
}

void QMTxReportOutput::Insert(const std::string& text) {
    if (text.empty()) return;
    const int32_t start = fText.GetTextLength();
    fText.InsertText(text, QMRangeSpec(start, start), QMKeepFormat::kNo, QMRedraw::kNo);
    const int32_t end = fText.GetTextLength();
    QMFontDesc font = QMFontDesc::QMFontDescFromSpec(fElement.element.GetFont());
    font.SetAllValid(true);
    fText.SetFontDesc(font, QMRangeSpec(start, end), QMPrepareUndo::kNo);
    // The paragraphs the stretch starts or continues: from the one that
    // holds its first character to the one that holds its last.
    const QMRangeSpec paragraphs(start, text.back() == '\r' ? end - 1 : end);
    if (fElement.element.GetKind() != 0) fText.SetParagraphFormat(fElement.element.GetParagraph(), paragraphs);
    fText.SetParagraphFormat(
        QMParagraphDesc::QMParagraphDescWithLeftIndent(fElement.LeftIndent() + fElement.hangingIndent), paragraphs);
    fText.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithFirstIndent(-fElement.hangingIndent), paragraphs);
    for (const QMTabStop& tab : fTabs) fText.SetTab(tab, paragraphs);
}

void QMTxReportOutput::SetFirstLineIndent(int32_t indent) {
    const int32_t end = fText.GetTextLength();
    fText.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithFirstIndent(indent), QMRangeSpec(end, end));
}

int32_t QMTxReportOutput::MeasureText(const std::string& text, const QMFontSpec& font) {
    return fText.MeasureTextWidth(font, text);
}
