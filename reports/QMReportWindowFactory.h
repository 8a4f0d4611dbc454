#pragma once

// How a report reaches its window: the platform opens a new, empty report
// document in a window of its own and hands over where the report writes;
// after the run it titles the window and shows the top of the report.
// Without a platform (none bound) no report window opens.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"

class QMReportOutput;

class QMReportTarget {
public:
    virtual ~QMReportTarget() = default;
    virtual QMReportOutput& GetOutput() = 0;
    // The window's title; the insertion point to the start, scrolled to
    // the top.
    virtual void Finish(const std::string& title) = 0;
};

class QMReportWindowFactory : public QMAbstractSingleton<QMReportWindowFactory> {
public:
    ~QMReportWindowFactory() override = default;
    // A new report document in its window: a script document when asked
    // for one (the script report), else a text document. Null when no
    // window could open.
    virtual std::unique_ptr<QMReportTarget> OpenReportDocument(bool scriptDocument) = 0;
};
