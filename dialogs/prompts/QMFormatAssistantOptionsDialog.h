#pragma once

// The Format Assistant Options dialog: whether a script is scanned for
// formatting errors before it prints, and whether the writer is asked
// first. The platform dialog comes from the Format Assistant factory.

#include "QMModalDialog.h"

class QMFormatAssistantOptionsDialogImp {
public:
    virtual ~QMFormatAssistantOptionsDialogImp() = default;
    // Modal; 0 for OK, 1 for Cancel.
    virtual int Run() = 0;
    virtual void SetScanBeforePrinting(bool scan) = 0;
    virtual void SetAskBeforePrinting(bool ask) = 0;
    virtual bool GetScanBeforePrinting() const = 0;
    virtual bool GetAskBeforePrinting() const = 0;
};

class QMFormatAssistantOptionsDialog : public QMModalDialog<QMFormatAssistantOptionsDialogImp> {
public:
    static constexpr int kOK = 0;
    static constexpr int kCancel = 1;

    // Without a factory (or a dialog from it) Run answers Cancel.
    QMFormatAssistantOptionsDialog();
    int Run();
};
