#pragma once

// Mores and Continueds over Qt: the four marks a page break puts into a
// script (dialogue at the bottom of a page and the top of the next, scene
// likewise), each shown or not with its text (16 characters at most),
// their font, numbered scene continueds ("CONTINUED (#)") and automatic
// character continueds. Works on the model's copy; OK applies it to the
// script and the pages follow.

#include <QDialog>

#include <array>

#include "QMMoreContinuedDialog.h"
#include "QMMoreContinuedDialogFactory.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class QPMoreContinuedsDlg : public QDialog {
public:
    static constexpr int kMaxMarkLength = 16;

    QPMoreContinuedsDlg(QMMoreContinuedDialog& model, QWidget* parent = nullptr);

    // Index 0 dialogue bottom, 1 dialogue top, 2 scene bottom, 3 scene top.
    QCheckBox& ShownBox(int index) const { return *fShown[index]; }
    QLineEdit& MarkField(int index) const { return *fTexts[index]; }
    QCheckBox& NumberedBox() const { return *fNumbered; }
    QCheckBox& AutomaticBox() const { return *fAutomatic; }
    QLabel& FontInfo() const { return *fFontInfo; }

    void accept() override;

private:
    void ShowFont();
    void ChooseFont();

    QMMoreContinuedDialog& fModel;
    std::array<QCheckBox*, 4> fShown{};
    std::array<QLineEdit*, 4> fTexts{};
    QCheckBox* fNumbered = nullptr;
    QCheckBox* fAutomatic = nullptr;
    QLabel* fFontInfo = nullptr;
};

// The model whose Run shows the dialog modally over the active window.
class QPMoreContinuedDialog : public QMMoreContinuedDialog {
public:
    using QMMoreContinuedDialog::QMMoreContinuedDialog;
    bool Run() override;
};

class QPMoreContinuedDialogFactory : public QMMoreContinuedDialogFactory {
public:
    QMMoreContinuedDialog* Create(QMScript& script) override;
};
