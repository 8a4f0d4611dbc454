/*
 * Offers two separate things in one dialog: how scene numbers look, and a request to add or remove
 * them. The look is loaded into two copies, one to edit and one to compare with, and accept
 * applies it to the document with an undo step. The add or remove request isn't carried out here;
 * it is returned to the caller as a choice after OK.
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

namespace {

constexpr const char* kSceneNumbersChanged = "Scene Numbers Changed";

QMSceneNumberOptions OptionsOf(QMSceneNumberMgr& numbers) {
    QMSceneNumberOptions options;
    options.left = numbers.GetShowNumbersOnLeft();
    options.right = numbers.GetShowNumbersOnRight();
    options.leftLocation = numbers.GetLeftLocation();
    options.rightLocation = numbers.GetRightLocation();
    options.font = numbers.GetFontSpec();
    // The font name is mapped while loading, before the two copies are made, so the mapping alone
    // doesn't count as a change in StoreOptions.
    options.font.SetName(QMMappedFontName(options.font.GetName()));
    return options;
}

// The script shows its numbers so, at once.
void PutOptions(QMSPDocument& document, const QMSceneNumberOptions& options) {
    // Applying, undoing and redoing all pass through this function, so each of them sets the same
    // six values, redraws the text and tells the listeners.
    QMSceneNumberMgr& numbers = *document.GetSPText().GetSceneNumberMgr();
    numbers.SetShowNumbersOnLeft(options.left);
    numbers.SetShowNumbersOnRight(options.right);
    numbers.SetLeftLocation(options.leftLocation);
    numbers.SetRightLocation(options.rightLocation);
    numbers.SetFontSpec(options.font);
    document.GetSPText().InvalidateAll();
    // The values are already set when the notice goes out, and without a notification centre the
    // change still takes effect.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(kSceneNumbersChanged, document.GetTextSender());
}

}  // namespace

QPSceneNumbersDialog::QPSceneNumbersDialog(QMSPDocument& document, QWidget* parent)
    : QDialog(parent), fDocument(document) {
    setWindowTitle(QStringLiteral("Scene Numbers"));
    // This must precede the building of the tabs, since BuildOptions fills its fields from the
    // working copy.
    fLoaded = OptionsOf(*fDocument.GetSPText().GetSceneNumberMgr());
    fWorking = fLoaded;
    auto* column = new QVBoxLayout(this);
    fTabs = new QTabWidget(this);
    fTabs->addTab(BuildNumbers(), QStringLiteral("Numbers"));
    fTabs->addTab(BuildOptions(), QStringLiteral("Options"));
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
    fElement = new QComboBox(page);
    fElementLabel->setBuddy(fElement);
    const QMElementList& elements = fDocument.GetScript().GetElementList();
    int heading = 0;
    for (int32_t i = 0; i < elements.GetCount(); ++i) {
        // The list shows the display name but carries the element's own name as data, which is
        // what Choice returns.
        fElement->addItem(QPToQString(elements.At(i).GetDisplayName()), QPToQString(elements.At(i).GetName()));
        if (elements.At(i).GetTypeCode() == QMSceneNumberMgr::kSceneHeading && heading == 0) heading = i;
    }
    // Without a scene heading among the elements, the index stays 0 and the first element is
    // selected.
    fElement->setCurrentIndex(heading);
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
    // Checking one box clears the other, so at most one is on, though both may be off. The clicked
    // signal isn't sent by setChecked, so the two handlers don't call each other.
    connect(fAdd, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) fRemove->setChecked(false);
        UpdateNumbersState();
    });
    connect(fRemove, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) fAdd->setChecked(false);
        UpdateNumbersState();
    });
    // Both boxes start off, so this first call disables the fields below them.
    UpdateNumbersState();
    return page;
}

// The element is asked for by either box; the numbering fields only by
// Add numbers.
void QPSceneNumbersDialog::UpdateNumbersState() {
    const bool any = fAdd->isChecked() || fRemove->isChecked();
    fElementLabel->setEnabled(any);
    fElement->setEnabled(any);
    // The list type is spelled out because the four pointers have different widget types and share
    // only the QWidget base.
    for (QWidget* numbering : std::initializer_list<QWidget*>{fStartLabel, fStart, fFromCurrent, fKeep})
        numbering->setEnabled(fAdd->isChecked());
}

QWidget* QPSceneNumbersDialog::BuildOptions() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    const QMPrintAreaInfo printer;
    const QMRect printable = printer.GetPrintableRect();
    // The printable area is converted from points to inches, 72 to the inch, and bounds both
    // location fields. An area starting at 18 points and 576 wide allows 0.25 to 8.25 inches.
    const double from = printable.x / 72.0;
    const double to = (printable.x + printable.width) / 72.0;
    fLeft = new QCheckBox(QStringLiteral("Show numbers on &left"), page);
    fLeft->setChecked(fWorking.left);
    fLeftLocation = new QPMeasurementCtrl(from, to, {}, page);
    fLeftLocation->SetInches(fWorking.leftLocation / 72.0);
    fRight = new QCheckBox(QStringLiteral("Show numbers on &right"), page);
    fRight->setChecked(fWorking.right);
    fRightLocation = new QPMeasurementCtrl(from, to, {}, page);
    fRightLocation->SetInches(fWorking.rightLocation / 72.0);
    form->addRow(fLeft);
    form->addRow(QStringLiteral("L&ocation:"), fLeftLocation);
    form->addRow(fRight);
    form->addRow(QStringLiteral("Lo&cation:"), fRightLocation);
    fFontInfo = new QLabel(page);
    auto* setFont = new QPushButton(QStringLiteral("&Set Font..."), page);
    connect(setFont, &QPushButton::clicked, this, [this] {
        QMCommonDialogFactory* dialogs = QMCommonDialogFactory::Instance();
        // The font dialog works on a local copy, so backing out of it leaves the working font as
        // it was.
        QMFontDesc font = QMFontDesc::QMFontDescFromSpec(fWorking.font);
        if (!dialogs || !dialogs->ChooseFont(font)) return;
        // Only the working copy changes here; the script keeps its font until OK.
        fWorking.font = font;
        ShowFont();
    });
    form->addRow(fFontInfo, setFont);
    ShowFont();
    return page;
}

void QPSceneNumbersDialog::ShowFont() { fFontInfo->setText(QPToQString(DescribeFontSpec(fWorking.font))); }

// Both locations are checked before anything is stored, so a bad right location doesn't leave the
// left one applied. On failure the dialog stays open.
void QPSceneNumbersDialog::accept() {
    for (const auto& [field, label] : {std::pair{fLeftLocation, "The left location"},
                                       std::pair{fRightLocation, "The right location"}}) {
        if (const std::string why = field->Check(label); !why.empty()) {
            // Index 1 is the Options tab, brought forward so that the field named in the warning
            // is visible.
            fTabs->setCurrentIndex(1);
            QMessageBox::warning(this, windowTitle(), QPToQString(why));
            return;
        }
    }
    StoreOptions();
    QDialog::accept();
}

// Gathers the fields into the working copy; the font is already there, put in by the Set Font
// button. If nothing differs from the loaded values, no undo step is made and the document isn't
// marked as modified.
void QPSceneNumbersDialog::StoreOptions() {
    fWorking.left = fLeft->isChecked();
    fWorking.right = fRight->isChecked();
    fWorking.leftLocation = fLeftLocation->Points();
    fWorking.rightLocation = fRightLocation->Points();
    if (fWorking == fLoaded) return;
    // The undo actions can run after the dialog is gone, so they hold the document by reference
    // and the options by value, and must not capture the dialog. The document has to outlive them.
    QMSPDocument& document = fDocument;
    const QMSceneNumberOptions before = fLoaded;
    const QMSceneNumberOptions after = fWorking;
    // The change is made here directly, and the recorded actions then serve to switch between the
    // two states.
    PutOptions(document, after);
    QMRecordSettingsChange(
        document.GetUndoMgr(), "Scene Numbers", [&document, before] { PutOptions(document, before); },
        [&document, after] { PutOptions(document, after); });
    fDocument.SetModified(true);
}

// Neither box checked means there is no numbering to do. For removal the other fields are filled
// in too, though they were disabled in the dialog.
std::optional<QMSceneNumbersChoice> QPSceneNumbersDialog::Choice() const {
    if (!fAdd->isChecked() && !fRemove->isChecked()) return std::nullopt;
    QMSceneNumbersChoice choice;
    choice.elementName = QPFromQString(fElement->currentData().toString());
    choice.remove = fRemove->isChecked();
    choice.keepExisting = fKeep->isChecked();
    choice.fromSelection = fFromCurrent->isChecked();
    // The number travels as text, so 12 becomes "12".
    choice.start = std::to_string(fStart->value());
    return choice;
}

// An empty result can also follow OK, when neither box was checked; changed display options have
// been stored by then all the same.
std::optional<QMSceneNumbersChoice> QPSceneNumbersDialogFactory::RunSceneNumbersDialog(QMSPDocument& document) {
    QPSceneNumbersDialog dialog(document, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}
