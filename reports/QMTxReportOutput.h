#pragma once

// A report written into a text object (the new report document's text):
// each inserted stretch takes the character format of the element applied
// last, and the paragraphs it touches take the element's paragraph format
// and the tab stops set since. Measuring is the text's own.
//
// The text is held and goes into the text object in one insertion when the
// report ends (EndReport), each stretch written in one element and tab
// stops then given its format; the paragraphs kept with the next are
// marked then, all at once. (Insertions one by one would have the text
// object tidy and balance its records and lay the text out each time.)

#include <cstdint>
#include <string>
#include <vector>

#include "QMReportOutput.h"
#include "QMTabStop.h"

class QMTxText;

class QMTxReportOutput : public QMReportOutput {
public:
    explicit QMTxReportOutput(QMTxText& text) : fText(text) {}

    ~QMTxReportOutput() override;
    QMTxReportOutput(const QMTxReportOutput&) = delete;
    QMTxReportOutput& operator=(const QMTxReportOutput&) = delete;

    void ApplyElement(const QMReportElementWithIndent& element) override;
    void Insert(const std::string& text) override;
    void SetTabStop(int32_t position, int32_t kind) override;
    void ClearTabStops() override;
    void SetFirstLineIndent(int32_t indent) override;
    int32_t MeasureText(const std::string& text, const QMFontSpec& font) override;
    void SetHeaderFooter(const QMReportHeaderFooter& headerFooter) override { fHeaderFooter = headerFooter; }
    void EndReport() override;

    const QMReportHeaderFooter& GetHeaderFooter() const { return fHeaderFooter; }
    // A page header field (QMHeaderField's types) at the end, in the
    // element's format.
    void InsertHeaderField(uint32_t type);

protected:
    QMTxText& GetText() const { return fText; }
    // Puts the text at the end as it is, unformatted; answers where it
    // starts. The caller formats it once with FormatInserted.
    int32_t InsertRaw(const std::string& text);
    // The format of the element applied last over [start, end) and its
    // paragraphs.
    void FormatInserted(int32_t start, int32_t end, bool endsWithReturn);
    // Ends the stretch of the element and tab stops in force.
    void Flush();
    // Puts the text held back into the text object, formatted.
    void WriteHeldText();
    void FormatSpan(int32_t start, int32_t end, bool endsWithReturn, const QMReportElementWithIndent& element,
                    const std::vector<QMTabStop>& tabs);

private:
    struct Span;
    static bool SameParagraphs(const Span& a, const Span& b);
    // The element's font over [start, end).
    void SetFont(int32_t start, int32_t end, const QMReportElementWithIndent& element);
    // The element's paragraph format and the tabs over the paragraphs that
    // [start, end) writes into.
    void SetParagraphs(int32_t start, int32_t end, bool endsWithReturn, const QMReportElementWithIndent& element,
                       const std::vector<QMTabStop>& tabs);
    // Notes the paragraphs [start, end) writes into as kept with the next,
    // or not.
    void MarkKept(int32_t start, int32_t end, bool keep);

    QMTxText& fText;
    QMReportElementWithIndent fElement;
    std::vector<QMTabStop> fTabs;
    QMReportHeaderFooter fHeaderFooter;
    std::string fPending;  // written in fElement and fTabs since the last stretch
    struct Span {
        int32_t start;  // in fHeld
        int32_t end;
        QMReportElementWithIndent element;
        std::vector<QMTabStop> tabs;
    };
    std::string fHeld;  // the stretches ended, not yet in the text object
    std::vector<Span> fSpans;
    // The paragraphs to keep with the next, by their first offsets.
    std::vector<int32_t> fKept;
};
