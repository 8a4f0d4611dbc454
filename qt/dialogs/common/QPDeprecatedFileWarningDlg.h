#pragma once

// The old-format warning over Qt: a message box with an OK button and a
// check box that asks not to show the warning again.

#include "QMDeprecatedFileWarningDlg.h"

class QPDeprecatedFileWarningDlg : public QMDeprecatedFileWarningDlgImp {
public:
    using QMDeprecatedFileWarningDlgImp::QMDeprecatedFileWarningDlgImp;
    // kQMAlertYes when OK ended it, kQMAlertCancel otherwise; the check
    // box's state is kept either way.
    int Run() override;
};
