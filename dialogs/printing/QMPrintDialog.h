#pragma once

// The print dialog that a print manager shows before a job: the writer
// chooses the printer and the pages. Made by the common-dialog factory
// for the document being printed.

class QMPrintSpec;

class QMPrintDialog {
public:
    virtual ~QMPrintDialog() = default;

    // Shows the dialog over the print settings. True when the writer
    // confirmed: the settings then hold the chosen printer and the
    // page-range text; otherwise they are left as they were.
    virtual bool RunDialog(QMPrintSpec& spec) = 0;
};

// Where there is no print dialog to show: every job is cancelled, so that
// nothing prints unasked.
class QMNullPrintDialog : public QMPrintDialog {
public:
    bool RunDialog(QMPrintSpec&) override { return false; }
};
