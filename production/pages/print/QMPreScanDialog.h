#pragma once

// The question asked before a script prints: "Format Assistant can scan
// your script for any formatting errors so you can correct them before
// printing." The writer scans first or prints at once, and may ask never
// to be asked again (always scanning) or turn the Format Assistant off.
// The platform dialog comes from the Format Assistant factory.

#include "QMModalDialog.h"
#include "QMPreScanDialogImp.h"

class QMPreScanDialog : public QMModalDialog<QMPreScanDialogImp> {
public:
    // Without a registered factory (or a dialog from it) the question is
    // not shown and cancels.
    QMPreScanDialog();

    QMPreScanChoice Run();
    bool GetDoNotAsk() const;
    bool GetTurnOff() const;
};
