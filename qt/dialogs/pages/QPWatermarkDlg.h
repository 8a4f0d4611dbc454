#pragma once

// The Watermark dialog over Qt: one field with the document's watermark
// (57 characters at most), shown whole and selected. OK makes the field's
// text the watermark printed across every page (an empty field prints
// none) and marks the document modified; Cancel changes nothing.

#include <QDialog>

#include "QMWatermarkCommand.h"
#include "QMWatermarkDialogFactory.h"

class QLineEdit;

class QPWatermarkDlg : public QDialog {
public:
    QPWatermarkDlg(QMWatermarkDialog& model, QWidget* parent = nullptr);
    QLineEdit& TextField() const { return *fText; }
    void accept() override;

private:
    QMWatermarkDialog& fModel;
    QLineEdit* fText = nullptr;
};

// The model whose Run shows the dialog modally over the active window.
class QPWatermarkDialog : public QMWatermarkDialog {
public:
    using QMWatermarkDialog::QMWatermarkDialog;
    void Run() override;
};

class QPWatermarkDialogFactory : public QMWatermarkDialogFactory {
public:
    QMWatermarkDialog* Create(QMDocument& document) override;
};
