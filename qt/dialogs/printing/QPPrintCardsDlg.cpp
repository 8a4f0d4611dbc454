/*
 * Lets the writer choose a card layout, grid and print options, with fChoices holding the state
 * behind the controls. Clicking a layout button changes fChoices, and ShowChoices() then copies
 * the resulting layout, counts and enabled states back to the controls. Card size and grid counts
 * are stored as they change, while the three check boxes are read only in accept(). The
 * constructor only builds and connects; exec() fills the controls before showing them.
 */
#include "QPPrintCardsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>

#include "QPPrintAdjust.h"

namespace {

QComboBox* GridList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (int count = 1; count <= 6; ++count) list->addItem(QString::number(count));
    return list;
}

// Returns the widget with its own type, so it can be created, named and stored in a member in one
// statement.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Searches by text, not by position. A count outside the list's 1 to 6, such as 8, is not found
// and leaves the selection as it was.
void SelectCount(QComboBox* list, int count) {
    const int found = list->findText(QString::number(count));
    if (found >= 0) list->setCurrentIndex(found);
}

}  // namespace

QPPrintCardsDlg::QPPrintCardsDlg(QWidget* parent) : QDialog(parent ? parent : QApplication::activeWindow()) {
    setWindowTitle(QStringLiteral("Print Cards"));
    fIndexCardsRadio = Named(new QRadioButton(QStringLiteral("I&ndex Cards"), this), "indexCards");
    fPaperRadio = Named(new QRadioButton(QStringLiteral("&Index card paper"), this), "indexCardPaper");
    fCustomRadio = Named(new QRadioButton(QStringLiteral("&Custom"), this), "custom");
    fCardSizeList = Named(new QComboBox(this), "cardSize");
    fCardSizeList->addItems({QStringLiteral("3x5"), QStringLiteral("4x6")});
    fAcrossList = GridList("across", this);
    fDownList = GridList("down", this);
    fFrameBox = Named(new QCheckBox(QStringLiteral("&Frame cards"), this), "frameCards");
    fGrayBox = Named(new QCheckBox(QStringLiteral("Print &gray background"), this), "grayBackground");
    fSelectedBox = Named(new QCheckBox(QStringLiteral("&Selected cards only"), this), "selectedOnly");

    // The layout buttons use clicked, which setChecked() does not emit, so ShowChoices() can check
    // a button without choosing that layout a second time.
    connect(fIndexCardsRadio, &QRadioButton::clicked, this, [this] {
        fChoices.ChooseIndexCards();
        ShowChoices();
    });
    connect(fPaperRadio, &QRadioButton::clicked, this, [this] {
        fChoices.ChooseIndexCardPaper();
        ShowChoices();
    });
    connect(fCustomRadio, &QRadioButton::clicked, this, [this] {
        fChoices.ChooseCustom();
        ShowChoices();
    });
    // activated comes only from the writer's own pick, so setting the index in ShowChoices() does
    // not call back here.
    connect(fCardSizeList, &QComboBox::activated, this, [this](int index) { fChoices.SetCardSize(index); });
    // The grid lists hold the choice as it is made, so showing the choices
    // again never takes back what the writer picked.
    connect(fAcrossList, &QComboBox::currentIndexChanged, this,
            [this] { fChoices.SetCardsAcross(fAcrossList->currentText().toInt()); });
    connect(fDownList, &QComboBox::currentIndexChanged, this,
            [this] { fChoices.SetCardsDown(fDownList->currentText().toInt()); });

    auto* form = new QFormLayout(this);
    form->addRow(fIndexCardsRadio, fCardSizeList);
    form->addRow(fPaperRadio);
    form->addRow(fCustomRadio);
    form->addRow(QStringLiteral("Cards &across:"), fAcrossList);
    form->addRow(QStringLiteral("Cards &down:"), fDownList);
    form->addRow(fFrameBox);
    form->addRow(fGrayBox);
    form->addRow(fSelectedBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Command 1316: the print offsets, kept while the card view lives.
    QPushButton* adjust = buttons->addButton(QStringLiteral("Printing Ad&justments..."), QDialogButtonBox::ActionRole);
    adjust->setObjectName(QStringLiteral("adjustments"));
    // Keeps Enter from opening the adjustments when this button has the focus.
    adjust->setAutoDefault(false);
    connect(adjust, &QPushButton::clicked, this, [this] { RunAdjustments(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void QPPrintCardsDlg::ShowChoices() {
    QRadioButton* radios[] = {fIndexCardsRadio, fPaperRadio, fCustomRadio};
    const int layout = fChoices.GetLayout();
    // The layout number is the position in the array above; a number outside 0 to 2 leaves the
    // buttons unchanged.
    if (layout >= 0 && layout < 3) radios[layout]->setChecked(true);
    fCardSizeList->setCurrentIndex(fChoices.GetCardSize());
    // Selecting a different entry emits currentIndexChanged, which stores the count just read from
    // fChoices back into it, so the value stays the same.
    SelectCount(fAcrossList, fChoices.GetCardsAcross());
    SelectCount(fDownList, fChoices.GetCardsDown());
    const QMPrintCardsEnabling& enabled = fChoices.GetEnabling();
    fCardSizeList->setEnabled(enabled.cardSize);
    fAcrossList->setEnabled(enabled.cardsAcross);
    fDownList->setEnabled(enabled.cardsDown);
    fFrameBox->setEnabled(enabled.frameCards);
    fGrayBox->setEnabled(enabled.grayBackground);
}

// Fills the controls at every run, so a dialog that is shown again starts from what fChoices
// holds. InitializeCards() has to come before ShowChoices(), which displays the values it leaves.
int QPPrintCardsDlg::exec() {
    fFrameBox->setChecked(fChoices.GetFrameCards());
    fGrayBox->setChecked(fChoices.GetPrintGrayBackground());
    fSelectedBox->setChecked(fChoices.GetSelectedCardsOnly());
    fChoices.InitializeCards();
    ShowChoices();
    return QDialog::exec();
}

// Stores the check boxes before the dialog ends, so a caller of exec() finds fChoices complete
// when it returns.
void QPPrintCardsDlg::accept() {
    fChoices.SetFrameCards(fFrameBox->isChecked());
    fChoices.SetPrintGrayBackground(fGrayBox->isChecked());
    fChoices.SetSelectedCardsOnly(fSelectedBox->isChecked());
    QDialog::accept();
}

// Accepted offsets go into fChoices at once, without waiting for OK in the print dialog, and the
// next call starts from them.
void QPPrintCardsDlg::RunAdjustments() {
    QPPrintAdjust adjust(fChoices.GetHorizontalAdjustment(), fChoices.GetVerticalAdjustment(), this);
    if (adjust.exec() != QDialog::Accepted) return;
    fChoices.SetAdjustments(adjust.GetHorizontal(), adjust.GetVertical());
}
