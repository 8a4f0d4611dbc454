/*
 * Shows the script's print options as form fields and reads them back. The print dialog calls Show
 * before it opens and Take after it is confirmed; in between, the widgets alone hold the choices,
 * so cancelling leaves the options as they were.
 */
#include "QPScriptPrintOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

#include "QMPrintOptions.h"
#include "QPConvert.h"

namespace {

QComboBox* Choices(const QStringList& texts, const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItems(texts);
    box->setObjectName(name);
    return box;
}

QCheckBox* Check(const QString& text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

QPScriptPrintOptions::QPScriptPrintOptions(const std::vector<std::string>& revisionLabels, QWidget* parent)
    : QWidget(parent) {
    // Qt's print dialog uses a widget's window title as the label of its option tab.
    setWindowTitle(QStringLiteral("Script"));
    fTitlePage = Check(QStringLiteral("Print &title page"), "titlePage", this);
    // The order of the texts is part of the data: Show and Take convert between list index and
    // enum value by a plain cast, so "Odd pages" stands for value 1. The revisions list works the
    // same way.
    fWhichPages = Choices({QStringLiteral("All pages"), QStringLiteral("Odd pages"), QStringLiteral("Even pages")},
                          "whichPages", this);
    fRevisions = Choices({QStringLiteral("All pages"), QStringLiteral("Pages of the revision set"),
                          QStringLiteral("Revised pages"), QStringLiteral("Unrevised pages")},
                         "revisions", this);
    fRevisionSet = new QComboBox(this);
    fRevisionSet->setObjectName("revisionSet");
    for (const std::string& label : revisionLabels) fRevisionSet->addItem(QPToQString(label));
    fSides = new QLineEdit(this);
    fSides->setObjectName("sides");
    fSidesHeading = Check(QStringLiteral("Print the character's &name on every page"), "sidesHeading", this);
    fColoredRevisions = Check(QStringLiteral("Print revisions in &color"), "coloredRevisions", this);

    auto* form = new QFormLayout(this);
    form->addRow(fTitlePage);
    form->addRow(QStringLiteral("&Pages:"), fWhichPages);
    form->addRow(QStringLiteral("&Revisions:"), fRevisions);
    form->addRow(QStringLiteral("Revision &set:"), fRevisionSet);
    form->addRow(QStringLiteral("&Character sides:"), fSides);
    form->addRow(fSidesHeading);
    form->addRow(fColoredRevisions);
}

void QPScriptPrintOptions::Show(const QMPrintOptions& options) {
    fTitlePage->setChecked(options.printTitlePage);
    fWhichPages->setCurrentIndex(static_cast<int>(options.whichPages));
    fRevisions->setCurrentIndex(static_cast<int>(options.revisionSelection));
    const int set = fRevisionSet->findText(QPToQString(options.selectedRevision));
    // findText gives -1 when the script has no set of the saved name; the list then keeps its
    // current entry.
    if (set >= 0) fRevisionSet->setCurrentIndex(set);
    fSides->setText(QPToQString(options.characterSides));
    fSidesHeading->setChecked(options.sidesHeading);
    fColoredRevisions->setChecked(options.printColoredRevisions);
}

void QPScriptPrintOptions::Take(QMPrintOptions& options) const {
    options.printTitlePage = fTitlePage->isChecked();
    // A combo box with nothing selected reports index -1, which is raised to 0 and so becomes the
    // first choice.
    options.whichPages = static_cast<QMPrintWhichPages>(std::max(0, fWhichPages->currentIndex()));
    options.revisionSelection = static_cast<QMPrintRevisionSelection>(std::max(0, fRevisions->currentIndex()));
    // The set is stored by its label and not its position; with no revision sets the text is
    // empty.
    options.selectedRevision = QPFromQString(fRevisionSet->currentText());
    // Outer spaces are dropped, so an entry of spaces alone is stored as empty.
    options.characterSides = QPFromQString(fSides->text().trimmed());
    options.sidesHeading = fSidesHeading->isChecked();
    options.printColoredRevisions = fColoredRevisions->isChecked();
}
