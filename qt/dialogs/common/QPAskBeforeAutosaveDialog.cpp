/*
 * Asks the writer how to handle a save that Auto-Save is about to make. The constructor builds the
 * widgets and wires their signals, and Run fills in the texts held by the base class, runs the
 * dialog modally and hands the two check boxes back through SetChoices. The buttons end the dialog
 * with alert codes in place of Qt's Accepted and Rejected, so Run has only the rejected case to
 * translate.
 */
#include "QPAskBeforeAutosaveDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "QMAlert.h"
#include "QPConvert.h"

QPAskBeforeAutosaveDialog::QPAskBeforeAutosaveDialog(const std::string& message, const std::string& caption,
                                                     const std::string& saveText)
    : QDialog(QApplication::activeWindow()),
      QMAskBeforeAutosaveDlgImp(message, caption, saveText),
      fMessage(new QLabel(this)),
      fSave(new QPushButton(tr("&Save"), this)),
      fDontSave(new QPushButton(tr("&Don't Save"), this)),
      fDontAskAgain(new QCheckBox(tr("Do not ask me this again but keep Auto-Save on"), this)),
      fTurnOff(new QCheckBox(tr("Turn Auto-Save off"), this)) {
    fMessage->setWordWrap(true);
    fSave->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fSave);
    buttons->addWidget(fDontSave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fMessage);
    layout->addWidget(fDontAskAgain);
    layout->addWidget(fTurnOff);
    layout->addLayout(buttons);
    // Ties the window to its size hint, so it resizes itself once Run has set the wrapped message.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(fTurnOff, &QCheckBox::toggled, fDontAskAgain, [this](bool off) { fDontAskAgain->setEnabled(!off); });
    connect(fSave, &QPushButton::clicked, this, [this] { done(kQMAlertYes); });
    connect(fDontSave, &QPushButton::clicked, this, [this] { done(kQMAlertNo); });
}

// Escape rejects: Cancel. A box greyed after it was checked still counts.
int QPAskBeforeAutosaveDialog::Run() {
    setWindowTitle(QPToQString(GetCaption()));
    fMessage->setText(QPToQString(GetMessage()));
    if (!GetSaveButtonText().empty()) fSave->setText(QPToQString(GetSaveButtonText()));
    const int result = exec();
    SetChoices(fDontAskAgain->isChecked(), fTurnOff->isChecked());
    // Rejected is 0 and the buttons end with 2 (Yes) or 3 (No), so a 0 can only come from a
    // rejection.
    return result == QDialog::Rejected ? kQMAlertCancel : result;
}
