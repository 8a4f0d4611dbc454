/*
 * Edits the script's revision settings through nested copies, so that nothing reaches the script
 * until the outer dialog is accepted. The factory opens the options page, whose model is filled
 * from the text; the sets page copies that model again and assigns it back on OK. In the sets page
 * the controls show one set at a time, and fSelected names the set they belong to. Edits must
 * therefore be stored with FromControls before fSelected, the list or the vector of sets changes.
 * After OK the factory applies the model, and only if it differs from the script.
 */
#include "QPRevisionsDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMMeasurement.h"
#include "QPMeasurementCtrl.h"
#include "QMPrintAreaInfo.h"
#include "QMSPDocument.h"
#include "QMTxText.h"
#include "QPConvert.h"

namespace {

// A name's position is also its combo box index and the index given to PageColorForIndex, so the
// order here has to match the model's colour order.
constexpr std::array<const char*, QMRevisionsDialog::kPageColorCount> kPageColorNames = {
    "None", "Blue", "Pink", "Yellow", "Green", "Goldenrod", "Buff", "Salmon", "Cherry", "Tan"};

// The four appearance choices of revised text, as the check boxes stand,
// with the style bit each sets.
struct StyleChoice {
    const char* label;
    uint32_t bit;
};
// The position here is also the index into fStyles, which has four places. The bits combine by OR:
// Underline with Strike out is stored as 0x4 | 0x800 = 0x804.
constexpr std::array<StyleChoice, 4> kStyles = {
    {{"&Underline", 0x4}, {"Do&tted underline", 0x200}, {"&Word underline", 0x100}, {"&Strike out", 0x800}}};

// The text colours the colour button offers before "Other...".
struct NamedColor {
    const char* name;
    QMColor color;
};
// Each component is an 8-bit value times 257, as FromQColor makes them: 128 gives 32896 and 153
// gives 39321. ShowTextColor compares exactly, so a value that is not such a multiple would never
// match a colour picked under "Other...".
const std::array<NamedColor, 10> kTextColors = {{{"Black", QMColor(0, 0, 0)},
                                                 {"Red", QMColor(65535, 0, 0)},
                                                 {"Blue", QMColor(0, 0, 65535)},
                                                 {"Green", QMColor(0, 32896, 0)},
                                                 {"Orange", QMColor(65535, 32896, 0)},
                                                 {"Purple", QMColor(32896, 0, 32896)},
                                                 {"Magenta", QMColor(65535, 0, 65535)},
                                                 {"Teal", QMColor(0, 32896, 32896)},
                                                 {"Brown", QMColor(39321, 26214, 13107)},
                                                 {"Gray", QMColor(32896, 32896, 32896)}}};

QIcon Swatch(const QMColor& color) {
    QPixmap pixmap(21, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(QPToQColor(color));
    // A one-pixel pen draws the right and bottom edges outside the given size, so 20 by 15 fills
    // the whole 21 by 16 pixmap.
    painter.drawRect(0, 0, 20, 15);
    return QIcon(pixmap);
}

QMColor FromQColor(const QColor& color) {
    // Multiplying by 257 spreads 0 to 255 over the full 16-bit range: 255 becomes 65535, where a
    // factor of 256 would stop at 65280.
    return QMColor(static_cast<uint16_t>(color.red() * 257), static_cast<uint16_t>(color.green() * 257),
                   static_cast<uint16_t>(color.blue() * 257));
}


}  // namespace

// ---- Revisions ----

QPRevisionsOptionsPage::QPRevisionsOptionsPage(QMSPText& text, QWidget* parent)
    : QDialog(parent), fModel(std::make_shared<QMRevisionsDialog>(text)) {
    setWindowTitle(QStringLiteral("Revisions"));
    fRevisionMode = new QCheckBox(QStringLiteral("Re&vision mode"), this);
    // The place in fShown is the numeric value of QMRevisionsShown: Fill indexes the array with
    // the cast value and accept casts the index back, so the buttons, the enum and the handlers
    // below must keep the same order.
    fShown[0] = new QRadioButton(QStringLiteral("Show a&ctive revision set"), this);
    fShown[1] = new QRadioButton(QStringLiteral("Show collated &script"), this);
    fShown[2] = new QRadioButton(QStringLiteral("S&how all revision sets"), this);
    auto* shownGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) shownGroup->addButton(fShown[i], i);
    fShowAllMarks = new QCheckBox(QStringLiteral("Show all revision &marks"), this);
    fShowAllText = new QCheckBox(QStringLiteral("Show all revision &text"), this);
    fShowPageColors = new QCheckBox(QStringLiteral("Show revision &page colors"), this);
    // The printable width of the paper; the arrows step by the unit the
    // value is shown in (1/8 inch, 0.1 cm, 1 mm or 1 point).
    const QMRect printable = QMPrintAreaInfo().GetPrintableRect();
    // The print area is in points and the control takes inches, hence the division by 72: 612
    // points is 8.5 inches.
    fMarkLocation = new QPMeasurementCtrl(printable.Left() / 72.0, printable.Right() / 72.0, {}, this);
    fMarkLocation->SetMaxLength(15);
    // Room for the widest place it shows ("20.000 cm") beside its arrows:
    // a narrow field scrolls its text and shows only its end.
    fMarkLocation->setMinimumWidth(fMarkLocation->sizeHint().width() +
                                   fMarkLocation->fontMetrics().horizontalAdvance(QStringLiteral("20.000 cm")));
    auto* markLabel = new QLabel(QStringLiteral("Revision mark &location:"), this);
    markLabel->setBuddy(fMarkLocation);

    auto* active = new QGroupBox(QStringLiteral("Active Revision"), this);
    fActiveSet = new QLabel(active);
    fNext = new QPushButton(QStringLiteral("Ne&xt"), active);
    fSets = new QPushButton(QStringLiteral("&Revision sets..."), active);
    // Push buttons in a dialog are auto-default, so Enter could press one of these instead of OK.
    for (QPushButton* button : {fNext, fSets}) button->setAutoDefault(false);
    auto* activeLayout = new QGridLayout(active);
    activeLayout->addWidget(fActiveSet, 0, 0);
    activeLayout->addWidget(fNext, 0, 1);
    activeLayout->addWidget(fSets, 1, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(fRevisionMode, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) layout->addWidget(fShown[i], 1 + i, 0, 1, 2);
    layout->addWidget(fShowAllMarks, 4, 0, 1, 2);
    layout->addWidget(fShowAllText, 5, 0, 1, 2);
    layout->addWidget(fShowPageColors, 6, 0, 1, 2);
    layout->addWidget(markLabel, 7, 0);
    layout->addWidget(fMarkLocation, 7, 1);
    layout->addWidget(active, 8, 0, 1, 2);
    layout->addWidget(buttons, 9, 0, 1, 2);

    // The clicked signal comes from the user only. With toggled, the setChecked calls in Fill
    // would run ShownChosen too and tick both boxes over the values just loaded.
    connect(fShown[0], &QRadioButton::clicked, this, [this] { ShownChosen(QMRevisionsShown::kActive); });
    connect(fShown[1], &QRadioButton::clicked, this, [this] { ShownChosen(QMRevisionsShown::kLast); });
    connect(fShown[2], &QRadioButton::clicked, this, [this] { ShownChosen(QMRevisionsShown::kAll); });
    connect(fNext, &QPushButton::clicked, this, [this] {
        // This moves the active set in the working copy only, so Cancel also undoes any number of
        // presses.
        if (fModel->MoveToNextSet()) RefreshActiveSet();
    });
    connect(fSets, &QPushButton::clicked, this, [this] { RunRevisionSets(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Showing all marks or all text means all sets are shown; the
    // collated script shows neither.
    QMRevisionsDialog& model = *fModel;
    // The collated script is tested first, so it wins over flags that are still set. Otherwise a
    // single flag is enough to show all sets: kActive with all marks on becomes kAll. This has to
    // run before Fill, which copies the model into the controls as it stands.
    if (model.GetRevisionsShown() == QMRevisionsShown::kLast) {
        model.SetShowAllMarks(false);
        model.SetShowAllSets(false);
    } else if (model.GetRevisionsShown() == QMRevisionsShown::kAll || model.GetShowAllMarks() ||
               model.GetShowAllSets()) {
        model.SetRevisionsShown(QMRevisionsShown::kAll);
    } else {
        model.SetRevisionsShown(QMRevisionsShown::kActive);
        model.SetShowAllMarks(false);
        model.SetShowAllSets(false);
    }
    Fill();
}

void QPRevisionsOptionsPage::Fill() {
    QMRevisionsDialog& model = *fModel;
    fRevisionMode->setChecked(model.GetRevisionMode());
    const int shown = static_cast<int>(model.GetRevisionsShown());
    // A value outside 0 to 2 falls back to the first button, which keeps the index inside the
    // array.
    fShown[shown >= 0 && shown < 3 ? shown : 0]->setChecked(true);
    fShowAllMarks->setChecked(model.GetShowAllMarks());
    fShowAllText->setChecked(model.GetShowAllSets());
    const bool all = model.GetRevisionsShown() == QMRevisionsShown::kAll;
    fShowAllMarks->setEnabled(all);
    fShowAllText->setEnabled(all);
    fShowPageColors->setChecked(model.GetShowPageColor());
    fMarkLocation->SetInches(model.GetMarkLocation() / 72.0);
    RefreshActiveSet();
}

// Changes the controls only; the model hears of the choice in accept. Choosing all sets ticks both
// boxes again, even if the user had cleared them. Choosing another way greys them but leaves the
// ticks, which accept then ignores.
void QPRevisionsOptionsPage::ShownChosen(QMRevisionsShown shown) {
    const bool all = shown == QMRevisionsShown::kAll;
    if (all) {
        fShowAllMarks->setChecked(true);
        fShowAllText->setChecked(true);
    }
    fShowAllMarks->setEnabled(all);
    fShowAllText->setEnabled(all);
}

void QPRevisionsOptionsPage::RefreshActiveSet() {
    fActiveSet->setText(QPToQString(fModel->GetActiveSetName()));
    // Next is enabled only while a set follows the active one: with three sets and index 2, 2 + 1
    // < 3 fails and the button is greyed.
    fNext->setEnabled(fModel->GetActiveSetIndex() + 1 < fModel->GetSetCount());
}

void QPRevisionsOptionsPage::RunRevisionSets() {
    QPRevisionsRevisionsPage sets(*fModel, this);
    // After OK the model has been replaced as a whole, so the active set's name and the number of
    // sets may both have changed.
    if (sets.exec() == QDialog::Accepted) RefreshActiveSet();
}

void QPRevisionsOptionsPage::accept() {
    // The field is checked before anything is stored, so a refused location leaves the model
    // untouched and the dialog open.
    if (!fMarkLocation->CheckValue()) return;
    QMRevisionsDialog& model = *fModel;
    const auto shown = static_cast<QMRevisionsShown>(fShown[2]->isChecked() ? 2 : fShown[1]->isChecked() ? 1 : 0);
    const bool all = shown == QMRevisionsShown::kAll;
    model.SetRevisionMode(fRevisionMode->isChecked());
    // Ticks left in greyed boxes are masked out here, so the two flags can be true only together
    // with kAll, the same rule the constructor establishes.
    model.SetShowAllMarks(all && fShowAllMarks->isChecked());
    model.SetShowAllSets(all && fShowAllText->isChecked());
    model.SetRevisionsShown(shown);
    model.SetMarkLocation(fMarkLocation->Points());
    model.SetShowPageColor(fShowPageColors->isChecked());
    // Up to here only the working copy has changed; RunRevisionsDialog carries it into the script
    // once exec returns.
    QDialog::accept();
}

// ---- Revision Sets ----

QPRevisionsRevisionsPage::QPRevisionsRevisionsPage(QMRevisionsDialog& model, QWidget* parent)
    : QDialog(parent), fOwner(model), fModel(model) {
    // fModel is this page's own copy, while fOwner refers to the caller's model and must outlive
    // the dialog. RunRevisionSets ensures that by running the page on its stack.
    setWindowTitle(QStringLiteral("Revision Sets"));
    fList = new QListWidget(this);
    fLabel = new QLineEdit(this);
    fLabel->setMaxLength(63);
    auto* labelLabel = new QLabel(QStringLiteral("Edit revision set l&abels:"), this);
    labelLabel->setBuddy(fLabel);
    fNew = new QPushButton(QStringLiteral("&New"), this);
    fDelete = new QPushButton(QStringLiteral("&Delete"), this);
    fMark = new QLineEdit(this);
    fMark->setMaxLength(15);
    auto* markLabel = new QLabel(QStringLiteral("Revision &Mark:"), this);
    markLabel->setBuddy(fMark);
    fPageColor = new QComboBox(this);
    fPageColor->setIconSize(QSize(21, 16));
    for (int i = 0; i < QMRevisionsDialog::kPageColorCount; ++i)
        fPageColor->addItem(Swatch(QMRevisionsDialog::PageColorForIndex(i)), QString::fromLatin1(kPageColorNames[i]));
    auto* pageLabel = new QLabel(QStringLiteral("Revision &page color:"), this);
    pageLabel->setBuddy(fPageColor);
    fTextColor = new QPushButton(this);
    fTextColor->setIconSize(QSize(21, 16));
    auto* colorLabel = new QLabel(QStringLiteral("&Color:"), this);
    colorLabel->setBuddy(fTextColor);
    auto* colors = new QMenu(fTextColor);
    for (const NamedColor& named : kTextColors) {
        QAction* action = colors->addAction(Swatch(named.color), QString::fromLatin1(named.name));
        // The colour is captured by value, so the action does not depend on the loop variable. A
        // pick changes only fColor and the button; the set receives it with the next FromControls.
        connect(action, &QAction::triggered, this, [this, color = named.color] {
            fColor = color;
            ShowTextColor();
        });
    }
    colors->addSeparator();
    connect(colors->addAction(QStringLiteral("&Other...")), &QAction::triggered, this, [this] {
        const QColor chosen = QColorDialog::getColor(QPToQColor(fColor), this);
        // Cancelling the colour dialog returns an invalid colour, and the present one stays.
        if (!chosen.isValid()) return;
        fColor = FromQColor(chosen);
        ShowTextColor();
    });
    fTextColor->setMenu(colors);
    for (size_t i = 0; i < kStyles.size(); ++i) fStyles[i] = new QCheckBox(QString::fromLatin1(kStyles[i].label), this);
    fFullDraft = new QRadioButton(QStringLiteral("&Full draft"), this);
    fRevisedOnly = new QRadioButton(QStringLiteral("&Revised pages only"), this);
    for (QPushButton* button : {fNew, fDelete, fTextColor}) button->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(labelLabel, 0, 0, 1, 2);
    layout->addWidget(fLabel, 1, 0, 1, 2);
    layout->addWidget(fList, 2, 0, 6, 1);
    layout->addWidget(fNew, 2, 1);
    layout->addWidget(fDelete, 3, 1);
    layout->addWidget(markLabel, 0, 2);
    layout->addWidget(fMark, 0, 3);
    layout->addWidget(pageLabel, 1, 2);
    layout->addWidget(fPageColor, 1, 3);
    layout->addWidget(colorLabel, 2, 2);
    layout->addWidget(fTextColor, 2, 3);
    for (int i = 0; i < 4; ++i) layout->addWidget(fStyles[i], 3 + i, 2, 1, 2);
    layout->addWidget(fFullDraft, 7, 2);
    layout->addWidget(fRevisedOnly, 7, 3);
    layout->addWidget(buttons, 8, 0, 1, 4);

    // The order matters. When the signal arrives, fSelected still names the row being left, so
    // FromControls stores the edits there; only then does SelectionChanged move on and load the
    // new set. Going from row 0 to row 2 writes set 0, then shows set 2. Reversed, the edits to
    // set 0 would be overwritten by the loading of set 2.
    connect(fList, &QListWidget::currentRowChanged, this, [this] {
        FromControls();
        SelectionChanged();
    });
    connect(fList, &QListWidget::itemDoubleClicked, this, [this] { fLabel->setFocus(); });
    // textEdited reports typing only, so the setText in ToControls does not come back here as an
    // edit.
    connect(fLabel, &QLineEdit::textEdited, this, [this] { LabelEdited(); });
    connect(fNew, &QPushButton::clicked, this, [this] { AddSet(); });
    connect(fDelete, &QPushButton::clicked, this, [this] { DeleteSet(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    Refill();
    {
        const QSignalBlocker blocker(fList);
        if (fList->count() > 0) fList->setCurrentRow(0);
    }
    // Called directly because the signal is blocked above, and because an empty list would send
    // none: its label field and Delete button still have to be disabled.
    SelectionChanged();
}

// Gives the set the controls belong to, or null when there is none. The pointer goes into the
// model's vector, so it must not be kept across adding or deleting a set.
QMRevisionObject* QPRevisionsRevisionsPage::Selected() {
    std::vector<QMRevisionObject>& sets = fModel.GetRevisionSets();
    if (fSelected < 0 || fSelected >= static_cast<int32_t>(sets.size())) return nullptr;
    return &sets[static_cast<size_t>(fSelected)];
}

void QPRevisionsRevisionsPage::Refill() {
    // Clearing the list changes the current row, and the handler would then run FromControls with
    // the old fSelected. After a deletion that index already belongs to the next set, which would
    // be overwritten with the deleted set's values.
    const QSignalBlocker blocker(fList);
    fList->clear();
    for (const QMRevisionObject& set : fModel.GetRevisionSets()) fList->addItem(QPToQString(set.GetName()));
}

// The one place that moves fSelected after construction. With no row selected the label is
// emptied, while the other fields keep their last values; these go nowhere, since FromControls
// returns early without a set.
void QPRevisionsRevisionsPage::SelectionChanged() {
    fSelected = fList->currentRow();
    const bool selected = Selected() != nullptr;
    fDelete->setEnabled(selected);
    fLabel->setEnabled(selected);
    if (!selected) {
        fLabel->clear();
        return;
    }
    fLabel->setFocus();
    ToControls();
}

// Loads the selected set into the controls, the counterpart of FromControls. A field added to one
// must be added to the other, or switching rows would carry its value from one set to the next.
void QPRevisionsRevisionsPage::ToControls() {
    const QMRevisionObject* set = Selected();
    if (!set) return;
    fLabel->setText(QPToQString(set->GetName()));
    fLabel->selectAll();
    fPageColor->setCurrentIndex(QMRevisionsDialog::IndexForPageColor(set->GetPageColor()));
    fColor = set->GetColor();
    ShowTextColor();
    fMark->setText(QPToQString(set->GetMark()));
    for (size_t i = 0; i < kStyles.size(); ++i) fStyles[i]->setChecked((set->GetStyle() & kStyles[i].bit) != 0);
    (set->IsFullRevision() ? fFullDraft : fRevisedOnly)->setChecked(true);
}

// Stores the controls in the set fSelected names and does nothing without one, so it can be called
// before each change of selection and before OK.
void QPRevisionsRevisionsPage::FromControls() {
    QMRevisionObject* set = Selected();
    if (!set) return;
    LabelEdited();
    set->SetPageColor(QMRevisionsDialog::PageColorForIndex(fPageColor->currentIndex()));
    set->SetColor(fColor);
    const std::string mark = QPFromQString(fMark->text());
    if (mark != set->GetMark()) set->SetMark(mark);
    // The style is put together afresh from the boxes, so clearing a box also clears its bit:
    // 0x804 with Strike out unticked becomes 0x4.
    uint32_t style = 0;
    for (size_t i = 0; i < kStyles.size(); ++i)
        if (fStyles[i]->isChecked()) style |= kStyles[i].bit;
    set->SetStyle(style);
    set->SetFullRevision(fFullDraft->isChecked());
}

// The list entry follows the typing.
void QPRevisionsRevisionsPage::LabelEdited() {
    QMRevisionObject* set = Selected();
    if (!set) return;
    const QString label = fLabel->text();
    // The row may be missing from the list, so the item is tested before its text is compared and
    // set.
    if (QListWidgetItem* item = fList->item(fSelected); item && item->text() != label) item->setText(label);
    set->SetName(QPFromQString(label));
}

void QPRevisionsRevisionsPage::AddSet() {
    // Refill rebuilds the list from the model, so pending edits are stored first.
    FromControls();
    fModel.AddSet();
    Refill();
    // The last row is taken to be the new set. Refill left the list without a current row, so this
    // call sends the signal, and the handler loads the set into the controls.
    fList->setCurrentRow(fList->count() - 1);
}

// The selection stays at the same place, or at the new last set when the
// last one went.
void QPRevisionsRevisionsPage::DeleteSet() {
    if (!Selected()) return;
    FromControls();
    const int32_t at = fSelected;
    // When the model refuses the deletion, list and selection stay as they are, with the edits
    // already stored.
    if (!fModel.DeleteSet(at)) return;
    Refill();
    {
        // The controls still hold the deleted set's values, so the usual handler would write them
        // into the set that took its place. SelectionChanged is called alone instead. With three
        // sets, deleting row 2 selects min(2, 1) = 1; deleting the only set gives min(0, -1) = -1,
        // no selection.
        const QSignalBlocker blocker(fList);
        fList->setCurrentRow(std::min(at, fList->count() - 1));
    }
    SelectionChanged();
}

void QPRevisionsRevisionsPage::ShowTextColor() {
    fTextColor->setIcon(Swatch(fColor));
    // The first exact match gives the button its name; any other colour is called "Custom".
    for (const NamedColor& named : kTextColors)
        if (named.color == fColor) {
            fTextColor->setText(QString::fromLatin1(named.name));
            return;
        }
    fTextColor->setText(QStringLiteral("Custom"));
}

// Every set needs a label of its own: Go To and the printed header find
// a set by its label.
void QPRevisionsRevisionsPage::accept() {
    // The set on display may have edits not yet stored, and both the check and the copy back read
    // the model.
    FromControls();
    const std::vector<QMRevisionObject>& sets = fModel.GetRevisionSets();
    for (size_t i = 0; i < sets.size(); ++i) {
        const std::string& name = sets[i].GetName();
        // Only earlier sets are searched, so the later of two equal labels is the one reported:
        // with A, B, A the loop stops at index 2. The comparison is exact, so labels differing in
        // case count as different.
        const bool taken = std::any_of(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(i),
                                       [&](const QMRevisionObject& set) { return set.GetName() == name; });
        if (!name.empty() && !taken) continue;
        ShowAlert(name.empty() ? std::string("Every revision set needs a label.")
                               : "Two revision sets are labelled \"" + name + "\"; give each its own label.",
                  {}, kQMAlertButtonsOK, WarningDialogType());
        // Brings up the offending set for correction; the dialog stays open and the owner's model
        // is unchanged.
        fList->setCurrentRow(static_cast<int>(i));
        fLabel->setFocus();
        return;
    }
    // The whole copy replaces the owner's model, added and deleted sets included. This is the only
    // way edits leave the page.
    fOwner = fModel;
    QDialog::accept();
}

// ---- The factory ----

void QPRevisionsDialogFactory::RunRevisionsDialog(QMSPDocument& document) {
    QPRevisionsOptionsPage dialog(document.GetSPText(), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return;
    // OK without a real change neither applies anything nor marks the document modified.
    if (!dialog.GetModel().DiffersFromScript()) return;
    dialog.GetModel().Apply();
    document.SetModified(true);
    // The document may have no text view; the settings are applied by then, and only the caret and
    // redrawing are left out.
    if (QMTxText* text = document.GetText()) {
        text->RestoreCaret();
        text->InvalidateView();
    }
}
