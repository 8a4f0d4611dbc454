/*
 * Hosts a scene pane as one pane of a script window and sits between the window's commands and
 * that pane. A command is first matched against printing and playback, which are settled here, and
 * then handed to the hosted pane; a false answer leaves it to the caller. Commands travel the
 * other way too: those the pane sends out climb the parent widgets to a command target. The
 * outline's visible fields are read from the document when a panel is assigned and written back
 * after a field command. Printing and preview of cards share one dialog, whose choices are kept
 * between runs.
 */
#include "QPScenePaneView.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

#include <memory>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMSPDocument.h"
#include "QMIndexCardPrinter.h"
#include "QMOutlinePrinter.h"
#include "QMPrintFactory.h"
#include "QMPrintSpec.h"
#include "QMSceneListPane.h"
#include "QPCommandTarget.h"
#include "QPPreviewView.h"
#include "QPPrinterChoice.h"
#include "QPSceneSummaryEdit.h"
#include "QPPrintCardsDlg.h"
#include "QPScenePane.h"

namespace {

}  // namespace

QPScenePaneView::QPScenePaneView(QMSPDocument& document, int16_t panelType, int32_t mode, QWidget* parent)
    : QPPaneView(parent), fDocument(document), fScenes(new QPScenePane(document.GetScript(), panelType, mode, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fScenes);
    setFocusProxy(fScenes);
    // The view entries of the context menu are the window's commands.
    fScenes->SetCommandSink([this](int32_t id) {
        // The search starts above this view, at the time of the command, so it follows the view's
        // current parents. The nearest command target gets the command and the walk ends; with no
        // target the command is dropped.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* target = dynamic_cast<QPCommandTarget*>(w)) {
                target->OnCommand(id);
                return;
            }
    });
}

int16_t QPScenePaneView::PanelType() const { return fScenes->PanelType(); }

int32_t QPScenePaneView::DisplayMode() const { return fScenes->DisplayMode(); }

void QPScenePaneView::SetDisplayMode(int32_t mode) { fScenes->SetDisplayMode(mode); }

QWidget& QPScenePaneView::FocusWidget() { return *fScenes; }

QMDisplayPane& QPScenePaneView::DisplayPane() { return fScenes->Pane(); }

void QPScenePaneView::SetSwitchPane(std::function<void()> switchPane) { fScenes->SetSwitchPane(std::move(switchPane)); }

bool QPScenePaneView::DoCommand(int32_t commandID) {
    // Panel type 5 is the outline. The casts to QMOutlinePane in this class rest on that check, so
    // a new panel type must not reuse the number.
    const bool cards = fScenes->PanelType() != 5;
    switch (commandID) {
        case QMCommandIDs::kPrint:
            if (cards)
                PrintCards();
            else
                PrintOutline();
            return true;
        case QMCommandIDs::kPrintPreview:
            // For the outline the command is still taken, but nothing happens; UpdateCommand keeps
            // its menu entry disabled.
            if (cards) PreviewCards();
            return true;
        case QMCommandIDs::kPlay:
        case QMCommandIDs::kFastForward:
        case QMCommandIDs::kRewind: return true;
        default: break;
    }
    if (!fScenes->DoCommand(commandID)) return false;
    // The pane has already changed its fields by now, so the new set is what gets stored. With
    // fPanel at 0 no panel has been assigned, and there is no place in the document to keep them.
    if (QMOutlinePane::FieldOfCommand(commandID) != 0 && fPanel != 0 && fScenes->PanelType() == 5)
        fDocument.SetOutlineFields(fPanel, static_cast<QMOutlinePane&>(fScenes->Pane()).GetFields());
    return true;
}

// The panel number is kept for cards as well, but only an outline loads fields. They are set
// before the reload so that the rows are rebuilt with them.
void QPScenePaneView::UsePanel(int panel) {
    fPanel = panel;
    if (fScenes->PanelType() != 5) return;
    static_cast<QMOutlinePane&>(fScenes->Pane()).SetFields(fDocument.GetOutlineFields(panel));
    fScenes->ItemsReloaded();
}

bool QPScenePaneView::UpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    switch (commandID) {
        case QMCommandIDs::kPrint: item.Enable(true); return true;
        case QMCommandIDs::kPrintPreview: item.Enable(fScenes->PanelType() != 5); return true;
        case QMCommandIDs::kPlay:
        case QMCommandIDs::kFastForward:
        case QMCommandIDs::kRewind: item.Enable(false); return true;
        default: break;
    }
    // An open summary editor is asked before the pane, so edit commands reflect the text being
    // edited; what it does not answer falls through.
    if (QPSceneSummaryEdit* editor = fScenes->Editor(); editor && editor->UpdateEditCommand(commandID, item))
        return true;
    // The outline's field entries say what choosing them does.
    if (const int32_t field = QMOutlinePane::FieldOfCommand(commandID); field != 0 && fScenes->PanelType() == 5) {
        item.Enable(true);
        item.SetText(static_cast<QMOutlinePane&>(fScenes->Pane()).GetFieldMenuText(field));
        return true;
    }
    bool enabled = false, checked = false;
    if (!fScenes->UpdateCommand(commandID, enabled, checked)) return false;
    item.Enable(enabled);
    item.SetCheck(checked);
    return true;
}

// The Print Cards dialog chooses the layout, then the print dialog the
// printer; cancelling either prints nothing.
void QPScenePaneView::PrintCards() {
    // Made on first use and owned by this view as its Qt parent, the dialog then serves both
    // printing and preview.
    if (!fCardChoices) fCardChoices = new QPPrintCardsDlg(this);
    if (fCardChoices->exec() != QDialog::Accepted) return;
    fScenes->PrintCards(fDocument, fCardChoices->Choices());
}

// One row a scene, the fields the outline shows, as many rows a page as fit.
void QPScenePaneView::PrintOutline() {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory) return;
    auto& outline = static_cast<QMOutlinePane&>(fScenes->Pane());
    const std::vector<int32_t> selected(outline.GetSelectedItems().begin(), outline.GetSelectedItems().end());
    const QMOutlineFields& fields = outline.GetFields();
    QMOutlinePrinter rows(factory->CreateDefaultPrintSpec(), fDocument.GetDisplayName(), &fDocument, selected,
                          fields.title, fields.summary, fields.action, outline.MeasureRowHeight());
    if (rows.Prepare()) rows.Print();
}

// The Print Cards dialog first (Cancel shows nothing), then the pages in
// the program's print preview.
void QPScenePaneView::PreviewCards() {
    if (!fCardChoices) fCardChoices = new QPPrintCardsDlg(this);
    if (fCardChoices->exec() != QDialog::Accepted) return;
    QPPreviewView::Open(this, [this](QPrinter& target) { PrintCardsOn(target); });
}

void QPScenePaneView::PrintCardsOn(QPrinter& printer) {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory || !fCardChoices) return;
    const QMPrintSpec spec = factory->CreateDefaultPrintSpec();
    // Only a QPPrinterChoice can be pointed at the preview's printer. With any other print spec
    // the function draws nothing, as the job could go to a different printer.
    auto* choice = dynamic_cast<QPPrinterChoice*>(spec.GetImp());
    if (!choice) return;
    // The preview owns its printer: the job only borrows it.
    choice->SetChosenPrinter(std::shared_ptr<QPrinter>(&printer, [](QPrinter*) {}));
    QMSceneListPane& pane = fScenes->Pane();
    const std::vector<int32_t> selected(pane.GetSelectedItems().begin(), pane.GetSelectedItems().end());
    QMIndexCardPrinter cards(spec, fDocument.GetDisplayName(), &fDocument, selected, fScenes->DisplayMode() == 4);
    cards.Configure(fCardChoices->Choices());
    // The printer is already set, so the job must not ask for one.
    cards.SetSkipDialog(true);
    if (cards.Prepare()) cards.Print();
}
