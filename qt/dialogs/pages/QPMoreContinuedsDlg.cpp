/*
 * Fills the check boxes, text fields and font label from the settings held by the model, and
 * writes them back into those settings. The font goes in as soon as it is picked; the marks and
 * check boxes wait for accept(). Run() builds the dialog on the stack, waits for it to end and
 * calls Apply() only after it was accepted, so a cancelled dialog returns false with nothing
 * applied.
 */
#include "QPMoreContinuedsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QMCommonDialogFactory.h"
#include "QMFontDesc.h"
#include "QMMeasurement.h"
#include "QPConvert.h"

namespace {

// The position is the mark index, which also selects the flag and the text in the settings, so
// moving a caption would put it beside another mark's controls.
constexpr const char* kCaptions[4] = {"Botto&m of page:", "&Top of next page:", "B&ottom of page:",
                                      "To&p of next page:"};

}  // namespace

QPMoreContinuedsDlg::QPMoreContinuedsDlg(QMMoreContinuedDialog& model, QWidget* parent)
    : QDialog(parent), fModel(model) {
    setWindowTitle(QStringLiteral("Mores and Continueds"));
    const QMMoreContinued& settings = fModel.GetSettings();
    auto* column = new QVBoxLayout(this);
    for (int group = 0; group < 2; ++group) {
        auto* box = new QGroupBox(group == 0 ? QStringLiteral("Dialogue breaks") : QStringLiteral("Scene breaks"), this);
        auto* grid = new QGridLayout(box);
        for (int row = 0; row < 2; ++row) {
            // Two rows per group: the second row of the scene group gives 1 * 2 + 1 = 3, the last
            // caption.
            const int index = group * 2 + row;
            fShown[index] = new QCheckBox(QString::fromLatin1(kCaptions[index]), box);
            fShown[index]->setChecked(settings.GetOptionFlag(index));
            fTexts[index] = new QLineEdit(QPToQString(settings.GetMarkText(index)), box);
            fTexts[index]->setMaxLength(kMaxMarkLength);
            grid->addWidget(fShown[index], row, 0);
            grid->addWidget(fTexts[index], row, 1);
        }
        column->addWidget(box);
    }
    fNumbered = new QCheckBox(QStringLiteral("&CONTINUED (#)"), this);
    fNumbered->setChecked(settings.GetNumberedContinued());
    fAutomatic = new QCheckBox(QStringLiteral("A&utomatic Character Continueds"), this);
    fAutomatic->setChecked(settings.automaticCharacterContinueds);
    column->addWidget(fNumbered);
    column->addWidget(fAutomatic);
    auto* fontRow = new QHBoxLayout();
    fFontInfo = new QLabel(this);
    auto* setFont = new QPushButton(QStringLiteral("&Set Font..."), this);
    connect(setFont, &QPushButton::clicked, this, [this] { ChooseFont(); });
    fontRow->addWidget(fFontInfo, 1);
    fontRow->addWidget(setFont);
    column->addLayout(fontRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    ShowFont();
}

void QPMoreContinuedsDlg::ShowFont() { fFontInfo->setText(QPToQString(DescribeFontSpec(fModel.GetSettings().GetFontSpec()))); }

// Edits a local font description, so ending the font dialog without a choice leaves the settings
// alone. A chosen font is stored before ShowFont() runs, because the label's text is read back
// from the settings.
void QPMoreContinuedsDlg::ChooseFont() {
    QMCommonDialogFactory* dialogs = QMCommonDialogFactory::Instance();
    if (!dialogs) return;
    QMFontDesc font = QMFontDesc::QMFontDescFromSpec(fModel.GetSettings().GetFontSpec());
    if (!dialogs->ChooseFont(font)) return;
    fModel.GetSettings().SetFontSpec(font);
    ShowFont();
}

// Copies the controls into the settings before QDialog::accept() ends the modal loop, because
// Run() calls Apply() as soon as exec() returns and Apply() needs the settings complete.
void QPMoreContinuedsDlg::accept() {
    QMMoreContinued& settings = fModel.GetSettings();
    settings.automaticCharacterContinueds = fAutomatic->isChecked();
    for (int index = 0; index < 4; ++index) settings.SetOptionFlag(index, fShown[index]->isChecked());
    for (int index = 0; index < 4; ++index) settings.SetMarkText(index, QPFromQString(fTexts[index]->text()));
    settings.SetNumberedContinued(fNumbered->isChecked());
    ShowFont();
    QDialog::accept();
}

bool QPMoreContinuedDialog::Run() {
    QPMoreContinuedsDlg dialog(*this, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    Apply();
    return true;
}

QMMoreContinuedDialog* QPMoreContinuedDialogFactory::Create(QMScript& script) {
    return new QPMoreContinuedDialog(script);
}
