#pragma once

// Where a report writes: the text of the new report document. A report
// never formats text after inserting it: it applies an element at the
// insertion point and then inserts there, so each insertion follows the
// previous one. The page header and footer are handed over whole.

#include <cstdint>
#include <string>
#include <vector>

#include "QMFontSpec.h"
#include "QMReportElement.h"

class QMElementList;
class QMSPText;

// Tab stop kinds: 1 left, 3 right; 0 removes the stop.
namespace QMReportTab {
inline constexpr int32_t kRemove = 0;
inline constexpr int32_t kLeft = 1;
inline constexpr int32_t kRight = 3;
}  // namespace QMReportTab

// The standard page header and footer: the header shows the title line and
// the page number flush right (from the second page on), then any further
// lines; the footer shows the date flush right on every page.
struct QMReportHeaderFooter {
    QMReportElementWithIndent header;
    QMReportElementWithIndent footer;
    std::string titleLine;
    // Lines under the title line, each with its tab stops (kind, position).
    struct Line {
        std::string text;
        std::vector<std::pair<int32_t, int32_t>> tabs;
        QMReportElementWithIndent element;
    };
    std::vector<Line> extraLines;
};

class QMReportOutput {
public:
    virtual ~QMReportOutput() = default;

    // The element's font and paragraph format at the insertion point; the
    // left indent grows by the hanging indent and the first line goes back
    // by it.
    virtual void ApplyElement(const QMReportElementWithIndent& element) = 0;
    virtual void Insert(const std::string& text) = 0;
    // On the paragraph at the insertion point.
    virtual void SetTabStop(int32_t position, int32_t kind) = 0;
    virtual void ClearTabStops() = 0;
    // Only the first-line indent of the paragraph at the insertion point.
    virtual void SetFirstLineIndent(int32_t indent) = 0;
    virtual int32_t MeasureText(const std::string& text, const QMFontSpec& font) = 0;
    // The longest start of the text that fits the width.
    virtual std::string TruncateText(const std::string& text, int32_t width, const QMFontSpec& font);
    virtual void SetHeaderFooter(const QMReportHeaderFooter& headerFooter) = 0;
    // The report is written: an output that holds text or formats back
    // puts them in now.
    virtual void EndReport() {}
    // A script document's output takes the source script's element list
    // before anything is written. A text output ignores it.
    virtual void TakeElements(const QMElementList& /*elements*/) {}
    // The source's paragraph [start, end), whose text (with its closing
    // return, if any) is `text`: a script document's output copies it
    // whole with its formats and element, and gives it the scene number
    // when that is not empty; a text output inserts the text.
    virtual void CopyScriptParagraph(QMSPText& /*source*/, int32_t /*start*/, int32_t /*end*/, const std::string& text,
                                     const std::string& /*sceneNumber*/) {
        Insert(text);
    }
};

// A report text in memory: the characters, "\r" between paragraphs, the
// header and footer as given; fonts measured as the program's report font
// draws (every character 0.6 of the size wide, as Courier). What tests
// read, and the report window's source.
class QMPlainReportOutput : public QMReportOutput {
public:
    void ApplyElement(const QMReportElementWithIndent& element) override;
    void Insert(const std::string& text) override { fText += text; }
    void SetTabStop(int32_t, int32_t) override {}
    void ClearTabStops() override {}
    void SetFirstLineIndent(int32_t) override {}
    int32_t MeasureText(const std::string& text, const QMFontSpec& font) override;
    void SetHeaderFooter(const QMReportHeaderFooter& headerFooter) override { fHeaderFooter = headerFooter; }

    const std::string& GetText() const { return fText; }
    // The paragraphs, split at "\r".
    std::vector<std::string> GetLines() const;
    const QMReportHeaderFooter& GetHeaderFooter() const { return fHeaderFooter; }
    int32_t GetElementsApplied() const { return fApplied; }

private:
    std::string fText;
    QMReportHeaderFooter fHeaderFooter;
    int32_t fApplied = 0;
};
