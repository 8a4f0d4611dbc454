/*
 * Builds the script's tab and carries its values between the widgets and the print options. Show
 * loads the options into the controls and Take writes them back, both converting combo box indexes
 * directly to and from enum values. The page range stays out of both: GetRange, GetPageList and
 * GetSceneList report it, and the caller turns it into pages. The radio buttons, the two lists and
 * the focus filter work together so that entering one list empties the other.
 */
#include "QPScriptPrintOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "QMPrintOptions.h"
#include "QPConvert.h"

namespace {

// The object name lets a widget be found with findChild, independent of its label.
QComboBox* Choices(const QStringList& texts, const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItems(texts);
    box->setObjectName(name);
    return box;
}

QLineEdit* ListEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("(e.g. 1, 3, 5-12)"));
    return edit;
}

QRadioButton* Radio(const QString& text, const char* name, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    return radio;
}

QCheckBox* Check(const QString& text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

QPScriptPrintOptions::QPScriptPrintOptions(const QPScriptPrintLists& lists, QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Script"));
    fTitlePage = Check(QStringLiteral("Print &title page"), "titlePage", this);
    // Show and Take cast the index to and from QMPrintWhichPages, so the order of these texts must
    // match the enum.
    fWhichPages = Choices({QStringLiteral("All pages"), QStringLiteral("Odd pages"), QStringLiteral("Even pages")},
                          "whichPages", this);
    // The order is tied to QMPrintRevisionSelection in the same way, and enableSet below counts on
    // the revision set being entry 1.
    fRevisions = Choices({QStringLiteral("All pages"), QStringLiteral("Pages of the revision set"),
                          QStringLiteral("Revised pages"), QStringLiteral("Unrevised pages")},
                         "revisions", this);
    fRevisionSet = new QComboBox(this);
    fRevisionSet->setObjectName("revisionSet");
    for (const std::string& label : lists.revisionLabels) fRevisionSet->addItem(QPToQString(label));
    // Adding the first label selects it by itself, so an active index of -1 has to clear the
    // selection again; Take then stores an empty set name.
    fRevisionSet->setCurrentIndex(lists.activeRevision);
    // The empty first entry prints the whole script rather than one
    // character's sides.
    fSides = new QComboBox(this);
    fSides->setObjectName("sides");
    fSides->addItem(QString());
    for (const std::string& name : lists.characterNames) fSides->addItem(QPToQString(name));
    fSidesHeading = Check(QStringLiteral("Print the character's &name on every page"), "sidesHeading", this);
    fColoredText = Check(QStringLiteral("Print te&xt in color"), "coloredText", this);
    fColoredRevisions = Check(QStringLiteral("Print revisions in &color"), "coloredRevisions", this);
    fScan = Check(QStringLiteral("Scan for script &formatting errors"), "scanForErrors", this);
    fPrintToPDF = new QPushButton(QStringLiteral("Print to P&DF..."), this);
    fPrintToPDF->setObjectName("printToPDF");

    fAll = Radio(QStringLiteral("&All"), "rangeAll", this);
    fPages = Radio(QStringLiteral("Pa&ges:"), "rangePages", this);
    fScenes = Radio(QStringLiteral("Sce&nes:"), "rangeScenes", this);
    // Siblings under one parent exclude each other, so checking one radio button unchecks the
    // other two.
    fAll->setChecked(true);
    fPageList = ListEdit("pageList", this);
    fSceneList = ListEdit("sceneList", this);
    fPageList->installEventFilter(this);
    fSceneList->installEventFilter(this);
    // Typing in a list chooses it; All empties both.
    connect(fPageList, &QLineEdit::textEdited, fPages, [this] { fPages->setChecked(true); });
    // textEdited fires only for the user's typing, so clearing a list from code does not switch
    // the radio button.
    connect(fSceneList, &QLineEdit::textEdited, fScenes, [this] { fScenes->setChecked(true); });
    // clicked, unlike toggled, stays silent when the button is checked from code.
    connect(fAll, &QRadioButton::clicked, this, [this] {
        fPageList->clear();
        fSceneList->clear();
    });
    // Moving the focus also triggers eventFilter, which empties the other list.
    connect(fPages, &QRadioButton::clicked, fPageList, [this] { fPageList->setFocus(); });
    connect(fScenes, &QRadioButton::clicked, fSceneList, [this] { fSceneList->setFocus(); });
    // The revision set counts only for printing its pages.
    const auto enableSet = [this] { fRevisionSet->setEnabled(fRevisions->currentIndex() == 1); };
    connect(fRevisions, &QComboBox::currentIndexChanged, this, enableSet);
    // Sets the starting state, since the signal comes only with a later change of index.
    enableSet();

    auto* form = new QFormLayout(this);
    form->addRow(fAll);
    // The radio button stands in the label column, beside the list it chooses.
    form->addRow(fPages, fPageList);
    form->addRow(fScenes, fSceneList);
    form->addRow(fTitlePage);
    form->addRow(QStringLiteral("&Pages:"), fWhichPages);
    form->addRow(QStringLiteral("&Revisions:"), fRevisions);
    form->addRow(QStringLiteral("Revision &set:"), fRevisionSet);
    form->addRow(QStringLiteral("&Character sides:"), fSides);
    form->addRow(fSidesHeading);
    form->addRow(fColoredText);
    form->addRow(fColoredRevisions);
    form->addRow(fScan);
    form->addRow(fPrintToPDF);
}

// Setting the revisions index also runs enableSet when the index changes, so the set list follows
// the loaded options.
void QPScriptPrintOptions::Show(const QMPrintOptions& options) {
    fTitlePage->setChecked(options.printTitlePage);
    fWhichPages->setCurrentIndex(static_cast<int>(options.whichPages));
    fRevisions->setCurrentIndex(static_cast<int>(options.revisionSelection));
    // findText gives -1 for a character this script does not have; max turns that into 0, the
    // empty entry, and the whole script is printed.
    fSides->setCurrentIndex(std::max(0, fSides->findText(QPToQString(options.characterSides))));
    fColoredText->setChecked(options.printColoredText);
    fColoredRevisions->setChecked(options.printColoredRevisions);
    fScan->setChecked(QMPrintOptions::GetRunFormatAssistant());
}

void QPScriptPrintOptions::Take(QMPrintOptions& options) const {
    options.printTitlePage = fTitlePage->isChecked();
    // An unselected combo box reports -1, which is no enum value, so it is stored as the first
    // choice.
    options.whichPages = static_cast<QMPrintWhichPages>(std::max(0, fWhichPages->currentIndex()));
    options.revisionSelection = static_cast<QMPrintRevisionSelection>(std::max(0, fRevisions->currentIndex()));
    // The set is kept by its label, not its index, and is written even while the list is disabled.
    options.selectedRevision = QPFromQString(fRevisionSet->currentText());
    // The heading flag counts only with a character chosen.
    options.characterSides = QPFromQString(fSides->currentText());
    // Without a character the stored flag keeps its former value.
    if (!options.characterSides.empty()) options.sidesHeading = fSidesHeading->isChecked();
    options.printColoredText = fColoredText->isChecked();
    options.printColoredRevisions = fColoredRevisions->isChecked();
}

bool QPScriptPrintOptions::GetScanForErrors() const { return fScan->isChecked(); }

// All is the fallback, so the answer is defined even if no button is checked.
QPPrintRange QPScriptPrintOptions::GetRange() const {
    if (fPages->isChecked()) return QPPrintRange::kPages;
    if (fScenes->isChecked()) return QPPrintRange::kScenes;
    return QPPrintRange::kAll;
}

// Only the outer spaces go: " 3, 5 " becomes "3, 5". An empty result is possible with Pages chosen
// and is left to the caller to judge.
std::string QPScriptPrintOptions::GetPageList() const { return QPFromQString(fPageList->text().trimmed()); }

std::string QPScriptPrintOptions::GetSceneList() const { return QPFromQString(fSceneList->text().trimmed()); }

void QPScriptPrintOptions::FocusPageList() { fPageList->setFocus(); }

// The event is only observed and then passed on to the base class, so the list still takes the
// focus as usual.
bool QPScriptPrintOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == fPageList) fSceneList->clear();
        if (watched == fSceneList) fPageList->clear();
    }
    return QWidget::eventFilter(watched, event);
}
