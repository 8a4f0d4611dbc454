/*
 * Asks with two buttons whether to open a file as script or text. Each button records its answer
 * in fOpenAsText and accepts the dialog, and Run turns the result into a QMOpenAsChoice.
 */
#include "QPOpenFileAsDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPOpenFileAsDlg::QPOpenFileAsDlg(QWidget* parent)
    : QDialog(parent), fScript(new QPushButton("&Script", this)), fText(new QPushButton("&Text", this)) {
    setWindowTitle("Open File As");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Open file as script or text document?", this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fScript);
    buttons->addWidget(fText);
    layout->addLayout(buttons);
    fScript->setDefault(true);
    connect(fScript, &QPushButton::clicked, this, [this] {
        fOpenAsText = false;
        accept();
    });
    connect(fText, &QPushButton::clicked, this, [this] {
        fOpenAsText = true;
        accept();
    });
}

QMOpenAsChoice QPOpenFileAsDlg::Run() {
    // Checked first, because after a cancel fOpenAsText holds no answer from the writer.
    if (exec() != QDialog::Accepted) return QMOpenAsChoice::kCancel;
    return fOpenAsText ? QMOpenAsChoice::kText : QMOpenAsChoice::kScript;
}
