#include "QMTxReportOutput.h"

#include <algorithm>

#include "QMEmbeddedHeaderObject.h"
#include "QMFontDesc.h"
#include "QMHeaderMgr.h"
#include "QMLog.h"
#include "QMNestedRangeSpec.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTextOptions.h"
#include "QMTxText.h"

namespace {

bool SameElement(const QMReportElementWithIndent& a, const QMReportElementWithIndent& b) {
    return a.hangingIndent == b.hangingIndent && a.keepWithNext == b.keepWithNext && a.element.Equals(b.element);
}

}  // namespace

QMTxReportOutput::~QMTxReportOutput() {
    try {
        EndReport();
    } catch (const std::exception& failure) {
        QMLog::Warning(std::string("the end of a report was not written: ") + failure.what());
    }
}

void QMTxReportOutput::ApplyElement(const QMReportElementWithIndent& element) {
    if (!SameElement(element, fElement)) Flush();
    fElement = element;
}

void QMTxReportOutput::ClearTabStops() {
    Flush();
    fTabs.clear();
}

void QMTxReportOutput::EndReport() {
    WriteHeldText();
    fText.KeepWithNext(fKept);
    fKept.clear();
}

void QMTxReportOutput::Flush() {
    if (fPending.empty()) return;
    const auto start = static_cast<int32_t>(fHeld.size());
    fHeld += fPending;
    fPending.clear();
    fSpans.push_back({start, static_cast<int32_t>(fHeld.size()), fElement, fTabs});
}

void QMTxReportOutput::WriteHeldText() {
    Flush();
    if (fHeld.empty()) return;
    // One insertion for the whole text held, then each stretch's format.
    const int32_t base = InsertRaw(fHeld);
    for (const Span& span : fSpans)
        FormatSpan(base + span.start, base + span.end, fHeld[size_t(span.end) - 1] == '\r', span.element, span.tabs);
    fHeld.clear();
    fSpans.clear();
}

void QMTxReportOutput::SetTabStop(int32_t position, int32_t kind) {
    Flush();
    fTabs.erase(std::remove_if(fTabs.begin(), fTabs.end(), [&](const QMTabStop& t) { return t.position == position; }),
                fTabs.end());
    if (kind != 0) fTabs.push_back({position, kind, true});
}

int32_t QMTxReportOutput::InsertRaw(const std::string& text) {
    const int32_t start = fText.GetTextLength();
    fText.InsertText(text, QMRangeSpec(start, start), QMKeepFormat::kNo, QMRedraw::kNo);
    return start;
}

void QMTxReportOutput::Insert(const std::string& text) { fPending += text; }

void QMTxReportOutput::InsertHeaderField(uint32_t type) {
    WriteHeldText();
    const int32_t start = fText.GetTextLength();
    fText.InsertEmbeddedRef(QMEmbeddedHeaderObject(QMHeaderField::Name(type), type), QMTextPosition(start));
    FormatInserted(start, fText.GetTextLength(), false);
}

void QMTxReportOutput::FormatInserted(int32_t start, int32_t end, bool endsWithReturn) {
    FormatSpan(start, end, endsWithReturn, fElement, fTabs);
}

void QMTxReportOutput::FormatSpan(int32_t start, int32_t end, bool endsWithReturn,
                                  const QMReportElementWithIndent& element, const std::vector<QMTabStop>& tabs) {
    QMFontDesc font = QMFontDesc::QMFontDescFromSpec(element.element.GetFont());
    font.SetAllValid(true);
    fText.SetFontDesc(font, QMRangeSpec(start, end), QMPrepareUndo::kNo);
    // The paragraphs the stretch starts or continues: from the one that
    // holds its first character to the one that holds its last.
    const QMRangeSpec paragraphs(start, endsWithReturn ? end - 1 : end);
    // The element's paragraph format, its left indent moved on by the
    // hanging indent and the first line back by it, in one change.
    QMParagraphDesc paragraph = element.element.GetKind() != 0 ? element.element.GetParagraph() : QMParagraphDesc();
    paragraph.SetLeftIndent(element.LeftIndent() + element.hangingIndent);
    paragraph.SetLeftIndentValid(true);
    paragraph.SetFirstIndent(-element.hangingIndent);
    paragraph.SetFirstIndentValid(true);
    fText.SetParagraphFormat(paragraph, paragraphs);
    fText.SetTabs(tabs, paragraphs);
    // The paragraphs the stretch writes into take its element's keeping
    // (the last one it continues as well: the last writer decides).
    const bool keep = element.keepWithNext;
    const int32_t first =
        fText.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(start), 1)).GetStart();
    while (!fKept.empty() && fKept.back() >= first) fKept.pop_back();
    if (keep) fKept.push_back(first);
    const std::string chars =
        end > start ? fText.GetText(QMRangeSpec(start, end), QMCaseStyles::kIgnore, QMObjectMarks::kKeep) : std::string();
    for (size_t at = chars.find('\r'); keep && at != std::string::npos; at = chars.find('\r', at + 1)) {
        const int32_t next = start + static_cast<int32_t>(at) + 1;
        // The paragraph a closing return opens is not the stretch's.
        if (next < end) fKept.push_back(next);
    }
}

void QMTxReportOutput::SetFirstLineIndent(int32_t indent) {
    WriteHeldText();
    const int32_t end = fText.GetTextLength();
    fText.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithFirstIndent(indent), QMRangeSpec(end, end));
}

int32_t QMTxReportOutput::MeasureText(const std::string& text, const QMFontSpec& font) {
    // As the report's text is set: its fonts are given with SetFontDesc.
    return fText.MeasureTextWidth(font, text, QMTxText::QMMeasureAs::kFormatted);
}
