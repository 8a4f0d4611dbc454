#pragma once

// The print dialog over Qt's: it starts at the settings' printer (the
// default printer when none was chosen) and, when the writer confirms,
// stores the chosen printer in the settings and the chosen pages as their
// page-range text ("2-5"; empty for all pages). The script print dialog
// adds the script's options on a tab of their own, with printing
// backwards as Qt's reversed page order, and on confirming fills the
// program-wide print options and saves them.

#include <string>
#include <vector>

#include "QMPrintDialog.h"

class QPrinter;

enum class QMPrintDialogKind { kGeneric, kScript };

class QPPrintDialog : public QMPrintDialog {
public:
    // `revisionLabels`: the script's revision sets, for the script dialog.
    explicit QPPrintDialog(QMPrintDialogKind kind = QMPrintDialogKind::kGeneric,
                           std::vector<std::string> revisionLabels = {});

    bool RunDialog(QMPrintSpec& spec) override;

    // The page-range text of the printer's chosen pages.
    static std::string RangeTextOf(const QPrinter& printer);

private:
    QMPrintDialogKind fKind;
    std::vector<std::string> fRevisionLabels;
};
