#pragma once

// The base of every report: the source script's text, the output it
// writes into, its preferences and the script's title. A report is made
// for one run, stepped under a progress dialog until DoStep answers false
// (Run), and destroyed.
//
// Report kinds are the report commands' identifiers (QMReportKind).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMCommandIDs.h"
#include "QMElementType.h"
#include "QMIncrementalActionTaker.h"
#include "QMReportElement.h"
#include "QMReportOutput.h"

class QMReportPrefs;
class QMSPText;
class QMScript;

// A report is known by the command that asks for it.
namespace QMReportKind {
inline constexpr int32_t kScene = QMCommandIDs::kSceneReport;
inline constexpr int32_t kLocation = QMCommandIDs::kLocationReport;
inline constexpr int32_t kCharacter = QMCommandIDs::kCharacterReport;
inline constexpr int32_t kCast = QMCommandIDs::kCastReport;
inline constexpr int32_t kScript = QMCommandIDs::kScriptReport;
inline constexpr int32_t kScriptNote = QMCommandIDs::kScriptNoteReport;
inline constexpr int32_t kStatistics = QMCommandIDs::kStatisticsReport;
}  // namespace QMReportKind

// Element type codes the reports read.
namespace QMReportType = QMElementTypeCode;

// The report indent step: a quarter inch.
inline constexpr int32_t kQMReportIndent = 18;

class QMReportImp : public QMIncrementalActionTaker {
public:
    QMReportImp(const std::string& title, QMSPText& source, QMReportOutput& output, QMReportPrefs& prefs);
    ~QMReportImp() override = default;
    QMReportImp(const QMReportImp&) = delete;
    QMReportImp& operator=(const QMReportImp&) = delete;

    // The report of the kind; any kind it does not know gives the
    // statistics report. The preferences must be the kind's own class.
    static std::unique_ptr<QMReportImp> CreateReport(int32_t kind, QMSPText& source, QMReportOutput& output,
                                                     QMReportPrefs& prefs, const std::string& title);

    void OnDone() override {}
    virtual std::string GetReportName() const = 0;
    virtual std::string GetProgressText() const = 0;
    virtual std::string GetTitleSuffix() const = 0;
    // Steps the report to its end under a progress dialog (through the
    // dialog factory; none without a window).
    virtual void Run();
    // Steps to the end without a progress dialog.
    void RunToEnd();

    // The title without its extension, then the suffix.
    std::string GetTitleLine() const;

protected:
    // The title line in element 1, then an empty paragraph.
    void WriteTitle();
    // The standard page header (title line, page number) and footer (date),
    // with further header lines.
    void WriteHeaderAndFooter(std::vector<QMReportHeaderFooter::Line> extraLines = {});
    // The preferences' element of the kind, hanging indent 0.
    QMReportElementWithIndent Element(int32_t kind) const;
    void Apply(const QMReportElementWithIndent& element) { fOut.ApplyElement(element); }
    void Insert(const std::string& text) { fOut.Insert(text); }
    // Runs the jobs, the collector first, then this report.
    void RunJobs(std::vector<QMIncrementalActionTaker*> jobs);

    // One paragraph of the source: its range (the end past its return) and
    // its text without the return.
    struct Paragraph {
        int32_t start = 0;
        int32_t end = 0;
        int32_t type = 0;
        std::string text;
    };
    Paragraph ParagraphAt(int32_t offset);
    int32_t TextLength() const { return static_cast<int32_t>(fChars.size()); }
    QMScript& Script() const;
    std::string PageLabelAt(int32_t offset) const;
    int32_t PageIndexAt(int32_t offset) const;

    QMSPText& fSource;
    QMReportOutput& fOut;
    QMReportPrefs& fPrefs;
    std::string fTitle;
    std::string fChars;  // the source's characters when the report was made
};
