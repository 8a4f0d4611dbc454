/*
 * Edits a document's margins, paper, colours and text options in one tabbed dialog and records the
 * result as a single undo step. The constructor fills each tab from the text; nothing is written
 * back until accept(), which checks the margins first and then applies margins, colours and
 * options in turn. A snapshot of the text before and after that work gives the undo step its two
 * states. The script text pointer is null for documents that are not scripts, and the code that
 * takes it branches on that. The command opens the dialog and marks the document modified after
 * OK.
 */
#include "QPPageLayoutDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "QMCommandUIObject.h"
#include "QMDocument.h"
#include "QMMultiPageText.h"
#include "QMPageSize.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPText.h"
#include "QMSettingsUndoObject.h"
#include "QMSPDocument.h"
#include "QPConvert.h"
#include "QPOkCancelButtons.h"
#include "QPTextColorManager.h"
#include "QPMeasurementCtrl.h"

namespace {

constexpr double kLargestMargin = 4.0;  // inches
const char* const kColorProperty = "quillmateColor";

// Widens 8-bit channels to 16 bits. Multiplying by 257 repeats the byte, so 255 becomes 65535 and
// 128 becomes 32896, and both ends of the range are met exactly.
QMColor FromQColor(const QColor& color) { return QMColor(color.red() * 257, color.green() * 257, color.blue() * 257); }

// The button itself stores its colour, as a property beside the icon. SwatchOf() reads that
// property back, so a colour must be changed through here to keep the icon and the stored value
// alike.
void ShowSwatch(QPushButton& button, const QColor& color) {
    button.setProperty(kColorProperty, color);
    QPixmap swatch(36, 14);
    swatch.fill(color);
    button.setIcon(QIcon(swatch));
}

QColor SwatchOf(const QPushButton& button) { return button.property(kColorProperty).value<QColor>(); }

QPMeasurementCtrl* MarginField(QWidget* parent, int32_t points) {
    auto* field = new QPMeasurementCtrl(0.0, kLargestMargin, {}, parent);
    // The spin steps are the only way to change a margin.
    field->SetTypingAllowed(false);
    // Margins are held in points, 72 to the inch: 90 points shows as 1.25 inches.
    field->SetInches(points / 72.0);
    return field;
}

// Null when the document is not a script document, which sends the options and colours through the
// paged text instead.
QMSPText* ScriptTextOf(QMDocument& document) {
    auto* script = dynamic_cast<QMSPDocument*>(&document);
    return script ? &script->GetSPText() : nullptr;
}

// Everything the dialog changes, to put back as one undo step.
struct LayoutState {
    QMPageGeometry geometry;
    QMColor background;
    QMColor text;
    QMColor invisibles;
    QPDocumentOptionsPage::Values options;

    // Reads the state from the text rather than from the dialog's controls, so a snapshot can be
    // taken both before and after the changes. A null script is allowed.
    static LayoutState Of(QMMultiPageText& pages, QMSPText* script) {
        return {QMPageGeometry::Of(pages), pages.GetBackgroundColor(), pages.GetTextColor(),
                pages.GetOverrideTextColor(), QPDocumentOptionsPage::Of(pages, script)};
    }
    // Needs only the pages and the script, not the dialog, because undo and redo call it after the
    // dialog has closed.
    void ApplyTo(QMMultiPageText& pages, QMSPText* script) const {
        pages.SetBackgroundColor(background);
        pages.SetTextColor(text);
        pages.SetOverrideTextColor(invisibles);
        QPDocumentOptionsPage::Put(pages, script, options);
        geometry.ApplyTo(pages);
    }
};

// Ordered by leading level, starting at -1: list index 0, "Very Tight", is level -1 and index 3,
// "Loose", is level 2. The page adds 1 when it shows a level and Shown() subtracts it again, so a
// new entry at the front would shift both.
constexpr const char* kLineSpacings[] = {"Very Tight", "Tight", "Normal", "Loose"};

}  // namespace

QPPageLayoutDialog::QPPageLayoutDialog(QMDocument& document, QMMultiPageText& text, QWidget* parent)
    : QDialog(parent), fDocument(document), fText(text), fScriptText(ScriptTextOf(document)) {
    setWindowTitle(QStringLiteral("Page Layout"));
    auto* column = new QVBoxLayout(this);
    fTabs = new QTabWidget(this);
    fTabs->addTab(BuildMargins(), QStringLiteral("Margins"));
    fTabs->addTab(BuildColors(), QStringLiteral("Colors"));
    fOptions = new QPDocumentOptionsPage(text, fScriptText, this);
    fTabs->addTab(fOptions, QStringLiteral("Options"));
    column->addWidget(fTabs);
    auto* buttons = QPOkCancelButtons(*this);
    column->addWidget(buttons);
}

QWidget* QPPageLayoutDialog::BuildMargins() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    const QMMultiPageData& data = fText.GetPageData();
    fTop = MarginField(page, data.topMargin);
    fBottom = MarginField(page, data.bottomMargin);
    fHeader = MarginField(page, data.headerOffset);
    fFooter = MarginField(page, data.footerOffset);
    form->addRow(QStringLiteral("&Top:"), fTop);
    form->addRow(QStringLiteral("&Bottom:"), fBottom);
    form->addRow(QStringLiteral("&Header:"), fHeader);
    form->addRow(QStringLiteral("&Footer:"), fFooter);
    fPaper = new QComboBox(page);
    for (const QMPageSize& size : QMKnownPageSizes()) fPaper->addItem(QPToQString(size.name));
    const QString current = QPToQString(fText.GetPageSize().name);
    // A paper that is not among the known sizes joins the list under its own name. Without it no
    // entry would match, and the selection could not show the document's present paper.
    if (fPaper->findText(current) < 0) fPaper->addItem(current);
    fPaper->setCurrentIndex(fPaper->findText(current));
    form->addRow(QStringLiteral("&Paper Type:"), fPaper);
    return page;
}

QWidget* QPPageLayoutDialog::BuildColors() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    fBackground = new QPushButton(page);
    fTextColor = new QPushButton(page);
    fInvisibles = new QPushButton(page);
    ShowSwatch(*fBackground, QPToQColor(fText.GetBackgroundColor()));
    ShowSwatch(*fTextColor, QPToQColor(fText.GetTextColor()));
    ShowSwatch(*fInvisibles, QPToQColor(fText.GetOverrideTextColor()));
    for (QPushButton* well : {fBackground, fTextColor, fInvisibles})
        connect(well, &QPushButton::clicked, this, [this, well] {
            const QColor chosen = QColorDialog::getColor(SwatchOf(*well), this);
            // The colour dialog returns an invalid colour when it is cancelled, and the well then
            // keeps the one it has.
            if (chosen.isValid()) ShowSwatch(*well, chosen);
        });
    form->addRow(QStringLiteral("&Background:"), fBackground);
    form->addRow(QStringLiteral("&Text:"), fTextColor);
    form->addRow(QStringLiteral("&Invisibles:"), fInvisibles);
    fSystemColors = new QCheckBox(QStringLiteral("&Use system colors"), page);
    // Ticking the box copies the system colours into the three wells once; clearing it leaves them
    // as they are. ApplyColors() reads the wells and not this box, so a colour picked afterwards
    // still counts.
    connect(fSystemColors, &QCheckBox::clicked, this, [this](bool checked) {
        if (!checked) return;
        ShowSwatch(*fBackground, QPToQColor(QMColor::WindowColor()));
        ShowSwatch(*fTextColor, QPToQColor(QMColor::WindowTextColor()));
        ShowSwatch(*fInvisibles, QPToQColor(QMColor::ButtonShadowColor()));
    });
    form->addRow(fSystemColors);
    return page;
}

QPDocumentOptionsPage::QPDocumentOptionsPage(QMMultiPageText& text, QMSPText* script, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("DocumentOptions"));
    const Values values = Of(text, script);
    auto* form = new QFormLayout(this);
    fLineSpacing = new QComboBox(this);
    fLineSpacing->setObjectName(QStringLiteral("lineSpacing"));
    for (const char* spacing : kLineSpacings) fLineSpacing->addItem(QString::fromLatin1(spacing));
    fLineSpacing->setCurrentIndex(values.leadingLevel + 1);
    form->addRow(QStringLiteral("&Line spacing:"), fLineSpacing);
    fBreakAtSentences = new QCheckBox(QStringLiteral("&Break dialogue and action at sentences"), this);
    fBreakAtSentences->setObjectName(QStringLiteral("breakAtSentences"));
    fBreakAtSentences->setEnabled(script != nullptr);
    fBreakAtSentences->setChecked(values.breakAtSentences);
    fSmartQuotes = new QCheckBox(QStringLiteral("&Enable smart quotes"), this);
    fSmartQuotes->setObjectName(QStringLiteral("smartQuotes"));
    fSmartQuotes->setChecked(values.smartQuotes);
    form->addRow(fBreakAtSentences);
    form->addRow(fSmartQuotes);
}

QPDocumentOptionsPage::Values QPDocumentOptionsPage::Of(QMMultiPageText& text, QMSPText* script) {
    // The null test comes first, so a text without a script reports false for sentence breaking.
    return {text.GetLeadingLevel(), text.IsSmartQuotesOn(),
            script && script->GetBreakDialogueAndActionAtSentences()};
}

QPDocumentOptionsPage::Values QPDocumentOptionsPage::Shown() const {
    return {fLineSpacing->currentIndex() - 1, fSmartQuotes->isChecked(), fBreakAtSentences->isChecked()};
}

// A new line spacing or sentence breaking lays every page out again.
void QPDocumentOptionsPage::Put(QMMultiPageText& text, QMSPText* script, const Values& values) {
    // Compared before anything is set, so that the leading level is written only when it differs
    // from the one the text had on entry.
    const bool respace = values.leadingLevel != text.GetLeadingLevel();
    // With a script, smart quotes are set through the script text; without one they are set on the
    // paged text, and sentence breaking is left out because there is nothing to hold it.
    if (script) {
        script->SetSmartQuotes(values.smartQuotes);
        if (values.breakAtSentences != script->GetBreakDialogueAndActionAtSentences())
            script->SetBreakDialogueAndActionAtSentences(values.breakAtSentences);
    } else {
        text.SetSmartQuotes(values.smartQuotes ? QMSwitch::kOn : QMSwitch::kOff);
    }
    if (respace) text.SetLeadingLevel(values.leadingLevel);
    text.InvalidateRange(QMProgramRangeSpecs::Document());
}

// Built afresh from the fields on each call. CheckMargins() and accept() both use it, so the
// values that were checked are the values applied as long as the fields stay unchanged between the
// two.
QMDocumentMarginsPage QPPageLayoutDialog::MarginsPage() const {
    return QMDocumentMarginsPage(fText, {fTop->Points(), fBottom->Points(), fHeader->Points(), fFooter->Points(),
                                         QPFromQString(fPaper->currentText())});
}

// Reports only the first problem found, in the order top, bottom, header, footer. The room left
// for text is looked at last, once each field has passed its own check.
std::string QPPageLayoutDialog::CheckMargins() const {
    const std::pair<QPMeasurementCtrl*, const char*> fields[] = {
        {fTop, "The top margin"}, {fBottom, "The bottom margin"}, {fHeader, "The header margin"},
        {fFooter, "The footer margin"}};
    for (const auto& [field, label] : fields)
        if (std::string why = field->Check(label); !why.empty()) return why;
    return MarginsPage().CheckRoom();
}

void QPPageLayoutDialog::accept() {
    if (const std::string why = CheckMargins(); !why.empty()) {
        // Margins is tab 0 because the constructor adds it first; the writer may have pressed OK
        // from another tab.
        fTabs->setCurrentIndex(0);
        QMessageBox::warning(this, windowTitle(), QPToQString(why));
        return;
    }
    // This hides the dialog and sets its result but does not destroy it, so the fields can still
    // be read below.
    QDialog::accept();
    // The undo functions outlive the dialog, which Execute() keeps on its stack. These locals let
    // them capture the text and the script instead of the dialog's this pointer.
    QMMultiPageText& pages = fText;
    QMSPText* script = fScriptText;
    // Must be taken before the first change below, or undo would restore values that are already
    // new.
    const LayoutState before = LayoutState::Of(pages, script);
    MarginsPage().Apply();
    ApplyColors();
    QPDocumentOptionsPage::Put(pages, script, fOptions->Shown());
    // Read back from the text, so redo restores what the text holds after the changes, not what
    // the fields said.
    const LayoutState after = LayoutState::Of(pages, script);
    // Only a QMTxDocument supplies the undo manager; for another kind of document the changes
    // stand without an undo step.
    if (auto* owner = dynamic_cast<QMTxDocument*>(&fDocument))
        QMRecordSettingsChange(
            owner->GetUndoMgr(), "Page Layout", [&pages, script, before] { before.ApplyTo(pages, script); },
            [&pages, script, after] { after.ApplyTo(pages, script); });
}

// Takes the first route that fits: the colour manager found for this text, then the script text,
// then the paged text itself. The manager's route returns early; the other two share the
// invisibles colour and the redraw at the end.
void QPPageLayoutDialog::ApplyColors() {
    const QMColor background = FromQColor(SwatchOf(*fBackground));
    const QMColor text = FromQColor(SwatchOf(*fTextColor));
    const QMColor invisibles = FromQColor(SwatchOf(*fInvisibles));
    // A window that shows the text takes the colours and draws its panes
    // in them at once.
    if (QPTextColorManager* colours = QPTextColorManager::Of(fText)) {
        colours->SetBackgroundColour(background);
        colours->SetTextColour(text);
        colours->SetInvisiblesColour(invisibles);
        return;
    }
    if (fScriptText) {
        fScriptText->SetBackgroundColor(background);
        fScriptText->SetForegroundColor(text);
    } else {
        fText.SetBackgroundColor(background);
        fText.SetTextColor(text);
    }
    fText.SetOverrideTextColor(invisibles);
    fText.InvalidateRange(QMProgramRangeSpecs::Document());
}

bool QPPageLayoutCommand::IsEnabled() { return !fDocument.IsReadOnly(); }

// Tests IsEnabled() again, so a read-only document is refused even when the command is run without
// its menu state being updated. The dialog also needs a multi-page text, and a document that has
// none gives false before anything is shown.
bool QPPageLayoutCommand::Execute() {
    if (!IsEnabled()) return false;
    auto* owner = dynamic_cast<QMTxDocument*>(&fDocument);
    auto* text = owner ? dynamic_cast<QMMultiPageText*>(owner->GetText()) : nullptr;
    if (!text) return false;
    QPPageLayoutDialog dialog(fDocument, *text, QApplication::activeWindow());
    if (dialog.exec() == QDialog::Accepted) fDocument.SetModified(true);
    return true;
}

bool QPPageLayoutCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(IsEnabled());
    return true;
}
