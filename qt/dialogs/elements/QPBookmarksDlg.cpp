/*
 * Edits bookmarks through a model that the list widget mirrors row for row: row i of the list is
 * bookmark i of the model. SelectionChanged copies the current row into fCurrent, and renaming,
 * deleting and going to a bookmark all work on that index. Names and deletions reach the model at
 * once, but Apply is called only from accept, so Cancel skips it.
 */
#include "QPBookmarksDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "QPConvert.h"

QPBookmarksDlg::QPBookmarksDlg(QMEditBookmarksDialog& model, QWidget* parent) : QDialog(parent), fModel(model) {
    setWindowTitle(QStringLiteral("Bookmarks"));
    fName = new QLineEdit(this);
    auto* nameLabel = new QLabel(QStringLiteral("&Bookmark name:"), this);
    nameLabel->setBuddy(fName);
    fList = new QListWidget(this);
    // Sorting would part the rows from the model's indices.
    fList->setSortingEnabled(false);
    fList->installEventFilter(this);
    fDelete = new QPushButton(QStringLiteral("&Delete"), this);
    fGoto = new QPushButton(QStringLiteral("&Goto"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    fOK = buttons->button(QDialogButtonBox::Ok);
    // An auto-default button takes over the Return key while it has the focus; these two must not.
    for (QPushButton* button : {fDelete, fGoto}) button->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(fName, 1, 0);
    layout->addWidget(fList, 2, 0, 3, 1);
    layout->addWidget(fDelete, 2, 1);
    layout->addWidget(fGoto, 3, 1);
    layout->setRowStretch(4, 1);
    layout->addWidget(buttons, 5, 0, 1, 2);

    for (int32_t i = 0; i < fModel.GetCount(); ++i) fList->addItem(QPToQString(fModel.GetName(i)));
    connect(fList, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    connect(fList, &QListWidget::itemDoubleClicked, this, [this] {
        if (fCurrent < 0) return;
        fModel.GoTo(fCurrent);
        fName->setFocus();
    });
    connect(fName, &QLineEdit::textEdited, this, [this] { NameEdited(); });
    connect(fName, &QLineEdit::editingFinished, this, [this] { NameEdited(); });
    connect(fDelete, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(fGoto, &QPushButton::clicked, this, [this] { GoToCurrent(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    {
        // The row is set silently because SelectionChanged is called below in any case; with an
        // empty list no signal would come to set up the controls.
        const QSignalBlocker blocker(fList);
        if (fModel.GetCount() > 0) fList->setCurrentRow(0);
    }
    SelectionChanged();
}

void QPBookmarksDlg::SelectionChanged() {
    fCurrent = fList->currentRow();
    const bool current = fCurrent >= 0;
    for (QWidget* control : {static_cast<QWidget*>(fDelete), static_cast<QWidget*>(fName),
                             static_cast<QWidget*>(fList), static_cast<QWidget*>(fGoto)})
        control->setEnabled(current);
    if (!current) {
        fName->clear();
        fOK->setFocus();
        return;
    }
    // setText does not emit textEdited, so showing a name is not taken for a rename.
    fName->setText(QPToQString(fModel.GetName(fCurrent)));
    fName->selectAll();
}

void QPBookmarksDlg::NameEdited() {
    if (fCurrent < 0) return;
    const QString text = fName->text();
    QListWidgetItem* item = fList->item(fCurrent);
    // Typing, leaving the field and OK all end here; the comparison lets the model hear of each
    // new name once.
    if (!item || item->text() == text) return;
    fModel.Rename(QPFromQString(text), fCurrent);
    item->setText(text);
}

void QPBookmarksDlg::DeleteCurrent() {
    if (fCurrent < 0) return;
    fModel.Delete(fCurrent);
    int32_t next = fCurrent;
    {
        // Taking the row out moves the selection, and a signal then would run SelectionChanged
        // halfway through the deletion.
        const QSignalBlocker blocker(fList);
        delete fList->takeItem(fCurrent);
        // The row that moves up becomes current; deleting row 2 of 3 gives row 1, and deleting the
        // only row gives -1, no selection.
        if (next >= fList->count()) next = fList->count() - 1;
        fList->setCurrentRow(next);
    }
    SelectionChanged();
}

void QPBookmarksDlg::GoToCurrent() {
    if (fCurrent >= 0) fModel.GoTo(fCurrent);
}

bool QPBookmarksDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        DeleteCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void QPBookmarksDlg::accept() {
    // Picks up a name the field holds but the model does not yet have, before the list is written
    // back.
    NameEdited();
    fModel.Apply();
    QDialog::accept();
}

void QPEditBookmarksDialog::Run() {
    QPBookmarksDlg dialog(*this, QApplication::activeWindow());
    dialog.exec();
}

QMEditBookmarksDialog* QPEditBookmarksDialogFactory::CreateEditBookmarksDialog(QMTextDisplay& display) {
    return new QPEditBookmarksDialog(display);
}
