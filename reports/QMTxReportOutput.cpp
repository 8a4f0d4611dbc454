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
    // One insertion for the whole text held, then the formats. Stretches
    // next to each other in the same font take it in one change, and in the
    // same paragraph format and tabs take those in one change: formatting a
    // range, the text tidies the records of the whole text.
    const int32_t base = InsertRaw(fHeld);
    const auto endsWithReturn = [&](const Span& span) { return fHeld[size_t(span.end) - 1] == '\r'; };
    for (size_t i = 0; i < fSpans.size();) {
        size_t next = i + 1;
        while (next < fSpans.size() && fSpans[next].element.element.GetFont() == fSpans[i].element.element.GetFont())
            ++next;
        SetFont(base + fSpans[i].start, base + fSpans[next - 1].end, fSpans[i].element);
        i = next;
    }
    for (size_t i = 0; i < fSpans.size();) {
        size_t next = i + 1;
        while (next < fSpans.size() && SameParagraphs(fSpans[next], fSpans[i])) ++next;
        const Span& last = fSpans[next - 1];
        SetParagraphs(base + fSpans[i].start, base + last.end, endsWithReturn(last), fSpans[i].element,
                      fSpans[i].tabs);
        i = next;
    }
    for (const Span& span : fSpans)
        MarkKept(base + span.start, base + span.end, span.element.keepWithNext);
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
    SetFont(start, end, element);
    SetParagraphs(start, end, endsWithReturn, element, tabs);
    MarkKept(start, end, element.keepWithNext);
}

// Whether the two stretches give their paragraphs the same format and tabs.
bool QMTxReportOutput::SameParagraphs(const Span& a, const Span& b) {
    const bool plainA = a.element.element.GetKind() == 0;
    const bool plainB = b.element.element.GetKind() == 0;
    return a.tabs == b.tabs && a.element.hangingIndent == b.element.hangingIndent && plainA == plainB &&
           a.element.LeftIndent() == b.element.LeftIndent() &&
           (plainA || a.element.element.GetParagraph().Equals(b.element.element.GetParagraph()));
}

void QMTxReportOutput::SetFont(int32_t start, int32_t end, const QMReportElementWithIndent& element) {
    QMFontDesc font = QMFontDesc::QMFontDescFromSpec(element.element.GetFont());
    font.SetAllValid(true);
    fText.SetFontDesc(font, QMRangeSpec(start, end), QMPrepareUndo::kNo);
}

void QMTxReportOutput::SetParagraphs(int32_t start, int32_t end, bool endsWithReturn,
                                     const QMReportElementWithIndent& element, const std::vector<QMTabStop>& tabs) {
    // The paragraphs the stretch starts or continues: from the one that
    // holds its first character to the one that holds its last.
    const QMRangeSpec paragraphs(start, endsWithReturn ? end - 1 : end);
    // The element's paragraph format, its left indent moved on by the
    // hanging indent and the first line back by it, and the tab stops, in
    // one change.
    QMParagraphDesc paragraph = element.element.GetKind() != 0 ? element.element.GetParagraph() : QMParagraphDesc();
    paragraph.SetLeftIndent(element.LeftIndent() + element.hangingIndent);
    paragraph.SetLeftIndentValid(true);
    paragraph.SetFirstIndent(-element.hangingIndent);
    paragraph.SetFirstIndentValid(true);
    fText.FormatParagraphs(paragraph, tabs, paragraphs);
}

void QMTxReportOutput::MarkKept(int32_t start, int32_t end, bool keep) {
    // The paragraphs the stretch writes into take its element's keeping
    // (the last one it continues as well: the last writer decides).
    const int32_t first =
        fText.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(start), 1)).GetStart();
    while (!fKept.empty() && fKept.back() >= first) fKept.pop_back();
    if (!keep) return;
    fKept.push_back(first);
    const std::string chars =
        end > start ? fText.GetText(QMRangeSpec(start, end), QMCaseStyles::kIgnore, QMObjectMarks::kKeep) : std::string();
    for (size_t at = chars.find('\r'); at != std::string::npos; at = chars.find('\r', at + 1)) {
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
