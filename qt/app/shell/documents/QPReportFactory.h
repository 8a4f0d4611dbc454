#pragma once

// The reports' windows: each report opens a new document in a window of
// the main window's document area and is written into its text; then the
// window takes its title and shows the top of the report. A report
// command runs its dialog (QPRunReportDialog) over the script it was
// given.

#include <memory>

#include "QMReportFactory.h"

class QPReportFactory : public QMReportFactory {
public:
    bool RunReportDialog(int32_t commandID, QMDocument& document) override;
    // A new rich text document.
    std::unique_ptr<QMReportTarget> CreateTextReportWindow() override;
    // A new, empty script (the script report asked for in a script).
    std::unique_ptr<QMReportTarget> CreateScriptReportWindow() override;
};
