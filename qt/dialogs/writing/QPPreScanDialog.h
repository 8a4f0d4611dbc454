#pragma once

// The question asked before a script prints, over Qt: the text, the
// buttons "Scan Now" (the default) and "Print Now", and two check boxes
// (always scan without asking; turn the Format Assistant off). Escape or
// the close box answer Print Now.

#include <QDialog>

#include "QMPreScanDialogImp.h"

class QCheckBox;

class QPPreScanDialog : public QDialog, public QMPreScanDialogImp {
public:
    explicit QPPreScanDialog(QWidget* parent = nullptr);

    QMPreScanChoice Run() override;
    bool GetDoNotAsk() const override;
    bool GetTurnOff() const override;

private:
    QCheckBox* fDoNotAsk;
    QCheckBox* fTurnOff;
};
