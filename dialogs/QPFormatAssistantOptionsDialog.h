#pragma once

// The Format Assistant Options dialog over Qt: "Scan for formatting errors
// before printing" and "Always ask me before printing", OK and Cancel.

#include <QDialog>

#include "QMFormatAssistantOptionsDialog.h"

class QCheckBox;

class QPFormatAssistantOptionsDialog : public QDialog, public QMFormatAssistantOptionsDialogImp {
public:
    explicit QPFormatAssistantOptionsDialog(QWidget* parent = nullptr);

    int Run() override;
    void SetScanBeforePrinting(bool scan) override;
    void SetAskBeforePrinting(bool ask) override;
    bool GetScanBeforePrinting() const override;
    bool GetAskBeforePrinting() const override;

    QCheckBox* fScan;
    QCheckBox* fAsk;
};
