#pragma once

// The print dialog a printer shows before its job: the common-dialog
// factory's dialog for the document, run on the job's print settings
// (shared, so the writer's choices reach the job). False when the writer
// cancels or no dialog can be made.

class QMDocument;
class QMPrintSpec;

bool QMRunPrintDialog(QMDocument* document, const QMPrintSpec& spec);
