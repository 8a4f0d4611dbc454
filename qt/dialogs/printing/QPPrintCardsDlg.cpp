#include "QPPrintCardsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>

#include "QPConvert.h"
#include "QPPrintAdjust.h"

namespace {

QComboBox* GridList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (int count = 1; count <= 6; ++count) list->addItem(QString::number(count));
    return list;
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

void SelectStartingWith(QComboBox* list, const std::string& text) {
    const int found = list->findText(QPToQString(text), Qt::MatchStartsWith);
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

    connect(fIndexCardsRadio, &QRadioButton::clicked, this, [this] { ChooseIndexCards(); });
    connect(fPaperRadio, &QRadioButton::clicked, this, [this] { ChooseIndexCardPaper(); });
    connect(fCustomRadio, &QRadioButton::clicked, this, [this] { ChooseCustom(); });
    connect(fCardSizeList, &QComboBox::activated, this, [this](int index) { fCardSize = index; });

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
    adjust->setAutoDefault(false);
    connect(adjust, &QPushButton::clicked, this, [this] { RunAdjustments(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void QPPrintCardsDlg::SetLayout(int layout) {
    fLayout = layout;
    QRadioButton* radios[] = {fIndexCardsRadio, fPaperRadio, fCustomRadio};
    if (layout >= 0 && layout < 3) radios[layout]->setChecked(true);
}

void QPPrintCardsDlg::SetCardSize(int size) {
    fCardSize = size;
    fCardSizeList->setCurrentIndex(size);
}

void QPPrintCardsDlg::EnableCardSize(bool enable) { fCardSizeList->setEnabled(enable); }
void QPPrintCardsDlg::EnableCardsAcross(bool enable) { fAcrossList->setEnabled(enable); }
void QPPrintCardsDlg::EnableCardsDown(bool enable) { fDownList->setEnabled(enable); }
void QPPrintCardsDlg::EnableFrameCards(bool enable) { fFrameBox->setEnabled(enable); }
void QPPrintCardsDlg::EnableGrayBackground(bool enable) { fGrayBox->setEnabled(enable); }
void QPPrintCardsDlg::SelectCardsAcross(const std::string& text) { SelectStartingWith(fAcrossList, text); }
void QPPrintCardsDlg::SelectCardsDown(const std::string& text) { SelectStartingWith(fDownList, text); }

int QPPrintCardsDlg::exec() {
    fFrameBox->setChecked(fFrameCards);
    fGrayBox->setChecked(fGrayBackground);
    fSelectedBox->setChecked(fSelectedOnly);
    InitializeCards();
    return QDialog::exec();
}

void QPPrintCardsDlg::accept() {
    fFrameCards = fFrameBox->isChecked();
    fGrayBackground = fGrayBox->isChecked();
    fSelectedOnly = fSelectedBox->isChecked();
    fAcross = fAcrossList->currentText().toInt();
    fDown = fDownList->currentText().toInt();
    QDialog::accept();
}

void QPPrintCardsDlg::RunAdjustments() {
    QPPrintAdjust adjust(fHorizontal, fVertical, this);
    if (adjust.exec() != QDialog::Accepted) return;
    fHorizontal = adjust.GetHorizontal();
    fVertical = adjust.GetVertical();
}
