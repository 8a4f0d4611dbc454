#pragma once

// The print dialog over Qt's: it starts at the settings' printer (the
// default printer when none was chosen) and, when the writer confirms,
// stores the chosen printer in the settings and the chosen pages as their
// page-range text ("2-5"; empty for all pages).

#include <string>

#include "QMPrintDialog.h"

class QPrinter;
class QWidget;

class QPPrintDialog : public QMPrintDialog {
public:
    bool RunDialog(QMPrintSpec& spec) override;

    // The page-range text of the printer's chosen pages.
    static std::string RangeTextOf(const QPrinter& printer);
};
