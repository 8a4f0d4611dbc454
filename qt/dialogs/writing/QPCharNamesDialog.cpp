/*
 * Takes what is typed in the prefix field through the base class's search into the list and the
 * count, and sends a selected row back through the base class into the script's text. LookUp and
 * AddToTypefill here hide base methods of the same names, so the calls to the base are qualified;
 * without that they would recurse. The base works on the script's text, while the dialog keeps the
 * document itself to mark it modified.
 */
#include "QPCharNamesDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMSPDocument.h"
#include "QPConvert.h"

QPCharNamesDialog::QPCharNamesDialog(QMSPDocument* script, QWidget* parent, std::string databasePath)
    : QDialog(parent),
      QMCharacterNamesDialog(script ? &script->GetSPText() : nullptr, std::move(databasePath)),
      fScript(script) {
    setObjectName(QStringLiteral("NamesDatabaseDialog"));
    setWindowTitle(QStringLiteral("Names Database"));
    auto* grid = new QGridLayout(this);
    auto* prefixLabel = new QLabel(QStringLiteral("&Name prefix:"), this);
    fPrefix = new QLineEdit(this);
    fPrefix->setObjectName(QStringLiteral("NamePrefix"));
    prefixLabel->setBuddy(fPrefix);
    fLookUp = new QPushButton(QStringLiteral("&Look Up"), this);
    fLookUp->setObjectName(QStringLiteral("LookUp"));
    fLookUp->setDefault(true);
    fNames = new QListWidget(this);
    fNames->setObjectName(QStringLiteral("FoundNames"));
    fNames->setSelectionMode(QAbstractItemView::SingleSelection);
    fNames->setMinimumSize(220, 240);
    auto* foundLabel = new QLabel(QStringLiteral("Found:"), this);
    fCount = new QLabel(QStringLiteral("0"), this);
    fCount->setObjectName(QStringLiteral("FoundCount"));
    fAdd = new QPushButton(QStringLiteral("&Add to Typefill"), this);
    fAdd->setObjectName(QStringLiteral("AddToTypefill"));
    // Push buttons in a dialog become the default while they have the focus; switching that off
    // here and on Close keeps Enter with Look Up.
    fAdd->setAutoDefault(false);
    // Asked once, at construction, so the button keeps this state for the dialog's whole life.
    fAdd->setEnabled(CanAddToTypefill());
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    close->setAutoDefault(false);

    grid->addWidget(prefixLabel, 0, 0);
    grid->addWidget(fPrefix, 0, 1);
    grid->addWidget(fLookUp, 0, 2);
    grid->addWidget(fNames, 1, 0, 1, 2);
    auto* side = new QVBoxLayout;
    side->addWidget(fAdd);
    side->addStretch(1);
    side->addWidget(close);
    grid->addLayout(side, 1, 2);
    auto* found = new QHBoxLayout;
    found->addWidget(foundLabel);
    found->addWidget(fCount);
    found->addStretch(1);
    grid->addLayout(found, 2, 0, 1, 2);

    connect(fLookUp, &QPushButton::clicked, this, [this] { LookUp(); });
    connect(fAdd, &QPushButton::clicked, this, [this] { AddToTypefill(); });
    // Goes to reject because accept is overridden to run a search and would not end the dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void QPCharNamesDialog::LookUp() {
    fNames->clear();
    const std::vector<std::string>& names = QMCharacterNamesDialog::LookUp(QPFromQString(fPrefix->text()));
    for (const std::string& name : names) fNames->addItem(QPToQString(name));
    fCount->setText(QString::number(names.size()));
}

void QPCharNamesDialog::AddToTypefill() {
    const QListWidgetItem* chosen = fNames->currentItem();
    // In a list widget the current row and the selected row are separate things, so a row can be
    // current without being selected; after a search has cleared the list there is no current row.
    if (!chosen || !chosen->isSelected()) return;
    // The script is marked modified only when the base reports success.
    if (QMCharacterNamesDialog::AddToTypefill(QPFromQString(chosen->text())) && fScript) fScript->SetModified(true);
}

void QPCharNamesDialog::ReportProblem(const std::string& problem) {
    ShowAlert(problem, std::string(), kQMAlertButtonsOK, ErrorDialogType());
}
