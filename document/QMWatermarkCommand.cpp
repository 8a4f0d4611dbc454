/*
 * Shows a dialog for the document's watermark, which is stored as the title of its multi-page
 * text, and applies the entered text with undo. Execute owns the dialog that the factory makes and
 * keeps it only while Run is on. ApplyText writes through SetWatermark, which undo and redo call
 * too, so each of them stores, notifies and redraws in the same way.
 */
#include "QMWatermarkCommand.h"

#include <memory>

#include "QMCommandUIObject.h"
#include "QMTxDocument.h"
#include "QMMultiPageText.h"
#include "QMNotificationCenter.h"
#include "QMProgramRangeSpecs.h"
#include "QMSettingsUndoObject.h"
#include "QMTypedMessages.h"
#include "QMWatermarkDialogFactory.h"

namespace {

// Null for a null document, for one that is not a text document and for text that is not
// multi-page; IsEnabled takes that as nothing to work on.
QMMultiPageText* PagesOf(QMDocument* document) {
    auto* text = dynamic_cast<QMTxDocument*>(document);
    return text ? dynamic_cast<QMMultiPageText*>(text->GetText()) : nullptr;
}

void SetWatermark(QMMultiPageText& pages, const std::string& text) {
    pages.SetTitle(text);
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMMessageNames::kWatermarkChanged, pages.AsSender());
    pages.InvalidateRange(QMProgramRangeSpecs::Document());
}

}  // namespace

std::string QMWatermarkDialog::GetWatermarkText() const {
    const QMMultiPageText* pages = PagesOf(fDocument);
    return pages ? pages->GetTitle() : std::string();
}

void QMWatermarkDialog::ApplyText(const std::string& text) {
    if (!fDocument) return;
    if (QMMultiPageText* pages = PagesOf(fDocument)) {
        const std::string before = pages->GetTitle();
        // Counted in bytes: a text of 60 keeps its first 57, a shorter one passes whole.
        const std::string after = text.substr(0, kMaxLength);
        SetWatermark(*pages, after);
        // Both closures hold the page text by pointer and the strings by value, so the page text
        // must outlive the undo entry.
        QMRecordSettingsChange(
            static_cast<QMTxDocument*>(fDocument)->GetUndoMgr(), "Watermark",
            [pages, before] { SetWatermark(*pages, before); }, [pages, after] { SetWatermark(*pages, after); });
    }
    fDocument->SetModified(true);
    fDocument = nullptr;
}

bool QMWatermarkCommand::IsEnabled() { return !fDocument.IsReadOnly() && PagesOf(&fDocument) != nullptr; }

bool QMWatermarkCommand::Execute() {
    QMWatermarkDialogFactory* dialogs = QMWatermarkDialogFactory::Instance();
    // Asked again here, so that a call that did not go through the UI state cannot edit a
    // read-only document.
    if (!dialogs || !IsEnabled()) return false;
    std::unique_ptr<QMWatermarkDialog> dialog(dialogs->Create(fDocument));
    if (!dialog) return false;
    dialog->Run();
    return true;
}

bool QMWatermarkCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(IsEnabled());
    return true;
}
