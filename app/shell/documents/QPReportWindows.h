#pragma once

// The report windows: each report opens a new rich text document in a
// window of the main window's document area and is written into its
// text; then the window takes its title and shows the top of the report.
// The report commands of a script window run their dialogs
// (QPRunReportDialog) over its script.

#include <memory>

#include "QMReportWindowFactory.h"

class QPReportWindows : public QMReportWindowFactory {
public:
    // A script report asked for in a script document opens a text
    // document too.
    std::unique_ptr<QMReportTarget> OpenReportDocument(bool scriptDocument) override;
};
