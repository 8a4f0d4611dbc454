#pragma once

// The seven report dialogs, each a Qt dialog that is also its report's
// model: a bold heading, the report's own options, "&Font:" and OK and
// Cancel. OK stores the choices, closes the dialog and runs the report;
// Cancel runs nothing (the preferences are saved as they were loaded).

#include <cstdint>

class QMSPDocument;
class QWidget;

// Runs the dialog of the report kind (a report command's identifier) over
// the script, modally; nothing for a kind that is none of the reports.
// Answers whether the dialog was confirmed.
bool QPRunReportDialog(int32_t kind, QMSPDocument& script, QWidget* parent);
