#pragma once

// A report written into a text object (the new report document's text):
// each inserted stretch takes the character format of the element applied
// last, and the paragraphs it touches take the element's paragraph format
// and the tab stops set since. Measuring is the text's own.

#include <cstdint>
#include <string>
#include <vector>

#include "QMReportOutput.h"
#include "QMTabStop.h"

class QMTxText;

class QMTxReportOutput : public QMReportOutput {
public:
    explicit QMTxReportOutput(QMTxText& text) : fText(text) {}

    void ApplyElement(const QMReportElementWithIndent& element) override;
    void Insert(const std::string& text) override;
    void SetTabStop(int32_t position, int32_t kind) override;
    void ClearTabStops() override { fTabs.clear(); }
    void SetFirstLineIndent(int32_t indent) override;
    int32_t MeasureText(const std::string& text, const QMFontSpec& font) override;
    void SetHeaderFooter(const QMReportHeaderFooter& headerFooter) override { fHeaderFooter = headerFooter; }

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

private:

    QMTxText& fText;
    QMReportElementWithIndent fElement;
    std::vector<QMTabStop> fTabs;
    QMReportHeaderFooter fHeaderFooter;
    bool fEndKeeps = false;  // the last paragraph keeps with the next
};
