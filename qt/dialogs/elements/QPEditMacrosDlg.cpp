/*
 * Edits a copy of the macro list, one macro at a time: ShowMacro fills the fields from
 * fMacros[fCurrent] and StoreMacro writes them back. What is typed reaches fMacros only through
 * StoreMacro, so it must run before fCurrent moves to another macro, unless the old fields are to
 * be dropped. List rows and fMacros share their indices, and code that changes rows blocks the
 * list's signals so that SelectionChanged answers the user's moves. QPRunMacrosDialog passes the
 * copy in and gives the result to the script after OK, while QPReadMacrosFromFile supplies a whole
 * list from another file.
 */
#include "QPEditMacrosDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "QMAlert.h"
#include "QMDataStream.h"
#include "QMDialogTypes.h"
#include "QMElementList.h"
#include "QMFile.h"
#include "QMFileErrors.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMMacroListEdits.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMXMLDocumentFactory.h"
#include "QPConvert.h"

namespace {

// The macros the digit keys reach; they cannot be deleted.
constexpr int32_t kFixedMacros = 20;
// These limits count QString characters, for typing and for setText alike, not the bytes of the
// converted text.
constexpr int kNameLimit = 63;
constexpr int kTextLimit = 63;
constexpr int kAliasLimit = 255;

// "(no elements)": the none entry of the element lists and the stored
// activate-in text of a macro that works in no element.
std::string NoneText() {
    // An empty resource falls back to the English words, so neither the list entry nor the stored
    // mark is blank.
    const std::string none = MakeResourceString(QMStringKeys::kAdditionalStrings[400]);
    return none.empty() ? "(no elements)" : none;
}
// "Macro ": the start of a new macro's name.
std::string NewNamePrefix() {
    const std::string prefix = MakeResourceString(QMStringKeys::kQuillmate[394]);
    return prefix.empty() ? "Macro " : prefix;
}

// The key of a shortcut as the code stores it: a letter in capitals or a
// digit; 0 for any other key. Shifted digits arrive as the symbols over
// them.
char ShortcutKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt numbers the letter keys in a row, as it does the digits, so the distance from the first
    // gives the character: Key_C is 2 past Key_A and becomes 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return char('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return char('0' + (key - Qt::Key_0));
    // The position in the table is the digit: the exclamation mark at index 1 gives '1', the right
    // parenthesis at index 0 gives '0'. The order is that of a US keyboard.
    static constexpr int kShiftedDigits[] = {Qt::Key_ParenRight, Qt::Key_Exclam,     Qt::Key_At,
                                             Qt::Key_NumberSign, Qt::Key_Dollar,     Qt::Key_Percent,
                                             Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                                             Qt::Key_ParenLeft};
    for (int digit = 0; digit < 10; ++digit)
        if (key == kShiftedDigits[digit]) return char('0' + digit);
    return 0;
}

QString ShortcutText(const std::string& code) {
    // A temporary macro turns the code into words, so the field shows a shortcut just as the macro
    // class words it.
    QMMacroObject macro;
    macro.SetShortcut(code);
    return QPToQString(macro.GetShortcutText());
}

// The position of the element in a combo box whose first entry is none.
int ComboIndexOf(const std::vector<std::string>& names, const std::string& name) {
    // Entry 0 of the combo box is none, so elements sit one higher than in the vector: names[2]
    // gives 3. A name that is not found gives 0. StoreMacro's elementAt undoes this shift.
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? 0 : int(found - names.begin()) + 1;
}

}  // namespace

QPHotKeyEdit::QPHotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    // Read-only keeps typed characters out of the field; its text changes through SetCode.
    setReadOnly(true);
    setPlaceholderText(QStringLiteral("None"));
}

void QPHotKeyEdit::SetCode(const std::string& code) {
    // The code and the shown text change together here. "010KX" is cut to "010K", while "01" is
    // too short and clears the shortcut.
    fCode = code.size() >= 4 ? code.substr(0, 4) : std::string();
    setText(ShortcutText(fCode));
}

// Every key with a modifier comes here first, before it can act as a
// mnemonic or a menu shortcut.
bool QPHotKeyEdit::event(QEvent* event) {
    // Qt asks with ShortcutOverride before it tries mnemonics. Accepting makes the key arrive as a
    // plain key press: Alt+D comes to keyPressEvent instead of pressing Delete.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (ShortcutKeyOf(*key) != 0) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void QPHotKeyEdit::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    bool alt = modifiers & Qt::AltModifier;
    // Only the bare keys clear the field; with a modifier they fall through, have no shortcut
    // character and change nothing.
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && !ctrl && !alt && !shift) {
        SetCode({});
        return;
    }
    // Tab, Escape and Return keep their work in the dialog.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape ||
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char key = ShortcutKeyOf(*event);
    if (key == 0) {
        event->accept();
        return;
    }
    bool useShift = shift;
    // Alt without Ctrl drops Shift as well: Shift+Alt+K gives "000K", while Ctrl+Alt+K keeps both
    // and gives "011K".
    if (alt && !ctrl) useShift = alt = false;
    SetCode({useShift ? '1' : '0', ctrl ? '1' : '0', alt ? '1' : '0', key});
    event->accept();
}

QPEditMacrosDlg::QPEditMacrosDlg(QMMacroList macros, const QMElementList& elements, QWidget* parent)
    : QDialog(parent), fMacros(std::move(macros)), fNoneText(NoneText()) {
    setWindowTitle(QStringLiteral("Macros"));
    // The names are copied, so the dialog does not need the element list after construction.
    for (const QMElement& element : elements.GetElements()) fElementNames.push_back(element.GetName());

    fList = new QListWidget(this);
    fName = new QLineEdit(this);
    fName->setMaxLength(kNameLimit);
    fShortcut = new QPHotKeyEdit(this);
    fElement = new QComboBox(this);
    fText = new QLineEdit(this);
    fText->setMaxLength(kTextLimit);
    fTransition = new QComboBox(this);
    fAlias = new QLineEdit(this);
    fAlias->setMaxLength(kAliasLimit);
    fWordOnly = new QCheckBox(QStringLiteral("Word onl&y"), this);
    fConfirm = new QCheckBox(QStringLiteral("&Confirm macro"), this);
    fMatchCase = new QCheckBox(QStringLiteral("&Match case"), this);
    fSmartReplace = new QCheckBox(QStringLiteral("Sma&rt replace"), this);
    fActivateIn = new QListWidget(this);
    fActivateIn->setSelectionMode(QAbstractItemView::MultiSelection);
    fNew = new QPushButton(QStringLiteral("Ne&w"), this);
    fDelete = new QPushButton(QStringLiteral("&Delete"), this);
    auto* applyFrom = new QPushButton(QStringLiteral("App&ly Macros from..."), this);
    for (QPushButton* button : {fNew, fDelete, applyFrom}) button->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    // None must go in first, as the index shift in ComboIndexOf and elementAt counts on it. The
    // activate-in list has no such entry, so its rows match fElementNames directly.
    for (QComboBox* combo : {fElement, fTransition}) combo->addItem(QPToQString(fNoneText));
    for (const std::string& name : fElementNames) {
        for (QComboBox* combo : {fElement, fTransition}) combo->addItem(QPToQString(name));
        fActivateIn->addItem(QPToQString(name));
    }

    auto* form = new QFormLayout;
    const auto row = [&](const char* label, QWidget* field) {
        auto* text = new QLabel(QString::fromLatin1(label), this);
        text->setBuddy(field);
        form->addRow(text, field);
    };
    row("&Name:", fName);
    row("&Shortcut:", fShortcut);
    row("Macr&o element:", fElement);
    row("Macro &text:", fText);
    row("Trans&ition to:", fTransition);
    auto* aliasBox = new QGroupBox(QStringLiteral("Alias"), this);
    auto* aliasForm = new QGridLayout(aliasBox);
    auto* aliasLabel = new QLabel(QStringLiteral("&Alias:"), aliasBox);
    aliasLabel->setBuddy(fAlias);
    aliasForm->addWidget(aliasLabel, 0, 0);
    aliasForm->addWidget(fAlias, 0, 1);
    aliasForm->addWidget(fWordOnly, 1, 0);
    aliasForm->addWidget(fConfirm, 1, 1);
    aliasForm->addWidget(fMatchCase, 2, 0);
    aliasForm->addWidget(fSmartReplace, 2, 1);
    auto* activateLabel = new QLabel(QStringLiteral("Acti&vate in:"), aliasBox);
    activateLabel->setBuddy(fActivateIn);
    aliasForm->addWidget(activateLabel, 3, 0, 1, 2);
    aliasForm->addWidget(fActivateIn, 4, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(fList);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(fNew);
    listButtons->addWidget(fDelete);
    left->addLayout(listButtons);
    left->addWidget(applyFrom);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(aliasBox);
    auto* layout = new QGridLayout(this);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);

    connect(fList, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    connect(fNew, &QPushButton::clicked, this, [this] { NewMacro(); });
    connect(fDelete, &QPushButton::clicked, this, [this] { DeleteMacro(); });
    connect(applyFrom, &QPushButton::clicked, this, [this] { ChooseFileToApply(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Comes after all the fields exist, since showing the first macro writes to every one of them.
    FillList();
    fName->setFocus();
}

// Any bit other than the first three yields the smart replace box, so the result is not null once
// the dialog is built.
QCheckBox* QPEditMacrosDlg::GetOptionBox(uint32_t bit) const {
    switch (bit) {
        case QMMacroObject::kWordOnly: return fWordOnly;
        case QMMacroObject::kConfirm: return fConfirm;
        case QMMacroObject::kMatchCase: return fMatchCase;
        default: return fSmartReplace;
    }
}

// The list shows every macro's name; the first one is current.
void QPEditMacrosDlg::FillList() {
    {
        // Clearing the list can emit a row change. After ApplyMacrosFrom, fMacros is already the
        // new list, and a StoreMacro at that point would write the old fields into one of its
        // macros.
        const QSignalBlocker blocker(fList);
        fList->clear();
        for (const QMMacroObject& macro : fMacros) fList->addItem(QPToQString(macro.GetName()));
    }
    fCurrent = -1;
    MakeCurrent(fMacros.empty() ? -1 : 0);
}

// Moves the highlight without setting off SelectionChanged, which would store the fields again.
void QPEditMacrosDlg::SelectRow(int32_t row) {
    const QSignalBlocker blocker(fList);
    fList->setCurrentRow(row);
}

// Does not save the fields it is about to overwrite: callers store first or mean to drop them.
// Rows 0 to 19 keep Delete greyed, row 20 is the first that can go, and -1 leaves the fields empty
// and disabled.
void QPEditMacrosDlg::MakeCurrent(int32_t row) {
    fCurrent = row;
    SelectRow(row);
    fDelete->setEnabled(row >= kFixedMacros && row < int32_t(fMacros.size()));
    ShowMacro();
}

void QPEditMacrosDlg::SelectionChanged() {
    // When the signal arrives, fCurrent still names the macro being left, so the fields go back to
    // the right one. Storing after MakeCurrent would lose the edits.
    StoreMacro();
    MakeCurrent(fList->currentRow());
}

void QPEditMacrosDlg::ShowMacro() {
    const bool shown = fCurrent >= 0 && fCurrent < int32_t(fMacros.size());
    // With no current macro a default one is shown, which resets the fields before they are
    // disabled.
    const QMMacroObject macro = shown ? fMacros[size_t(fCurrent)] : QMMacroObject();
    fName->setText(QPToQString(macro.GetName()));
    fName->selectAll();
    fText->setText(QPToQString(macro.GetText()));
    fText->selectAll();
    fElement->setCurrentIndex(ComboIndexOf(fElementNames, macro.GetElement()));
    fTransition->setCurrentIndex(ComboIndexOf(fElementNames, macro.GetNextElement()));
    fAlias->setText(QPToQString(macro.GetAlias()));
    fShortcut->SetCode(macro.GetShortcut());
    // The answers are read by row below, so there must be one for each name, in the order of
    // fElementNames.
    const std::vector<bool> chosen = QMActivateInSelection(macro.GetActivateInList(), fElementNames, fNoneText);
    for (int i = 0; i < fActivateIn->count(); ++i) fActivateIn->item(i)->setSelected(chosen[size_t(i)]);
    for (uint32_t bit : {QMMacroObject::kWordOnly, QMMacroObject::kConfirm, QMMacroObject::kMatchCase,
                         QMMacroObject::kSmartReplace})
        GetOptionBox(bit)->setChecked(macro.HasAliasFlag(bit));
    for (QWidget* field : std::initializer_list<QWidget*>{fName, fText, fElement, fTransition, fAlias, fShortcut,
                                                          fActivateIn, fWordOnly, fConfirm, fMatchCase, fSmartReplace})
        field->setEnabled(shown);
}

void QPEditMacrosDlg::StoreMacro() {
    // With no current macro there is nothing to store, so callers need not check first.
    if (fCurrent < 0 || fCurrent >= int32_t(fMacros.size())) return;
    QMMacroObject& macro = fMacros[size_t(fCurrent)];
    macro.SetName(QPFromQString(fName->text()));
    // The reverse of ComboIndexOf: index 3 gives fElementNames[2], while 0 and -1 give an empty
    // name, meaning no element.
    const auto elementAt = [this](int index) {
        return index > 0 && index <= int(fElementNames.size()) ? fElementNames[size_t(index - 1)] : std::string();
    };
    macro.SetElement(elementAt(fElement->currentIndex()));
    macro.SetNextElement(elementAt(fTransition->currentIndex()));
    macro.SetText(QPFromQString(fText->text()));
    macro.SetAlias(QPFromQString(fAlias->text()));
    // The list shows a new name once it is stored, not while it is being typed.
    if (QListWidgetItem* item = fList->item(fCurrent); item && item->text() != fName->text()) {
        const QSignalBlocker blocker(fList);
        item->setText(fName->text());
    }
    std::vector<bool> chosen(fElementNames.size(), false);
    for (int i = 0; i < fActivateIn->count() && size_t(i) < chosen.size(); ++i)
        chosen[size_t(i)] = fActivateIn->item(i)->isSelected();
    macro.SetActivateInList(QMActivateInText(fElementNames, chosen, fNoneText));
    // The flags are built afresh from the four boxes, so an unticked box clears its bit.
    uint32_t flags = 0;
    for (uint32_t bit : {QMMacroObject::kWordOnly, QMMacroObject::kConfirm, QMMacroObject::kMatchCase,
                         QMMacroObject::kSmartReplace})
        if (GetOptionBox(bit)->isChecked()) flags |= bit;
    macro.SetAliasFlags(flags);
    macro.SetShortcut(fShortcut->GetCode());
}

void QPEditMacrosDlg::NewMacro() {
    // Must come before the new name is chosen, so that a name just typed counts among those in
    // use, and before MakeCurrent refills the fields.
    StoreMacro();
    QMMacroObject macro;
    macro.SetName(QMNewMacroName(fMacros, NewNamePrefix()));
    fMacros.push_back(macro);
    fList->blockSignals(true);
    fList->addItem(QPToQString(macro.GetName()));
    fList->blockSignals(false);
    // The first entry that begins with the name becomes current, as the
    // list finds it.
    int32_t row = int32_t(fMacros.size()) - 1;
    // The names are compared as prefixes and without case, so an earlier row "MACRO 3a" would be
    // chosen ahead of a new "Macro 3".
    for (int i = 0; i < fList->count(); ++i)
        if (fList->item(i)->text().startsWith(QPToQString(macro.GetName()), Qt::CaseInsensitive)) {
            row = i;
            break;
        }
    MakeCurrent(row);
    fName->setFocus();
}

void QPEditMacrosDlg::DeleteMacro() {
    // Repeats the button's rule because this method can also be called directly. The fields are
    // not stored, as they belong to the macro that goes.
    if (fCurrent < kFixedMacros || fCurrent >= int32_t(fMacros.size())) return;
    fMacros.erase(fMacros.begin() + fCurrent);
    {
        // The macro has already left fMacros, so fCurrent now names the one after it. A row change
        // signalled here would make StoreMacro write the deleted macro's fields over that one.
        const QSignalBlocker blocker(fList);
        delete fList->takeItem(fCurrent);
    }
    // The macro that moved up becomes current, or the last one if none followed: deleting row 24
    // of 25 gives min(24, 23) = 23, deleting row 21 stays at 21.
    int32_t row = std::min<int32_t>(fCurrent, int32_t(fMacros.size()) - 1);
    if (row >= 0) {
        const QString name = QPToQString(fMacros[size_t(row)].GetName());
        // The row is then looked up by name as in NewMacro, so an earlier row beginning with the
        // same text is preferred.
        for (int i = 0; i < fList->count(); ++i)
            if (fList->item(i)->text().startsWith(name, Qt::CaseInsensitive)) {
                row = i;
                break;
            }
    }
    fCurrent = -1;
    MakeCurrent(row);
}

void QPEditMacrosDlg::ChooseFileToApply() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Apply Macros from"), QString(),
                                                      QStringLiteral("Quillmate Documents (*.qmx *.qmxt)"));
    // An empty path means the file chooser was cancelled, and the list stays as it is.
    if (!path.isEmpty()) ApplyMacrosFrom(path.toStdString());
}

void QPEditMacrosDlg::ApplyMacrosFrom(const std::string& path) {
    std::string why;
    if (std::optional<QMMacroList> macros = QPReadMacrosFromFile(path, why)) {
        fMacros = std::move(*macros);
    } else {
        ShowAlert("The macros of \"" + path + "\" cannot be taken: " + why, std::string(), kQMAlertButtonsOK,
                  WarningDialogType());
    }
    // Rows and fields are rebuilt from fMacros after either outcome, with the first macro current.
    FillList();
}

void QPEditMacrosDlg::accept() {
    // The fields of the current macro are not in fMacros until this call; without it GetMacros
    // would miss the last edits.
    StoreMacro();
    QDialog::accept();
}

// Tries the file as XML first and, when there is no factory or it opens nothing, as a binary
// script. The file is loaded into a temporary document from which the macros are copied. File and
// standard exceptions on the way become text in `why`, which is left alone on success.
std::optional<QMMacroList> QPReadMacrosFromFile(const std::string& path, std::string& why) {
    try {
        QMSPDocument script;
        const QMFileSpec spec = QMFileSpec::QMFileSpecFromPath(path);
        QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
        std::string xmlWhy;
        std::unique_ptr<QMXMLDocument> xml = factory ? factory->OpenDocumentFile(spec, &xmlWhy) : nullptr;
        if (xml) {
            // A file that opens as XML but is of another type ends here; it is not tried again as
            // binary.
            if (xml->GetDocumentType() != "Script") {
                why = "it holds no script";
                return std::nullopt;
            }
            script.LoadFromXML(*xml, spec.GetName());
        } else {
            const QMFile file(spec);
            {
                // The test reads through a stream of its own, which is gone at the end of this
                // block, before ReadFromFile turns to the same file.
                QMFileStream stream(file, kQMFileStreamRead);
                QMIDataStream in(stream);
                if (!QMSPDocument::CanOpenAsScript(in)) {
                    // The XML factory's reason is preferred when it gave one, as it says more than
                    // the general text.
                    why = xmlWhy.empty() ? "it is not a script" : xmlWhy;
                    return std::nullopt;
                }
            }
            script.ReadFromFile(file);
        }
        return script.GetSPText().GetTextData().GetMacros();
    } catch (const QMFileException& failure) {
        why = QMDescribeFileFailure(failure);
    } catch (const std::exception& failure) {
        why = failure.what();
    }
    return std::nullopt;
}

bool QPRunMacrosDialog(QMSPDocument& script, QWidget* parent) {
    // The dialog takes its list by value, so nothing done in it touches the script before OK.
    QPEditMacrosDlg dialog(script.GetSPText().GetTextData().GetMacros(), script.GetScript().GetElementList(), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Runs after every OK, even if no macro was changed.
    script.ReplaceMacros(dialog.GetMacros());
    return true;
}
