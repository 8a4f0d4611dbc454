/*
 * Runs three modal dialogs over a script's characters: picking one, renaming one and ordering the
 * cast list. Each takes its own list of character records when it is made and shows the names
 * converted to Qt's text; what is chosen goes back through QPFromQString into the program's code
 * page. Only the rename changes the script from here, through the inherited ReplaceCharacter. The
 * other two hand their result to the caller, and the factories at the end open the dialogs and
 * turn a cancelled one into an empty answer.
 */
#include "QPCharacterDialogs.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDisplayMgr.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMStringUtilities.h"
#include "QMTextDisplay.h"
#include "QPConvert.h"

namespace {

// The connections go through the virtual accept, so OK runs the override in the dialogs that have
// one.
QDialogButtonBox* OKCancel(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// A speech bubble; crossed out for a character who never speaks.
QIcon SpeechIcon(bool speaking) {
    QPixmap pixmap(21, 16);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(3.5, 1.5, 14, 9));
    painter.drawLine(QPointF(7, 10), QPointF(5, 14));
    if (!speaking) {
        painter.setPen(QPen(QColor(200, 0, 0), 2));
        painter.drawLine(QPointF(3, 14), QPointF(18, 1));
    }
    return QIcon(pixmap);
}

// The names the dialogs offer, in byte order.
void FillNames(QComboBox& combo, const std::vector<QMCharacterRecord>& records) {
    for (const QMCharacterRecord& record : records) combo.addItem(QPToQString(record.name));
    // Only the combo is sorted, not the records, so a row number in the combo is no index into
    // them; look a record up by its name.
    combo.model()->sort(0);
    // Sorting carries the current item along to its new row, so the first name has to be selected
    // again. With no names the combo stays without a selection.
    combo.setCurrentIndex(0);
}

}  // namespace

// The picker.

QPCharacterPicker::QPCharacterPicker(const std::string& title, QMScript& script, QWidget* parent)
    : QDialog(parent) {
    setObjectName("CharacterPicker");
    setWindowTitle(QPToQString(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Choose a character:", this));
    fNames = new QComboBox(this);
    fNames->setObjectName("Character");
    layout->addWidget(fNames);
    QDialogButtonBox* buttons = OKCancel(*this);
    layout->addWidget(buttons);
    fOK = buttons->button(QDialogButtonBox::Ok);
    const std::vector<QMCharacterRecord> records = QMCollectCharacterRecords(script);
    FillNames(*fNames, records);
    // A script without characters still opens the picker, but it can only be cancelled.
    fOK->setEnabled(!records.empty());
}

void QPCharacterPicker::accept() {
    if (fNames->count() == 0) return;
    // Stored before the dialog closes, as the caller reads GetResult once exec has returned.
    fResult = QPFromQString(fNames->currentText());
    QDialog::accept();
}

// Replace Character.

QPReplaceCharacterDlg::QPReplaceCharacterDlg(QMSPDocument& document, QWidget* parent)
    : QDialog(parent), QMReplaceCharacterDlg(document), fRecords(QMCollectCharacterRecords(document.GetScript())) {
    setObjectName("ReplaceCharacter");
    setWindowTitle("Replace Character");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Character to Replace:", this));
    fOldName = new QComboBox(this);
    fOldName->setObjectName("OldName");
    layout->addWidget(fOldName);
    layout->addWidget(new QLabel("Replace with:", this));
    fNewName = new QLineEdit(this);
    fNewName->setObjectName("NewName");
    layout->addWidget(fNewName);
    auto* note = new QLabel(
        "Selected character will be replaced with a new name as typed, except when the original name appears in "
        "all uppercase.",
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    QDialogButtonBox* buttons = OKCancel(*this);
    layout->addWidget(buttons);
    fOK = buttons->button(QDialogButtonBox::Ok);
    FillNames(*fOldName, fRecords);
    fOK->setEnabled(!fRecords.empty());
    fNewName->setFocus();
}

// Closes the dialog in every case but two: there are no characters, or the writer cancels the
// warning about a different character's name. Only the path through ReplaceCharacter sets
// fRenamed, which is how the caller tells a rename from a plain close.
void QPReplaceCharacterDlg::accept() {
    if (fRecords.empty()) return;
    std::string newName = QPFromQString(fNewName->text());
    Trim(newName, " \t\r\n");
    // A name that is blank after trimming means no rename: the dialog ends as accepted with
    // fRenamed still false.
    if (newName.empty()) {
        QDialog::accept();
        return;
    }
    const std::string oldName = QPFromQString(fOldName->currentText());
    // The same name in other letters is the old character itself: it is
    // asked about (the old name "exists"), and the dialog closes whatever
    // the answer.
    const bool sameName = EqualsIgnoringAsciiCase(newName, oldName);
    // With ANNA and BOB in the script and ANNA chosen, typing "Bob" makes exists true and sameName
    // false, so Cancel returns to the dialog. Typing "Anna" makes both true, and Cancel closes it
    // without renaming. "Clara" makes both false and no question is asked.
    const bool exists = std::ranges::any_of(
        fRecords, [&](const QMCharacterRecord& record) { return EqualsIgnoringAsciiCase(record.name, newName); });
    if (exists && ShowAlert(kExistsWarning, {}, kQMAlertButtonsOKCancel, WarningDialogType()) != kQMAlertOK) {
        if (sameName) QDialog::accept();
        return;
    }
    const auto found = std::ranges::find_if(
        fRecords, [&](const QMCharacterRecord& record) { return EqualsIgnoringAsciiCase(record.name, oldName); });
    if (found != fRecords.end()) {
        // Passes the name as the record spells it, and tells ReplaceCharacter whether the new name
        // already belonged to a character.
        ReplaceCharacter(found->name, newName, exists);
        fRenamed = true;
    }
    QDialog::accept();
}

// Cast List Element Options.

QPScriptCastListDlg::QPScriptCastListDlg(QMSPDocument& document, QWidget* parent) : QDialog(parent) {
    setObjectName("CastListElementOptions");
    setWindowTitle("Cast List Element Options");
    QMScript& script = document.GetScript();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Display Characters in the following order:", this));
    auto* group = new QButtonGroup(this);
    for (const char* text : {"&Alphabetical", "&Order of appearance in each scene", "&Custom order"}) {
        auto* choice = new QRadioButton(text, this);
        // The size before the push gives the ids 0, 1 and 2, the same numbers as the index in
        // fChoices and the script's sort option.
        group->addButton(choice, static_cast<int>(fChoices.size()));
        fChoices.push_back(choice);
        layout->addWidget(choice);
    }
    fList = new QListWidget(this);
    fList->setObjectName("CastOrder");
    fList->setDragDropMode(QAbstractItemView::InternalMove);
    fList->setDefaultDropAction(Qt::MoveAction);
    fList->setIconSize(QSize(21, 16));
    layout->addWidget(fList);
    layout->addWidget(OKCancel(*this));

    // The characters in the script's custom order, those not in it after
    // them by name.
    std::vector<QMCharacterRecord> records = QMCollectCharacterRecords(script);
    const std::vector<std::string> custom = script.GetCustomCastOrder();
    // A name missing from the custom order gets the rank custom.size(), behind every listed one.
    // With the custom order MARY, TOM, the records ANNA, MARY, TOM rank 2, 0, 1 and are shown as
    // MARY, TOM, ANNA.
    auto rank = [&](const QMCharacterRecord& record) {
        const auto at = std::ranges::find_if(
            custom, [&](const std::string& name) { return EqualsIgnoringAsciiCase(name, record.name); });
        return static_cast<size_t>(at - custom.begin());
    };
    // The sort must be stable: names outside the custom order share one rank and keep the order in
    // which they were collected.
    std::ranges::stable_sort(records, [&](const QMCharacterRecord& a, const QMCharacterRecord& b) {
        return rank(a) < rank(b);
    });
    for (const QMCharacterRecord& record : records)
        fList->addItem(new QListWidgetItem(SpeechIcon(record.speaking), QPToQString(record.name)));

    // Keeps the index inside the three choices: a stored 5 selects the custom order, a stored -1
    // the alphabetical one.
    const int option = std::clamp(script.GetCastSortOption(), 0, 2);
    fChoices[static_cast<size_t>(option)]->setChecked(true);
    // Called by hand, since idClicked answers only to clicks and not to setChecked. The signals
    // are connected after the filling, so opening the dialog does not count as a change.
    ChoiceChanged();
    connect(group, &QButtonGroup::idClicked, this, [this](int) {
        fModified = true;
        ChoiceChanged();
    });
    connect(fList->model(), &QAbstractItemModel::rowsMoved, this, [this] { fModified = true; });
}

// Greys the list through its palette as well as disabling it; both have to follow the third
// choice.
void QPScriptCastListDlg::ChoiceChanged() {
    const bool custom = fChoices[2]->isChecked();
    fList->setEnabled(custom);
    QPalette palette = fList->palette();
    palette.setColor(QPalette::Text, custom ? QColor(0, 0, 0) : QColor(128, 128, 128));
    fList->setPalette(palette);
}

QMCastListChoice QPScriptCastListDlg::GetChoice() const {
    QMCastListChoice choice;
    for (size_t i = 0; i < fChoices.size(); ++i)
        if (fChoices[i]->isChecked()) choice.option = static_cast<int32_t>(i);
    // The names are returned whichever choice is set, so a caller gets the list's order along with
    // the alphabetical option too.
    for (int row = 0; row < fList->count(); ++row) choice.order.push_back(QPFromQString(fList->item(row)->text()));
    return choice;
}

// Here `to` is the row the item ends up in: with A, B, C, moving 0 to 2 takes A out and inserts it
// at 2, giving B, C, A. Rows out of range and a move onto itself change nothing.
void QPScriptCastListDlg::MoveRow(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= fList->count() || to >= fList->count()) return;
    const bool selected = fList->currentRow() == from;
    // takeItem hands the item over to this method, and insertItem gives it back to the list. The
    // current row shifts when the item is taken, so it is set again below.
    QListWidgetItem* item = fList->takeItem(from);
    fList->insertItem(to, item);
    if (selected) fList->setCurrentRow(to);
    // Taking and inserting does not raise rowsMoved, so the change is marked here.
    fModified = true;
}

// The factories.

std::string QPCharacterDlgFactory::PickCharacter(const std::string& title) {
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    QMSPText* text = display ? ScriptTextOf(display->GetTextInterface()) : nullptr;
    // No display manager, no active display or a text that is no script's: the answer is empty,
    // the same as for Cancel.
    if (text == nullptr) return {};
    QPCharacterPicker picker(title, text->GetScript(), QApplication::activeWindow());
    return picker.exec() == QDialog::Accepted ? picker.GetResult() : std::string();
}

bool QPReplaceCharacterDlgFactory::RunReplaceCharacterDialog(QMSPDocument& document) {
    QPReplaceCharacterDlg dialog(document, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted && dialog.Renamed();
}

std::optional<QMCastListChoice> QPReplaceCharacterDlgFactory::RunCastListDialog(QMSPDocument& document) {
    QPScriptCastListDlg dialog(document, QApplication::activeWindow());
    // OK without a click on a choice or a moved row counts as no choice, so the caller gets
    // nothing to store.
    if (dialog.exec() != QDialog::Accepted || !dialog.IsModified()) return std::nullopt;
    return dialog.GetChoice();
}
