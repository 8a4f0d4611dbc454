/*
 * Asks a question with two answers and two check boxes. Each button ends the dialog with its own
 * result number, which Run turns into a choice; the boxes are read separately afterwards, which
 * works because ending a dialog only hides it.
 */
#include "QPPreScanDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dialog's results besides Rejected (Escape, the close box).
constexpr int kScanNowResult = 2;
// Qt uses 0 for Rejected and 1 for Accepted, so the dialog's own results start at 2.
constexpr int kPrintNowResult = 3;

}  // namespace

QPPreScanDialog::QPPreScanDialog(QWidget* parent) : QDialog(parent ? parent : QApplication::activeWindow()) {
    setWindowTitle(QStringLiteral("Format Assistant"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Format Assistant can scan your script for any formatting errors so you "
                                           "can correct them before printing.  What do you want to do?"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    fDoNotAsk = new QCheckBox(QStringLiteral("&Do not ask me this again but always scan before printing."), this);
    fTurnOff = new QCheckBox(QStringLiteral("Turn Format Assistant &off"), this);
    layout->addWidget(fDoNotAsk);
    layout->addWidget(fTurnOff);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* scan = buttons->addButton(QStringLiteral("&Scan Now"), QDialogButtonBox::AcceptRole);
    QPushButton* print = buttons->addButton(QStringLiteral("&Print Now"), QDialogButtonBox::ActionRole);
    scan->setDefault(true);
    // The buttons are connected one by one, because the button box's accepted signal could not
    // tell the two answers apart.
    connect(scan, &QPushButton::clicked, this, [this] { done(kScanNowResult); });
    connect(print, &QPushButton::clicked, this, [this] { done(kPrintNowResult); });
    layout->addWidget(buttons);
}

QMPreScanChoice QPPreScanDialog::Run() {
    switch (exec()) {
        case kScanNowResult:
            return QMPreScanChoice::kScanNow;
        // Print Now (3) and Escape (0) both end here.
        default:
            // The writer has already chosen to print in the print dialog:
            // closing the question without a choice prints without a scan,
            // and the boxes keep what they show.
            return QMPreScanChoice::kPrintNow;
    }
}

// Independent of the button pressed and of the other box: both can be ticked at once, and the
// caller decides what that means.
bool QPPreScanDialog::GetDoNotAsk() const { return fDoNotAsk->isChecked(); }

bool QPPreScanDialog::GetTurnOff() const { return fTurnOff->isChecked(); }
