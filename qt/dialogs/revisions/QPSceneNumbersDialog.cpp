/*
 * Serves two purposes in one tabbed dialog: the Numbers page collects a request to add or remove
 * scene numbers, and the Options page edits where and in which font they are shown. OK checks and
 * stores the options itself, with an undo record, while the numbering request is only returned
 * through Choice for the caller to carry out. The options travel as one QMSceneNumberOptions
 * value: Of reads it from the document, Shown reads it from the controls and Put writes it back.
 * Put also serves undo and redo, so all three refresh the text and notify listeners alike.
 */
#include "QPSceneNumbersDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "QMCommonDialogFactory.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMFontDesc.h"
#include "QMMeasurement.h"
#include "QMMoreContinued.h"
#include "QMNotificationCenter.h"
#include "QMPrintAreaInfo.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QMSettingsUndoObject.h"
#include "QPConvert.h"
#include "QPMeasurementCtrl.h"
#include "QPMutuallyExclusiveCheckListBox.h"

namespace {

constexpr const char* kSceneNumbersChanged = "Scene Numbers Changed";

}  // namespace

QPSceneNumbersDialog::QPSceneNumbersDialog(QMSPDocument& document, QWidget* parent)
    : QDialog(parent), fDocument(document) {
    setWindowTitle(QStringLiteral("Scene Numbers"));
    auto* column = new QVBoxLayout(this);
    fTabs = new QTabWidget(this);
    fTabs->addTab(BuildNumbers(), QStringLiteral("Numbers"));
    fOptions = new QPNumbersOptionsPage(document, this);
    // Options has to stay the second tab: accept turns to index 1 when one of its fields is
    // refused.
    fTabs->addTab(fOptions, QStringLiteral("Options"));
    column->addWidget(fTabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

QWidget* QPSceneNumbersDialog::BuildNumbers() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    fAdd = new QCheckBox(QStringLiteral("&Add numbers"), page);
    fRemove = new QCheckBox(QStringLiteral("&Remove numbers"), page);
    fElementLabel = new QLabel(QStringLiteral("&Element:"), page);
    // One element is numbered: a list of check boxes of which one is
    // checked, like radio buttons.
    fElement = new QPMutuallyExclusiveCheckListBox(page);
    fElement->setObjectName(QStringLiteral("element"));
    fElementLabel->setBuddy(fElement);
    const QMElementList& elements = fDocument.GetScript().GetElementList();
    int heading = 0;
    for (int32_t i = 0; i < elements.GetCount(); ++i) {
        fElement->AddItem(QPToQString(elements.At(i).GetDisplayName()));
        // Grows in step with the rows, so a checked row indexes this list directly. The user sees
        // display names, while Choice returns the internal name.
        fElementNames.push_back(elements.At(i).GetName());
        if (elements.At(i).GetTypeCode() == QMSceneNumberMgr::kSceneHeading && heading == 0) heading = i;
    }
    // Without a scene heading among the elements, heading is still 0 and the first row is checked.
    fElement->CheckItem(heading);
    fElement->setCurrentRow(heading);
    fStartLabel = new QLabel(QStringLiteral("&Starting number:"), page);
    fStart = new QSpinBox(page);
    fStart->setRange(1, 99999);
    fStart->setValue(1);
    fStartLabel->setBuddy(fStart);
    fFromCurrent = new QCheckBox(QStringLiteral("&Number from current scene"), page);
    fKeep = new QCheckBox(QStringLiteral("&Keep existing numbers"), page);
    fKeep->setChecked(true);
    grid->addWidget(fAdd, 0, 0);
    grid->addWidget(fRemove, 0, 1);
    grid->addWidget(fElementLabel, 1, 0);
    grid->addWidget(fElement, 1, 1);
    grid->addWidget(fStartLabel, 2, 0);
    grid->addWidget(fStart, 2, 1);
    grid->addWidget(fFromCurrent, 3, 0, 1, 2);
    grid->addWidget(fKeep, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    // The two boxes exclude each other, yet unlike radio buttons both may be off, which means no
    // numbering is wanted. setChecked sends no clicked signal, so the handlers do not set each
    // other off.
    connect(fAdd, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) fRemove->setChecked(false);
        UpdateNumbersState();
    });
    connect(fRemove, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) fAdd->setChecked(false);
        UpdateNumbersState();
    });
    // Both boxes start unticked, so the fields below begin disabled.
    UpdateNumbersState();
    return page;
}

// The element is asked for by either box; the numbering fields only by
// Add numbers.
void QPSceneNumbersDialog::UpdateNumbersState() {
    const bool any = fAdd->isChecked() || fRemove->isChecked();
    fElementLabel->setEnabled(any);
    fElement->setEnabled(any);
    for (QWidget* numbering : std::initializer_list<QWidget*>{fStartLabel, fStart, fFromCurrent, fKeep})
        numbering->setEnabled(fAdd->isChecked());
}

QPNumbersOptionsPage::QPNumbersOptionsPage(QMSPDocument& document, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NumbersOptions"));
    // The state at opening is kept, both as the base for StoreOptions to detect a change and as
    // the value undo returns to.
    fLoaded = Of(document);
    fFont = fLoaded.font;
    auto* form = new QFormLayout(this);
    const QMPrintAreaInfo printer;
    const QMRect printable = printer.GetPrintableRect();
    // Points become inches for the controls: a left edge at 18 points gives 0.25.
    const double from = printable.x / 72.0;
    const double to = (printable.x + printable.width) / 72.0;
    fLeft = new QCheckBox(QStringLiteral("Show numbers on &left"), this);
    fLeft->setObjectName(QStringLiteral("numbersOnLeft"));
    fLeft->setChecked(fLoaded.left);
    fLeftLocation = new QPMeasurementCtrl(from, to, {}, this);
    fLeftLocation->SetInches(fLoaded.leftLocation / 72.0);
    fRight = new QCheckBox(QStringLiteral("Show numbers on &right"), this);
    fRight->setObjectName(QStringLiteral("numbersOnRight"));
    fRight->setChecked(fLoaded.right);
    fRightLocation = new QPMeasurementCtrl(from, to, {}, this);
    fRightLocation->SetInches(fLoaded.rightLocation / 72.0);
    form->addRow(fLeft);
    form->addRow(QStringLiteral("L&ocation:"), fLeftLocation);
    form->addRow(fRight);
    form->addRow(QStringLiteral("Lo&cation:"), fRightLocation);
    fFontInfo = new QLabel(this);
    auto* setFont = new QPushButton(QStringLiteral("&Set Font..."), this);
    connect(setFont, &QPushButton::clicked, this, [this] {
        QMCommonDialogFactory* dialogs = QMCommonDialogFactory::Instance();
        // The font dialog works on a copy, so cancelling it, or having no dialog factory, leaves
        // fFont as it was.
        QMFontDesc font = QMFontDesc::QMFontDescFromSpec(fFont);
        if (!dialogs || !dialogs->ChooseFont(font)) return;
        fFont = font;
        ShowFont();
    });
    form->addRow(fFontInfo, setFont);
    ShowFont();
}

QMSceneNumberOptions QPNumbersOptionsPage::Of(QMSPDocument& document) {
    QMSceneNumberMgr& numbers = *document.GetSPText().GetSceneNumberMgr();
    QMSceneNumberOptions options;
    options.left = numbers.GetShowNumbersOnLeft();
    options.right = numbers.GetShowNumbersOnRight();
    options.leftLocation = numbers.GetLeftLocation();
    options.rightLocation = numbers.GetRightLocation();
    options.font = numbers.GetFontSpec();
    // The mapped name goes into the snapshot as well as the page, so the mapping alone does not
    // make the options look changed.
    options.font.SetName(QMMappedFontName(options.font.GetName()));
    return options;
}

// Static and given the document, because undo and redo call it long after the dialog is gone.
void QPNumbersOptionsPage::Put(QMSPDocument& document, const QMSceneNumberOptions& options) {
    QMSceneNumberMgr& numbers = *document.GetSPText().GetSceneNumberMgr();
    numbers.SetShowNumbersOnLeft(options.left);
    numbers.SetShowNumbersOnRight(options.right);
    numbers.SetLeftLocation(options.leftLocation);
    numbers.SetRightLocation(options.rightLocation);
    numbers.SetFontSpec(options.font);
    // The new values show only once the text is redrawn; the message after it tells other
    // listeners, and is left out when there is no notification centre.
    document.GetSPText().InvalidateAll();
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(kSceneNumbersChanged, document.GetTextSender());
}

void QPNumbersOptionsPage::ShowFont() { fFontInfo->setText(QPToQString(DescribeFontSpec(fFont))); }

// Returns the first complaint, left before right, or an empty string when both locations are
// acceptable. The fields are checked even when their side is not shown, since Shown stores both
// locations in any case.
std::string QPNumbersOptionsPage::Check() const {
    for (const auto& [field, label] : {std::pair{fLeftLocation, "The left location"},
                                       std::pair{fRightLocation, "The right location"}})
        if (std::string why = field->Check(label); !why.empty()) return why;
    return {};
}

QMSceneNumberOptions QPNumbersOptionsPage::Shown() const {
    QMSceneNumberOptions shown;
    shown.left = fLeft->isChecked();
    shown.right = fRight->isChecked();
    shown.leftLocation = fLeftLocation->Points();
    shown.rightLocation = fRightLocation->Points();
    shown.font = fFont;
    return shown;
}

void QPSceneNumbersDialog::accept() {
    // The check comes before StoreOptions, so a bad location changes nothing in the document. The
    // Options tab is brought forward first, so that the field in question is visible behind the
    // warning.
    if (const std::string why = fOptions->Check(); !why.empty()) {
        fTabs->setCurrentIndex(1);
        QMessageBox::warning(this, windowTitle(), QPToQString(why));
        return;
    }
    StoreOptions();
    QDialog::accept();
}

void QPSceneNumbersDialog::StoreOptions() {
    const QMSceneNumberOptions before = fOptions->Loaded();
    const QMSceneNumberOptions after = fOptions->Shown();
    // Unchanged options leave no undo record and do not mark the document modified.
    if (after == before) return;
    // A local reference lets the closures below capture the document itself. Naming fDocument in
    // them would capture the dialog, which no longer exists when undo runs; before and after are
    // held by value for the same reason.
    QMSPDocument& document = fDocument;
    QPNumbersOptionsPage::Put(document, after);
    QMRecordSettingsChange(
        document.GetUndoMgr(), "Scene Numbers", [&document, before] { QPNumbersOptionsPage::Put(document, before); },
        [&document, after] { QPNumbersOptionsPage::Put(document, after); });
    fDocument.SetModified(true);
}

// Meant to be read after OK. With neither box ticked there is no request, though the options may
// have been stored all the same.
std::optional<QMSceneNumbersChoice> QPSceneNumbersDialog::Choice() const {
    if (!fAdd->isChecked() && !fRemove->isChecked()) return std::nullopt;
    QMSceneNumbersChoice choice;
    const int checked = fElement->GetCheckedIndex();
    // With no row checked, elementName keeps its default.
    if (checked >= 0 && checked < int(fElementNames.size())) choice.elementName = fElementNames[size_t(checked)];
    choice.remove = fRemove->isChecked();
    // The numbering fields are filled in even for a removal, when their controls are disabled, so
    // remove has to be looked at first.
    choice.keepExisting = fKeep->isChecked();
    choice.fromSelection = fFromCurrent->isChecked();
    choice.start = std::to_string(fStart->value());
    return choice;
}

std::optional<QMSceneNumbersChoice> QPSceneNumbersDialogFactory::RunSceneNumbersDialog(QMSPDocument& document) {
    QPSceneNumbersDialog dialog(document, QApplication::activeWindow());
    // An empty result means either Cancel or OK without a numbering request; in the second case
    // accept has already stored changed options.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}
