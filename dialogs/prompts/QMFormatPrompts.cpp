/*
 * Shows a format note unless its preference switch is off, then stores the box's answer under the
 * same key. Both notes build that key from the legacy format's description, so a changed
 * description would no longer find the stored choices.
 */
#include "QMFormatPrompts.h"

#include <filesystem>

#include "QMImportFormatPromptFactory.h"
#include "QMNumberedStringTable.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMSaveAsFormatPromptFactory.h"

namespace {

// A missing preference shows the prompt.
void ShowUnlessSilenced(QMFormatPrompt& prompt, const std::string& key) {
    bool show = true;
    QMPreference().GetBool(key, show);
    if (!show) return;
    prompt.Run();
    // The preference says whether to show, the box whether to hide, hence the negation. A base
    // prompt answers true, so running one stores false.
    QMPreference().SetBool(key, !prompt.DontShowAgain());
}

}  // namespace

namespace QMFormatPrompts {

std::string LegacyDocumentDescription() { return QMNumberedStringTable::BuiltIn().Find(kLegacyDocumentDescriptionID); }

}  // namespace QMFormatPrompts

void QMImportQmrFormatPrompt::ShowIfWanted(const std::string& documentPath) {
    // Set before the prompt runs, so that Run can read it; "Draft.2.qmr" gives "Draft.2".
    fDocumentName = std::filesystem::path(documentPath).stem().string();
    ShowUnlessSilenced(*this, QMPrefKeys::ShowImportToKey(QMFormatPrompts::LegacyDocumentDescription()));
}

void QMSaveAsFormatPrompt::ShowIfWanted() {
    ShowUnlessSilenced(*this, QMPrefKeys::ShowExportToKey(QMFormatPrompts::LegacyDocumentDescription()));
}

std::unique_ptr<QMImportQmrFormatPrompt> QMImportFormatPromptFactory::CreatePrompt(const std::string&) {
    return std::make_unique<QMImportQmrFormatPrompt>();
}

std::unique_ptr<QMSaveAsFormatPrompt> QMSaveAsFormatPromptFactory::CreatePrompt(const std::string&) {
    return std::make_unique<QMSaveAsFormatPrompt>();
}
