/*
 * Shows an element list and its current entry's settings in a Qt dialog and passes the user's
 * changes to the QMElementsDialog base class, which calls back through the virtual setters to
 * update the controls. Where a Qt signal also fires for changes made by code, the fShowing counter
 * keeps the update from coming back as a user edit. The pages have to exist before Start() runs,
 * since the setters use their controls without a check. Paragraph values go to the model during
 * editing, and accept() checks them again before the dialog may close. The factory runs the dialog
 * and returns the edited list, or nothing on Cancel.
 */
#include "QPElementsDialog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMStringResourceKeys.h"
#include "QMMeasurement.h"
#include "QMXMLElementSettingsSection.h"
#include "QPConvert.h"
#include "QPMeasurementCtrl.h"
#include "QPOneKeyEditText.h"
#include "QPTemplateDialogs.h"

// An indent field with up and down arrows. The writer types a length
// (inches unless the text names another unit); it is taken when the field
// is left or Return is pressed, and an arrow steps from what was typed. An
// arrow asks the model for the next position, and the model writes the
// field.
class QPIndentSpin : public QAbstractSpinBox {
public:
    // Both callbacks must hold a function: they are called without a test, and an empty
    // std::function would throw.
    QPIndentSpin(std::function<bool(int32_t)> step, std::function<void()> typed)
        : fStep(std::move(step)), fTyped(std::move(typed)) {
        lineEdit()->setMaxLength(15);
        connect(this, &QAbstractSpinBox::editingFinished, this, [this] { fTyped(); });
    }
    // Text and position are separate values, and neither setter changes the other. The model has
    // to set both, or the next arrow press would start from an old position.
    void SetPosition(int32_t position) { fPosition = position; }
    void SetText(const std::string& text) { lineEdit()->setText(QPToQString(text)); }
    // A bare "1.5" is read as 1.5 inches. The result may be invalid, so callers test IsValid()
    // before they use it.
    QMMeasurement GetValue() const {
        return QMMeasurement::Parse(QPFromQString(lineEdit()->text()), QMMeasurement::Unit::kInches);
    }
    void stepBy(int steps) override {
        // The typed text goes out first because the model may answer with SetPosition, and
        // fPosition has to be read after that. The other way round, an arrow pressed after typing
        // would step from the position held before the typing.
        fTyped();
        fStep(fPosition + steps);
    }

protected:
    // Both arrows stay enabled because the field knows no range; the step callback decides what to
    // do with a position. The base class alone would offer no arrows, having no value of its own.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<bool(int32_t)> fStep;
    std::function<void()> fTyped;
    int32_t fPosition = 0;
};

namespace {

// Marks a scope in which the program itself writes the controls. It is a count and not a flag so
// that scopes can nest: with two alive the count is 2, and when the inner one ends it is 1, which
// still silences the handlers. The destructor also covers early returns and exceptions.
class Showing {
public:
    explicit Showing(int& count) : fCount(count) { ++fCount; }
    ~Showing() { --fCount; }
    // A copy would count down a second time without having counted up.
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

private:
    int& fCount;
};

std::string AdditionalString(size_t index, const char* fallback) {
    std::string text = QMStringKeys::kAdditionalStrings[index].GetResourceString();
    return text.empty() ? fallback : text;
}

void Warn(const std::string& message) { ShowAlert(message, {}, kQMAlertButtonsOK, WarningDialogType()); }

}  // namespace

QPElementsDialog::QPElementsDialog(const QMElementList& elements, QWidget* parent)
    : QDialog(parent), QMElementsDialog(elements) {
    setWindowTitle("Elements");
    setObjectName("ElementsDialog");
    auto* layout = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* nameLabel = new QLabel("Element n&ame:");
    fName = new QLineEdit;
    fName->setObjectName("ElementName");
    nameLabel->setBuddy(fName);
    fList = new QListWidget;
    fList->setObjectName("ElementList");
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton("&New");
    fDelete = new QPushButton("&Delete");
    auto* apply = new QPushButton("Apply a &Template...");
    for (QPushButton* button : {add, fDelete, apply}) {
        // Push buttons in a QDialog are auto-default, so without this Return could press one of
        // them instead of OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    left->addWidget(nameLabel);
    left->addWidget(fName);
    left->addWidget(fList, 1);
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    fTabs = new QTabWidget;
    fTabs->addTab(MakeBasicPage(), "Basic");
    fTabs->addTab(MakeFontPage(), "Font");
    // CheckParagraphValues opens this tab by its index, 2, so the order of the tabs has to stay in
    // step with it.
    fTabs->addTab(MakeParagraphPage(), "Paragraph");
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    right->addWidget(fTabs, 1);
    right->addWidget(box);
    layout->addLayout(left, 1);
    layout->addLayout(right, 2);
    setLayout(layout);

    // Clearing and refilling the list moves the current row and fires this signal too. Ignoring it
    // under fShowing keeps Refresh from running on a half-filled list.
    connect(fList, &QListWidget::currentRowChanged, this, [this] {
        if (!fShowing) Refresh();
    });
    connect(fList, &QListWidget::itemDoubleClicked, this, [this] { FocusName(); });
    connect(add, &QPushButton::clicked, this, [this] { NewElement(); });
    connect(fDelete, &QPushButton::clicked, this, [this] { DeleteElement(); });
    connect(apply, &QPushButton::clicked, this, [this] { ApplyATemplate(); });
    // textEdited fires for the user's edits but not for setText. Each edit commits the name and
    // refills the list, so the row follows the typing. A refused name has no effect here; accept()
    // is where it holds the dialog open.
    connect(fName, &QLineEdit::textEdited, this, [this] {
        if (fShowing) return;
        CommitName();
        FillElementList();
    });
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Start() comes last because the model fills the controls through the virtual setters. They
    // need the widgets made above, and they reach this class only now that the base constructors
    // are done.
    Start();
    fName->selectAll();
}

QPElementsDialog::~QPElementsDialog() = default;

QWidget* QPElementsDialog::MakeBasicPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* behavior = new QGroupBox("Behavior");
    auto* form = new QFormLayout(behavior);
    fNewPage = new QCheckBox("&Start new page");
    fPaginateAs = new QComboBox;
    fPaginateAs->setObjectName("PaginateAs");
    form->addRow(fNewPage);
    form->addRow("&Paginate as:", fPaginateAs);
    auto* shortcuts = new QGroupBox("Shortcuts");
    auto* keys = new QFormLayout(shortcuts);
    fShortcut = new QPOneKeyEditText;
    fShortcut->setObjectName("Shortcut");
    fNext = new QComboBox;
    fNext->setObjectName("NextElement");
    keys->addRow("&Ctrl +", fShortcut);
    keys->addRow("Next Element (&Enter/Return):", fNext);
    layout->addWidget(behavior);
    layout->addWidget(shortcuts);
    layout->addStretch(1);
    // clicked, and activated on the combo boxes below, report user actions only. Setting these
    // controls from code does not fire them, so they need no fShowing test.
    connect(fNewPage, &QCheckBox::clicked, this, [this](bool on) { SetStartNewPage(on); });
    connect(fPaginateAs, &QComboBox::activated, this,
            [this] { SetPaginateAs(QPFromQString(fPaginateAs->currentText())); });
    connect(fNext, &QComboBox::activated, this, [this] { SetNextElement(QPFromQString(fNext->currentText())); });
    // textChanged also fires when SetShortcutText writes the field, hence the test.
    connect(fShortcut, &QLineEdit::textChanged, this, [this] {
        if (!fShowing) SetShortcut(fShortcut->GetKeyText());
    });
    return page;
}

QWidget* QPElementsDialog::MakeFontPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox("Font description");
    auto* inner = new QVBoxLayout(group);
    fFont = new QLabel;
    fFont->setObjectName("FontDescription");
    inner->addWidget(fFont);
    auto* choose = new QPushButton("Set &Font...");
    auto* all = new QPushButton("Appl&y Font/Size to all Elements");
    for (QPushButton* button : {choose, all}) button->setAutoDefault(false);
    layout->addWidget(group);
    layout->addWidget(choose);
    layout->addWidget(all);
    layout->addStretch(1);
    connect(choose, &QPushButton::clicked, this, [this] { ChooseFont(); });
    connect(all, &QPushButton::clicked, this, [this] { ApplyFontToAll(); });
    return page;
}

QWidget* QPElementsDialog::MakeParagraphPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    fAlignment = new QComboBox;
    // The item's index is what goes to SetAlignment and comes back through SetAlignmentIndex, so
    // the order here must match the model's numbering. The same holds for the spacing items.
    fAlignment->addItems({"Left", "Center", "Right", "Justified"});
    fSpacing = new QComboBox;
    fSpacing->addItems({"1", "1.5", "2"});
    fSpaceBefore = new QComboBox;
    fSpaceBefore->setObjectName("SpaceBefore");
    fSpaceBefore->setEditable(true);
    fSpaceBefore->addItems({"0", "1", "2"});
    // Otherwise Return would add the typed number to the drop-down list.
    fSpaceBefore->setInsertPolicy(QComboBox::NoInsert);
    form->addRow("&Alignment:", fAlignment);
    form->addRow("S&pacing:", fSpacing);
    form->addRow("&Space before:", fSpaceBefore);
    auto* indents = new QGroupBox("Indents");
    auto* indentForm = new QFormLayout(indents);
    fLeft = new QPIndentSpin([this](int32_t position) { return StepLeftIndent(position); }, [this] { IndentsTyped(); });
    fLeft->setObjectName("LeftIndent");
    fRight = new QPIndentSpin([this](int32_t position) { return StepRightIndent(position); }, [this] { IndentsTyped(); });
    fRight->setObjectName("RightIndent");
    indentForm->addRow("L&eft:", fLeft);
    indentForm->addRow("&Right:", fRight);
    form->addRow(indents);
    connect(fAlignment, &QComboBox::activated, this, [this](int index) { SetAlignment(index); });
    connect(fSpacing, &QComboBox::activated, this, [this](int index) { SetSpacing(index); });
    // activated reports a choice from the list, editTextChanged reports typing. A choice can raise
    // both, and then the same number is sent twice.
    connect(fSpaceBefore, &QComboBox::activated, this, [this] { SpaceBeforeEdited(); });
    connect(fSpaceBefore, &QComboBox::editTextChanged, this, [this] { SpaceBeforeEdited(); });
    return page;
}

// Typed indents that can be taken are; others stay as typed, and OK says
// what is wrong with them.
void QPElementsDialog::IndentsTyped() {
    if (fShowing) return;
    const QMMeasurement left = fLeft->GetValue(), right = fRight->GetValue();
    // One unreadable field holds back both: with "1.5" on the left and "abc" on the right nothing
    // is sent. The range is not tested here.
    if (left.IsValid() && right.IsValid()) SetIndents(left.GetInches(), right.GetInches());
}

// Text that reads as no whole number counts as -1, so an emptied field is
// out of range too.
void QPElementsDialog::SpaceBeforeEdited() {
    if (fShowing) return;
    bool number = false;
    // " 3 " gives 3, while "2.5" fails to convert.
    const int lines = fSpaceBefore->currentText().trimmed().toInt(&number);
    SetSpaceBefore(number ? lines : -1);
}

// Stops at the first problem, so the user gets one message at a time. Each refusal also opens the
// Paragraph tab and focuses the field concerned, because OK can be pressed while another tab is in
// front.
bool QPElementsDialog::CheckParagraphValues() {
    bool number = false;
    const int lines = fSpaceBefore->currentText().trimmed().toInt(&number);
    if (!number || lines < 0 || lines > kMostSpaceBefore) {
        Warn("Enter a number between 0 and 30.");
        fTabs->setCurrentIndex(2);
        fSpaceBefore->setFocus();
        return false;
    }
    if (Current() == nullptr) return true;
    // The indents as the fields hold them: typed or stepped.
    const auto refuse = [this](QPIndentSpin* field, const std::string& why) {
        Warn(why);
        fTabs->setCurrentIndex(2);
        field->setFocus();
        return false;
    };
    const QMMeasurement left = fLeft->GetValue(), right = fRight->GetValue();
    const std::string invalid = QPMeasurementCtrl::InvalidMeasurementMessage();
    if (!left.IsValid()) return refuse(fLeft, invalid);
    if (!right.IsValid()) return refuse(fRight, invalid);
    // The fallback begins with a space because it is joined to a subject, as in "The left indent
    // must lie between 0 and 8 inches."
    const std::string range = AdditionalString(434, " must lie between 0 and 8 inches.");
    if (left.GetInches() < 0 || left.GetInches() > 8) return refuse(fLeft, AdditionalString(435, "The left indent") + range);
    if (right.GetInches() < 0 || right.GetInches() > 8)
        return refuse(fRight, AdditionalString(436, "The right indent") + range);
    // The right indent is a position measured like the left one, not a margin from the other side.
    // Left 1.5 with right 2.5 passes, with right 2.4 it is refused. The 1e-9 keeps a rounding
    // error, such as one from a unit conversion, from refusing a gap of exactly one inch.
    if (left.GetInches() + 1.0 > right.GetInches() + 1e-9)
        return refuse(fRight, AdditionalString(
                                  433, "The right indent must be at least one inch to the right of the left indent."));
    // The model gets the very numbers that were just checked, even if the last edit had not been
    // handed over yet.
    SetIndents(left.GetInches(), right.GetInches());
    return true;
}

// With no row selected there is nothing to check and the dialog closes at once. Otherwise the
// paragraph values come first, and a name that CommitName refuses keeps the dialog open with the
// focus on it.
void QPElementsDialog::accept() {
    if (GetCurrentIndex() >= 0) {
        if (!CheckParagraphValues()) return;
        if (!CommitName()) {
            fName->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// The model's elements are replaced only when the file could be read; a failed read leaves them
// alone and shows the reason.
void QPElementsDialog::ApplyATemplate() {
    QPLoadTemplateDlg chooser(this);
    if (chooser.exec() == QDialog::Accepted && !chooser.GetChosenPath().empty()) {
        const std::string path = chooser.GetChosenPath();
        if (QFileInfo::exists(QPToQString(path))) {
            std::string why;
            if (const std::optional<QMElementList> elements = QMReadTemplateElements(path, &why))
                ApplyTemplateElements(*elements);
            else
                Warn(QFileInfo(QPToQString(path)).fileName().toStdString() + " could not be opened: " + why + ".");
        }
    }
    // This part runs after Cancel or a failure too, so the first element is selected in each case.
    // The list must be filled before a row can be chosen, and Refresh is called directly because
    // SetCurrentIndex silences the row signal.
    FillElementList();
    SetCurrentIndex(0);
    FillNextElementList();
    Refresh();
}

// A key another element has already stays with it: the field shows the
// current element's own key again.
void QPElementsDialog::ShortcutInUse() {
    // The delay of 0 puts the rewrite off until control is back in the event loop, so the field is
    // not changed from inside its own textChanged handling. The current element is looked up only
    // then and may be gone.
    QTimer::singleShot(0, this, [this] {
        if (const QMElement* element = Current()) SetShortcutText(element->GetShortcut());
    });
}

void QPElementsDialog::FillElementList() {
    const Showing showing(fShowing);
    const int previous = fList->currentRow();
    fList->clear();
    for (const QMElement& element : GetElements().GetElements()) fList->addItem(QPToQString(element.GetName()));
    // Keeps the row if it still exists, else takes the last one. With row 4 selected and four
    // elements left, 4 is out of range and row 3 is chosen; an empty list gives -1, no selection.
    // The old row had to be saved before clear(), which resets it.
    fList->setCurrentRow(previous >= 0 && previous < fList->count() ? previous : fList->count() - 1);
}

void QPElementsDialog::EnableName(bool on) { fName->setEnabled(on); }

void QPElementsDialog::FocusName() {
    fName->setFocus();
    fName->selectAll();
}

void QPElementsDialog::EnableDelete(bool on) { fDelete->setEnabled(on); }

void QPElementsDialog::SetNameText(const std::string& text) {
    const Showing showing(fShowing);
    fName->setText(QPToQString(text));
}

std::string QPElementsDialog::GetNameText() { return QPFromQString(fName->text()); }

// Moves the row without the refresh that a click brings, so a caller that wants the settings to
// follow has to call Refresh itself.
void QPElementsDialog::SetCurrentIndex(int32_t index) {
    const Showing showing(fShowing);
    fList->setCurrentRow(index);
}

int32_t QPElementsDialog::GetCurrentIndex() { return fList->currentRow(); }

void QPElementsDialog::FillPaginateAsList() {
    const Showing showing(fShowing);
    fPaginateAs->clear();
    const QMElementList& elements = GetElements();
    // Only the elements before kFirstEditable are offered, or fewer if the list is shorter.
    for (int32_t i = 0; i < std::min<int32_t>(kFirstEditable, elements.GetCount()); ++i)
        fPaginateAs->addItem(QPToQString(elements.At(i).GetDisplayName()));
}

void QPElementsDialog::FillNextElementList() {
    const Showing showing(fShowing);
    fNext->clear();
    for (const QMElement& element : GetElements().GetElements())
        fNext->addItem(QPToQString(element.GetDisplayName()));
}

void QPElementsDialog::EnablePaginateAs(bool on) { fPaginateAs->setEnabled(on); }

void QPElementsDialog::SelectPaginateAs(const std::string& name) {
    const Showing showing(fShowing);
    // A display name may be longer than the name given, so the start is enough, and case is
    // ignored. The first match wins; no match gives -1 and leaves the box without a selection.
    fPaginateAs->setCurrentIndex(fPaginateAs->findText(QPToQString(name), Qt::MatchStartsWith));
}

void QPElementsDialog::SetShortcutText(const std::string& text) {
    const Showing showing(fShowing);
    fShortcut->SetKeyText(text);
}

void QPElementsDialog::SelectNextElement(const std::string& name) {
    const Showing showing(fShowing);
    // Here the whole text must match, case included, so names that differ only in case or share a
    // beginning stay apart.
    fNext->setCurrentIndex(fNext->findText(QPToQString(name), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void QPElementsDialog::SetStartNewPageCheck(bool on) { fNewPage->setChecked(on); }

void QPElementsDialog::SetFontDescription(const std::string& text) { fFont->setText(QPToQString(text)); }

// Writing the text does not raise editingFinished, so no guard is needed against IndentsTyped.
void QPElementsDialog::SetLeftIndentText(const std::string& text) { fLeft->SetText(text); }

void QPElementsDialog::SetLeftIndentSpin(int32_t position) { fLeft->SetPosition(position); }

void QPElementsDialog::SetRightIndentText(const std::string& text) { fRight->SetText(text); }

void QPElementsDialog::SetRightIndentSpin(int32_t position) { fRight->SetPosition(position); }

void QPElementsDialog::SetSpaceBeforeText(const std::string& text) {
    // setEditText raises editTextChanged, which would send the value straight back through
    // SpaceBeforeEdited without the guard.
    const Showing showing(fShowing);
    fSpaceBefore->setEditText(QPToQString(text));
}

void QPElementsDialog::SetAlignmentIndex(int32_t index) { fAlignment->setCurrentIndex(index); }

void QPElementsDialog::SetSpacingIndex(int32_t index) { fSpacing->setCurrentIndex(index); }

// The dialog works on its own element list and the document is not written here; storing the
// returned list is up to the caller. The result is a separate object because the dialog is
// destroyed on return.
std::optional<QMElementList> QPElementsDialogFactory::RunElementsDialog(QMSPDocument& document) {
    QPElementsDialog dialog(document.GetScript().GetElementList(), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetElements();
}
