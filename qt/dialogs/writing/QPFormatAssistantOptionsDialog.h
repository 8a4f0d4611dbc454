#pragma once

// The Format Assistant's printing settings: "Scan for formatting errors
// before printing" and "Always ask me before printing". The page shows them
// in the Format Assistant Options dialog (with OK and Cancel) and in
// Tools > Options, where it reads the two preferences when it is made and
// writes them back when the sheet ends with OK.

#include <QDialog>
#include <QWidget>

#include "QMFormatAssistantOptionsDialog.h"

class QCheckBox;

class QPFormatAssistantOptionsPage : public QWidget {
public:
    explicit QPFormatAssistantOptionsPage(QWidget* parent = nullptr);

    // Shows the stored preferences.
    void Load();
    // Stores what the page shows.
    void Apply() const;

    QCheckBox* fScan;
    QCheckBox* fAsk;
};

class QPFormatAssistantOptionsDialog : public QDialog, public QMFormatAssistantOptionsDialogImp {
public:
    explicit QPFormatAssistantOptionsDialog(QWidget* parent = nullptr);

    int Run() override;
    void SetScanBeforePrinting(bool scan) override;
    void SetAskBeforePrinting(bool ask) override;
    bool GetScanBeforePrinting() const override;
    bool GetAskBeforePrinting() const override;

    QPFormatAssistantOptionsPage* fPage;
};
