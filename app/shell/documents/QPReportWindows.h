#pragma once

// The report windows: each report opens a new document in a
// window of the main window's document area and is written into its
// text; then the window takes its title and shows the top of the report.
// The report commands of a script window run their dialogs
// (QPRunReportDialog) over its script.

#include <memory>

#include "QMReportWindowFactory.h"

class QPReportWindows : public QMReportWindowFactory {
public:
    // The script report asked for in a script document opens a new,
    // empty script; every other report a rich text document.
    std::unique_ptr<QMReportTarget> OpenReportDocument(bool scriptDocument) override;
};
