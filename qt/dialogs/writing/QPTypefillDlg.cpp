/*
 * Edits a script's Typefill lists and the Typefill settings. Each list has a page in a tab, and
 * the pages share one model, the dialog itself, which works on one current list at a time, so a
 * page names its list before it reads or stores. Names go from the model into the list widget, are
 * changed there through the name field, and return when the tab is left, on Alphabetize or on OK.
 * The separators bypass the model and reach the script's text data on OK. The settings have their
 * own page and dialog, and are written when that page is applied.
 */
#include "QPTypefillDlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QValidator>
#include <QVBoxLayout>

#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTypefillLists.h"
#include "QMTypefillMgr.h"
#include "QMTypefillSettings.h"
#include "QPConvert.h"
#include "QPTextColorManager.h"

namespace {

namespace Kinds = QMTypefillListKinds;

// Counted by the line edit in UTF-16 units, so a character outside the basic plane uses up two of
// the 63.
constexpr int kNameLimit = 63;

struct PageRow {
    int32_t kind;
    const char* title;
    bool separated;
};
// The row order is the tab order. Scene Intros and Times must keep their rows with separated set,
// because the dialog's constructor and accept() count on their separator fields being there.
constexpr PageRow kPages[] = {
    {Kinds::kCharacters, "Characters", false},  {Kinds::kExtensions, "Extensions", false},
    {Kinds::kSceneIntros, "Scene Intros", true}, {Kinds::kLocations, "Locations", false},
    {Kinds::kTimesOfDay, "Times", true},         {Kinds::kTransitions, "Transitions", false},
};

// The text of a new entry, for the writer to type over.
std::string NewEntryText(int32_t kind) {
    switch (kind) {
        case Kinds::kCharacters: return "(NEW CHARACTER)";
        case Kinds::kExtensions: return "(NEW EXTENSION)";
        // A blank rather than an empty text: NewEntry() chooses the first entry that starts with
        // this text, and any entry starts with an empty one, so row 0 would be chosen whatever it
        // held.
        case Kinds::kSceneIntros: return " ";
        case Kinds::kLocations: return MakeResourceString(QMStringKeys::kQuillmate[552]);
        case Kinds::kTimesOfDay: return "(NEW TIME)";
        default: return "(NEW TRANSITION)";
    }
}

// Turns what is typed into capitals, for the lists set in capitals.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The text is changed in place and accepted, so no input is refused and editingFinished still
    // arrives; a line edit holds that signal back while its validator is not satisfied.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// The channels pass as 16-bit values without scaling. Alpha is not given, so Qt makes the colour
// opaque, and FromQColor() drops it again on the way back.
QColor ToQColor(const QMColor& color) {
    return QColor::fromRgba64(quint16(color.GetRed()), quint16(color.GetGreen()), quint16(color.GetBlue()));
}

QMColor FromQColor(const QColor& color) {
    const QRgba64 rgb = color.rgba64();
    return QMColor(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace

// The list and name field start empty; Activate() fills them when the tab is shown, so building
// the pages leaves the model's current list alone.
QPTypefillPage::QPTypefillPage(QMTypefillDialog& model, int32_t listKind, bool separated, QWidget* parent)
    : QWidget(parent), fModel(model), fKind(listKind) {
    fName = new QLineEdit(this);
    fName->setMaxLength(kNameLimit);
    auto* nameLabel = new QLabel(QStringLiteral("N&ame:"), this);
    nameLabel->setBuddy(fName);
    fList = new QListWidget(this);
    // A drag reorders the rows of the widget itself, and ShownNames() reads them from top to
    // bottom, so the new order needs no other record.
    fList->setDragDropMode(QAbstractItemView::InternalMove);
    fList->setDefaultDropAction(Qt::MoveAction);
    auto* newButton = new QPushButton(QStringLiteral("&New"), this);
    auto* rebuild = new QPushButton(QStringLiteral("&Rebuild"), this);
    auto* alphabetize = new QPushButton(QStringLiteral("Alpha&betize"), this);
    fDelete = new QPushButton(QStringLiteral("&Delete"), this);
    // An auto-default button could take the Return key from the dialog's OK button while the
    // writer is in the name field.
    for (QPushButton* button : {newButton, rebuild, alphabetize, fDelete}) button->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(fName, 0, 1);
    // The list spans grid rows 1 to 5, the buttons stand in rows 1 to 4, and the stretch on row 5
    // takes the spare height, so the buttons stay together at the top.
    layout->addWidget(fList, 1, 0, 5, 2);
    layout->addWidget(newButton, 1, 2);
    layout->addWidget(rebuild, 2, 2);
    layout->addWidget(alphabetize, 3, 2);
    layout->addWidget(fDelete, 4, 2);
    layout->setRowStretch(5, 1);
    if (separated) {
        fSeparator = new QLineEdit(this);
        auto* separatorLabel = new QLabel(QStringLiteral("&Separator:"), this);
        separatorLabel->setBuddy(fSeparator);
        layout->addWidget(separatorLabel, 6, 0);
        layout->addWidget(fSeparator, 6, 1);
    }

    connect(fList, &QListWidget::currentRowChanged, this, [this] { ApplySelection(); });
    connect(fList, &QListWidget::itemDoubleClicked, this, [this] { fName->setFocus(); });
    // textEdited comes from typing and not from setText(), so the text that ApplySelection() puts
    // in the field is not taken for an edit.
    connect(fName, &QLineEdit::textEdited, this, [this] { NameEdited(); });
    connect(fName, &QLineEdit::editingFinished, this, [this] { NameEdited(); });
    connect(newButton, &QPushButton::clicked, this, [this] { NewEntry(); });
    connect(fDelete, &QPushButton::clicked, this, [this] { DeleteEntry(); });
    connect(rebuild, &QPushButton::clicked, this, [this] { Rebuild(); });
    connect(alphabetize, &QPushButton::clicked, this, [this] { Alphabetize(); });
}

void QPTypefillPage::Activate() {
    fModel.SetCurrentList(fKind);
    Fill();
}

// Also runs while the page stays in front, from Alphabetize() and the dialog's accept(), so it
// must leave the widgets as they are.
void QPTypefillPage::Deactivate() {
    fModel.SetCurrentList(fKind);
    fModel.Store(ShownNames());
}

std::vector<std::string> QPTypefillPage::ShownNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < fList->count(); ++i) names.push_back(QPFromQString(fList->item(i)->text()));
    return names;
}

// The caller must have made this page's list the model's current one, since both the capitals rule
// and the names are read from it.
void QPTypefillPage::Fill() {
    fCapitals = fModel.IsCapitalList();
    {
        // With signals on, clearing the list and choosing row 0 could run ApplySelection() in the
        // middle of the refill. It runs once at the end instead, when the validator is in place
        // too.
        const QSignalBlocker blocker(fList);
        fList->clear();
        for (const std::string& name : fModel.GetNames()) {
            const QString text = QPToQString(name);
            fList->addItem(fCapitals ? text.toUpper() : text);
        }
        if (fList->count() > 0) fList->setCurrentRow(0);
    }
    if (fCapitals) {
        if (!fName->validator()) fName->setValidator(new UpperCaseValidator(fName));
    } else if (const QValidator* validator = fName->validator()) {
        // Detached before it is deleted, so the field does not hold on to a validator that is
        // gone.
        fName->setValidator(nullptr);
        delete validator;
    }
    ApplySelection();
}

// Brings the name field and Delete into line with the chosen row. The row signal calls it, and so
// does each method that blocks that signal while it changes the list. With no row the field is
// emptied and disabled, so nothing can be typed without an entry to receive it.
void QPTypefillPage::ApplySelection() {
    const bool selected = fList->currentRow() >= 0 && fList->currentItem() != nullptr;
    fDelete->setEnabled(selected);
    fName->setEnabled(selected);
    if (!selected) {
        fName->clear();
        return;
    }
    fName->setText(fList->currentItem()->text());
    fName->selectAll();
    fName->setFocus();
}

// Each keystroke goes into the chosen item at once, so ShownNames() finds the edit without a
// separate commit. When editingFinished follows, the texts are usually equal already and nothing
// happens.
void QPTypefillPage::NameEdited() {
    QListWidgetItem* item = fList->currentItem();
    if (!item || item->text() == fName->text()) return;
    item->setText(fName->text());
}

void QPTypefillPage::NewEntry() {
    const QString text = QPToQString(NewEntryText(fKind));
    fList->addItem(fCapitals ? text.toUpper() : text);
    // An entry that begins with the same text already is the one chosen.
    const QString wanted = fCapitals ? text.toUpper() : text;
    // The entry just added matches its own text, so the search always ends on a row, at the latest
    // the last one.
    for (int i = 0; i < fList->count(); ++i)
        if (fList->item(i)->text().startsWith(wanted, Qt::CaseInsensitive)) {
            const QSignalBlocker blocker(fList);
            fList->setCurrentRow(i);
            break;
        }
    ApplySelection();
}

void QPTypefillPage::DeleteEntry() {
    int row = fList->currentRow();
    if (row < 0) return;
    {
        const QSignalBlocker blocker(fList);
        delete fList->takeItem(row);
        // The row number now belongs to the entry that followed. Deleting row 2 of three leaves
        // two entries, so 2 becomes 1; deleting the sole entry gives -1, which means no selection
        // and makes ApplySelection() disable the field.
        if (row >= fList->count()) row = fList->count() - 1;
        fList->setCurrentRow(row);
    }
    ApplySelection();
}

// The shown names are not stored first, so edits made since the last store give way to what the
// model holds after its rebuild.
void QPTypefillPage::Rebuild() {
    fModel.SetCurrentList(fKind);
    fModel.Rebuild();
    Fill();
}

// Stores the shown names first, because the model sorts its own copy; without that, Fill() would
// bring back the list without the latest edits.
void QPTypefillPage::Alphabetize() {
    Deactivate();
    fModel.Alphabetize();
    Fill();
}

QPTypefillDlg::QPTypefillDlg(QMSPText& text, QWidget* parent)
    : QDialog(parent), QMTypefillDialog(text), fText(text) {
    setWindowTitle(QStringLiteral("Typefill"));
    fTabs = new QTabWidget(this);
    for (const PageRow& row : kPages) {
        auto* page = new QPTypefillPage(*this, row.kind, row.separated, fTabs);
        fPages.push_back(page);
        fTabs->addTab(page, QString::fromLatin1(row.title));
    }
    // Both separators are loaded here and not when their tabs open, because accept() writes both
    // back even if the writer never visited those tabs.
    const QMSPTextData& data = text.GetTextData();
    GetPage(Kinds::kSceneIntros)->GetSeparatorEdit()->setText(QPToQString(data.GetSceneIntroSeparator()));
    GetPage(Kinds::kTimesOfDay)->GetSeparatorEdit()->setText(QPToQString(data.GetTimeOfDaySeparator()));

    auto* options = new QPushButton(QStringLiteral("&Options..."), this);
    options->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(options, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fTabs);
    layout->addWidget(buttons);
    connect(options, &QPushButton::clicked, this, [this] { RunOptions(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fTabs, &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
    // Ctrl+Tab and Ctrl+Page Down go to the next list, with Shift or Page
    // Up to the one before, wherever the focus is in the dialog.
    const auto step = [this](int by) {
        // Adding the count keeps the sum from going negative, which % would not wrap. With six
        // tabs, a step back from the first gives (0 - 1 + 6) % 6 = 5, and a step on from the last
        // gives (5 + 1 + 6) % 6 = 0.
        fTabs->setCurrentIndex((fTabs->currentIndex() + by + fTabs->count()) % fTabs->count());
    };
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(1); });
    // Qt reports Tab with Shift held as Key_Backtab, so the key is named that way here.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(-1); });
    fTabs->setUsesScrollButtons(false);
    // The tabs were added before currentChanged was connected, so the first page has to be
    // activated by hand. fActive is still -1, so no page is stored.
    TabChanged(0);
}

QPTypefillPage* QPTypefillDlg::GetPage(int32_t listKind) const {
    for (QPTypefillPage* page : fPages)
        if (page->GetListKind() == listKind) return page;
    return nullptr;
}

// The old page must store before the new one is activated: both set the model's current list, and
// it has to end up as the new page's. The range checks also cover -1, which stands for no tab.
void QPTypefillDlg::TabChanged(int index) {
    if (fActive >= 0 && fActive < int(fPages.size())) fPages[size_t(fActive)]->Deactivate();
    fActive = index;
    if (index >= 0 && index < int(fPages.size())) fPages[size_t(index)]->Activate();
}

// Only the page in front can hold unstored names, since the others stored theirs when they were
// left.
void QPTypefillDlg::accept() {
    if (fActive >= 0 && fActive < int(fPages.size())) fPages[size_t(fActive)]->Deactivate();
    QMSPTextData& data = fText.GetTextData();
    data.SetSceneIntroSeparator(QPFromQString(GetPage(Kinds::kSceneIntros)->GetSeparatorEdit()->text()));
    data.SetTimeOfDaySeparator(QPFromQString(GetPage(Kinds::kTimesOfDay)->GetSeparatorEdit()->text()));
    QDialog::accept();
}

// Pages already left, and any Alphabetize, have changed the model's lists by now, so closing the
// window alone would not undo them. Escape also ends here.
void QPTypefillDlg::reject() {
    Revert();
    QDialog::reject();
}

// OK in the options dialog writes the settings at once, before this dialog is itself accepted or
// cancelled.
void QPTypefillDlg::RunOptions() {
    QPTypefillOptionsDlg options(this);
    options.exec();
}

QPTypefillOptionsPage::QPTypefillOptionsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TypefillOptions"));
    const QMTypefillMgr* typefill = QMTypefillMgr::Instance();
    // Stands in when there is no Typefill manager, so the boxes still show values; Apply() then
    // does nothing.
    const QMTypefillMgr defaults;
    const QMTypefillMgr& settings = typefill ? *typefill : defaults;
    const auto box = [this](const char* text, const char* name, bool checked) {
        auto* check = new QCheckBox(QString::fromLatin1(text), this);
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(checked);
        return check;
    };
    fCharacter = box("&Character matching", "typefillCharacter", settings.CharacterOn);
    fGuess = box("Automatically &guess next Character", "typefillGuess", settings.GuessCharacters);
    fTabToExtension =
        box("Tab &key transitions to character extension", "typefillTabToExtension", settings.TabToCharacterExtension);
    fSceneHeading = box("&Scene Heading matching", "typefillSceneHeading", settings.SceneHeadingOn);
    fTransition = box("&Transition matching", "typefillTransition", settings.TransitionOn);
    fUseWindow = box("S&how Typefill window", "typefillUseWindow", settings.UseWindow);
    fAlphabetize = box("&Alphabetize Typefill window", "typefillAlphabetize", settings.Alphabetize);
    fColor = ToQColor(settings.Color);
    fColorButton = new QPushButton(this);
    fColorButton->setAutoDefault(false);
    auto* colorLabel = new QLabel(QStringLiteral("Typefill co&lor:"), this);
    colorLabel->setBuddy(fColorButton);
    ShowColor();
    connect(fColorButton, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(fColor, this, QStringLiteral("Typefill Color"));
        // A cancelled colour dialog returns an invalid colour, and the present one is kept.
        if (!chosen.isValid()) return;
        fColor = chosen;
        ShowColor();
    });
    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* check : {fCharacter, fGuess, fTabToExtension, fSceneHeading, fTransition, fUseWindow, fAlphabetize})
        layout->addWidget(check);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(fColorButton);
    colorRow->addStretch();
    layout->addLayout(colorRow);
    layout->addStretch(1);
}

// name() gives the form #rrggbb, so pure red shows as #ff0000 both as the button's text and as its
// background. The 16-bit channels in fColor stay as they are.
void QPTypefillOptionsPage::ShowColor() {
    fColorButton->setText(fColor.name());
    fColorButton->setStyleSheet(QStringLiteral("background-color: %1").arg(fColor.name()));
}

void QPTypefillOptionsPage::Apply() {
    QMTypefillMgr* typefill = QMTypefillMgr::Instance();
    if (!typefill) return;
    typefill->CharacterOn = fCharacter->isChecked();
    typefill->GuessCharacters = fGuess->isChecked();
    typefill->TabToCharacterExtension = fTabToExtension->isChecked();
    typefill->SceneHeadingOn = fSceneHeading->isChecked();
    typefill->TransitionOn = fTransition->isChecked();
    typefill->UseWindow = fUseWindow->isChecked();
    typefill->Alphabetize = fAlphabetize->isChecked();
    // The script window in front shows its suggestions in the new colour
    // at once.
    if (QPTextColorManager* colours = QPTextColorManager::Current())
        colours->SetTypefillColour(FromQColor(fColor));
    else
        typefill->Color = FromQColor(fColor);
    // Comes last, after the boxes and the colour have been handed over, so that the preferences
    // are written from the new settings.
    QMWriteTypefillPreferences(*typefill);
}

QPTypefillOptionsDlg::QPTypefillOptionsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Typefill Options"));
    fPage = new QPTypefillOptionsPage(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fPage);
    layout->addWidget(buttons);
}

// The one place in this dialog that applies the page, so Cancel leaves the settings untouched.
void QPTypefillOptionsDlg::accept() {
    fPage->Apply();
    QDialog::accept();
}

// Returns after the modal dialog has ended; on true, the last page and both separators have
// already been stored.
bool QPRunTypefillDialog(QMSPText& text, QWidget* parent) {
    QPTypefillDlg dialog(text, parent);
    return dialog.exec() == QDialog::Accepted;
}
