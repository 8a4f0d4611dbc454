#pragma once

// The reports' windows and dialogs, program-wide: a report command's
// dialog runs through it, and the report it makes is written into a new
// document window it opens. Without a window system the null factory runs
// no dialog and opens no window.

#include <cstdint>
#include <memory>
#include <string>

#include "QMAbstractSingleton.h"

class QMDocument;
class QMReportOutput;

// Where a report writes: the new document's text; after the run the window
// takes its title and shows the top of the report.
class QMReportTarget {
public:
    virtual ~QMReportTarget() = default;
    virtual QMReportOutput& GetOutput() = 0;
    // The window's title; the insertion point to the start, scrolled to
    // the top.
    virtual void Finish(const std::string& title) = 0;
};

class QMReportFactory : public QMAbstractSingleton<QMReportFactory> {
public:
    // The dialog of the report command over the document (a script),
    // modally; OK makes the report. False for a command that is no report
    // or a document that is no script, and where no dialog is shown.
    virtual bool RunReportDialog(int32_t /*commandID*/, QMDocument& /*document*/) { return false; }
    // A new text document in a window of its own, for a report; null when
    // no window could open.
    virtual std::unique_ptr<QMReportTarget> CreateTextReportWindow() { return nullptr; }
    // A new script in a window of its own, for the script report.
    virtual std::unique_ptr<QMReportTarget> CreateScriptReportWindow() { return nullptr; }
};

// Registered where there are no report windows.
class QMNullReportFactory : public QMReportFactory {};
