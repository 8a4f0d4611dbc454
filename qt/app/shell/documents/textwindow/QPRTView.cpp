/*
 * Gives a rich text window its ruler, its commands and the text of its current-page item.
 * OnOwnCommand carries commands out, mostly on the core document, and OnUpdateOwnCommand sets the
 * state of the matching items; each returns false for a command it does not know, leaving it to
 * the caller. The update side also answers for the page item and some script commands, which have
 * nothing to run here.
 */
#include "QPRTView.h"

#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "QMCommandIDs.h"
#include "QMPrintFactory.h"
#include "QMRTDocument.h"
#include "QMStringResourceKeys.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QMTextDocumentPrinter.h"
#include "QMWatermarkCommand.h"
#include "QPHeaderDlg.h"
#include "QPPageLayoutDialog.h"
#include "QPRulerView.h"
#include "QPMainFrameInterface.h"

QPRTView::QPRTView(std::unique_ptr<QPRTDocument> document, QWidget* parent)
    : QPTextView(
          std::move(document), [](const QPRTDocument& rich) { return rich.GetRTDocument().GetText(); }, parent) {
    fRuler = new QPRulerView(GetDocument().GetRTDocument().GetRichText(), GetTextWindow(), this);
    // Index 0 puts the ruler above what the base view laid out. If that layout is not a vertical
    // box, the cast gives null and the ruler stays a child outside the layout.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->insertWidget(0, fRuler);
}

// The ruler lets go of the text window before the text goes.
QPRTView::~QPRTView() { delete fRuler; }

bool QPRTView::OnOwnCommand(int32_t commandID) {
    // The document's own undo history.
    if (commandID == QMCommandIDs::kUndo || commandID == QMCommandIDs::kRedo)
        return GetDocument().GetRTDocument().CreateCommand(commandID).Execute();
    if (commandID == QMCommandIDs::kPrint) {
        Print();
        return true;
    }
    if (commandID == QMCommandIDs::kPageLayout) return QPPageLayoutCommand(GetDocument().GetRTDocument()).Execute();
    if (commandID == QMWatermarkCommand::kCommandID)
        return GetDocument().GetRTDocument().CreateCommand(commandID).Execute();
    if (commandID == QMCommandIDs::kHeaderAndFooter) {
        // Over the view the writer works in: this window's text.
        QPMainFrameInterface* frame = QPMainFrameInterface::Get();
        QWidget* view = frame ? frame->GetActiveView() : nullptr;
        // The dialog opens over this whole view when there is no frame, no active view, or an
        // active view that lies elsewhere. With a read-only document nothing opens, yet the
        // command still counts as handled.
        if (!GetDocument().GetRTDocument().IsReadOnly())
            QPHeaderDlg::Open(GetDocument().GetRTDocument(), view && isAncestorOf(view) ? *view : *this);
        return true;
    }
    return false;
}

// Ends quietly when there is no print factory or when Prepare returns false; OnOwnCommand reports
// the command as handled in either case.
void QPRTView::Print() {
    QMPrintFactory* factory = QMPrintFactory::Instance();
    if (!factory) return;
    QMTextDocumentPrinter printing(factory->CreateDefaultPrintSpec(), &GetDocument().GetRTDocument());
    if (printing.Prepare()) printing.Print();
}

namespace {

// Script commands that a rich text has nothing for.
constexpr int32_t kScriptOnly[] = {QMCommandIDs::kSelectScene, QMCommandIDs::kScriptNotes,
                                   QMCommandIDs::kFormatAssistant, QMCommandIDs::kHostSession};

// "What" in ("What" "of" "Last")
constexpr size_t kPageOfKey = 216;

}  // namespace

// Builds a text such as "3 of 12" from the label of the page where the selection starts, a joining
// word from the string resources and the last page's label. Without a text it is empty.
std::string QPRTView::CurrentPageStatus() {
    QMTxText* text = GetTextWindow().GetText();
    if (!text) return {};
    const int32_t count = text->GetPageCount(QMLayout::kAsIs);
    // Page indexes start at 0, so 12 pages ask for the label of index 11; with a count of 0, max
    // gives index 0 instead of -1.
    const std::string last = text->GetPageLabel(std::max(count - 1, 0));
    const int32_t caret = text->GetSelectionRange().GetStart();
    return text->GetPageLabelAt(QMTextPosition(caret), QMLayout::kAsIs) + " " +
           QMStringKeys::kAdditionalStrings[kPageOfKey].GetResourceString() + " " + last;
}

bool QPRTView::OnUpdateOwnCommand(int32_t commandID, QMCommandUIObject& item) {
    if (commandID == QMCommandIDs::kCurrentPagePane) {
        item.Enable(true);
        item.SetText(CurrentPageStatus());
        return true;
    }
    // OnOwnCommand has no branch for these. Returning true settles them as disabled instead of
    // passing them on as unknown.
    for (const int32_t scriptOnly : kScriptOnly)
        if (commandID == scriptOnly) {
            item.Enable(false);
            return true;
        }
    // The state comes from the same command that OnOwnCommand executes, so enabling and running
    // follow one set of rules. Page Layout and Watermark below work the same way.
    if (commandID == QMCommandIDs::kUndo || commandID == QMCommandIDs::kRedo)
        return GetDocument().GetRTDocument().CreateCommand(commandID).UpdateCommandUI(item);
    if (commandID == QMCommandIDs::kPrint) {
        item.Enable(true);
        return true;
    }
    if (commandID == QMCommandIDs::kPageLayout)
        return QPPageLayoutCommand(GetDocument().GetRTDocument()).UpdateCommandUI(item);
    if (commandID == QMWatermarkCommand::kCommandID)
        return GetDocument().GetRTDocument().CreateCommand(commandID).UpdateCommandUI(item);
    if (commandID == QMCommandIDs::kHeaderAndFooter) {
        // Must match the read-only test in OnOwnCommand; otherwise the item could be enabled and
        // do nothing when chosen.
        item.Enable(!GetDocument().GetRTDocument().IsReadOnly());
        return true;
    }
    return false;
}
