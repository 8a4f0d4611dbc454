/*
 * Shows a modal list of page labels and turns the user's pick into an index into the vector the
 * caller passed. The factory calls the free function, which runs the dialog and packs button and
 * row into an answer; the factory then reduces that answer to an optional index.
 */
#include "QPAdjustLockedPageDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "QPConvert.h"

QPAdjustLockedPageDlg::QPAdjustLockedPageDlg(const std::vector<std::string>& pageLabels, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Adjust Locked Page"));
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Choose the page on which to place the current paragraph:"), this);
    fList = new QListWidget(this);
    label->setBuddy(fList);
    for (const std::string& page : pageLabels) fList->addItem(QPToQString(page));
    if (fList->count() > 0) fList->setCurrentRow(0);
    connect(fList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    column->addWidget(label);
    column->addWidget(fList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// The current row can outlive its selection, for instance after a Ctrl+click that deselects it, so
// both are tested and a deselected row counts as -1.
int32_t QPAdjustLockedPageDlg::ChosenIndex() const {
    return fList->currentItem() && fList->currentItem()->isSelected() ? fList->currentRow() : -1;
}

QMAdjustLockedPageAnswer RunAdjustLockedPageDialog(const std::vector<std::string>& pageLabels) {
    QPAdjustLockedPageDlg dialog(pageLabels, QApplication::activeWindow());
    QMAdjustLockedPageAnswer answer;
    // The answer's defaults, button 1 and index -1, already mean Cancel.
    if (dialog.exec() != QDialog::Accepted) return answer;
    answer.button = 0;
    answer.index = dialog.ChosenIndex();
    return answer;
}

std::optional<int32_t> QPAdjustLockedPageDialogFactory::RunAdjustLockedPageDialog(
    const std::vector<std::string>& pageLabels) {
    const QMAdjustLockedPageAnswer answer = ::RunAdjustLockedPageDialog(pageLabels);
    // OK with no page chosen gives button 0 and index -1, which the caller sees just like Cancel.
    if (answer.button != 0 || answer.index < 0) return std::nullopt;
    return answer.index;
}
