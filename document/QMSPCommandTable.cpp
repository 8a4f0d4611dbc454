#include <algorithm>

#include "QMApp.h"
#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMMultiPageText.h"
#include "QMRangeSpec.h"
#include "QMSPCommandHndlr.h"
#include "QMSPCommandServices.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"

namespace {

namespace ids = QMSPCommandIDs;

constexpr int32_t kElements = 32866;
constexpr int32_t kHighlightCharacters = 34028;
constexpr int32_t kCastListOptions = 34000;
constexpr int32_t kReplaceCharacter = 34030;

// How an item is enabled (see the table below).
enum class Rule {
    kEditable,     // not read-only, not shared in a live session
    kUnshared,     // not shared in a live session
    kSpeech,       // editable, and speech is available
    kLocked,       // editable, and pages are locked
    kPaged,        // editable, and the text is laid out in pages
    kAPages,       // editable, and a lock level above the first exists
    kAlways,
    kSelectScene,  // not read-only and the text is not empty
    kUndo,         // not shared; then the undo history decides
    kHasLocks,     // pages are locked
};

struct Entry {
    int32_t id;
    Rule rule;
};

constexpr Entry kTable[] = {
    {ids::kSelectScene, Rule::kSelectScene},
    {ids::kScriptNotes, Rule::kEditable},
    {50015, Rule::kEditable},  // Header and Footer
    {ids::kMoresAndContinueds, Rule::kEditable},
    {32811, Rule::kUnshared},  // Title Page
    {32878, Rule::kUnshared},  // script note styles
    {kCastListOptions, Rule::kUnshared},
    {kReplaceCharacter, Rule::kEditable},
    {kHighlightCharacters, Rule::kUnshared},
    {ids::kAttachHeaderLabel, Rule::kEditable},
    {QMCommandIDs::kInsertNonSpeakingCharacter, Rule::kEditable},  // insert non-speaking character
    {32789, Rule::kSpeech},                                        // Speech Control
    {32835, Rule::kSpeech},                                        // Assign Voices
    {ids::kSceneNumbers, Rule::kEditable},
    {ids::kEditSceneNumber, Rule::kEditable},
    {ids::kOmitScene, Rule::kEditable},
    {ids::kRevisionMode, Rule::kEditable},
    {ids::kRevisions, Rule::kEditable},
    {ids::kMarkRevised, Rule::kEditable},
    {ids::kClearRevision, Rule::kEditable},
    {ids::kLockPages, Rule::kPaged},
    {ids::kUnlockAPages, Rule::kAPages},
    {ids::kUnlockAllPages, Rule::kLocked},
    {ids::kRelockPages, Rule::kLocked},
    {ids::kAdjustLockedPage, Rule::kLocked},
    {ids::kEditPageNumber, Rule::kLocked},
    {ids::kNewScriptNote, Rule::kAlways},
    {ids::kNewGeneralNote, Rule::kAlways},
    {ids::kEditScriptNote, Rule::kEditable},
    {ids::kNextScriptNote, Rule::kEditable},
    {ids::kPreviousScriptNote, Rule::kEditable},
    {ids::kDeleteScriptNote, Rule::kEditable},
    {QMCommandIDs::kReformat, Rule::kEditable},  // Reformat
    {32869, Rule::kEditable},                    // Typefill
    {32873, Rule::kEditable},                    // Macros
    {33759, Rule::kEditable},                    // Format Assistant
    // The reports only read the script.
    {32818, Rule::kAlways},  // Scene Report
    {33711, Rule::kAlways},  // Location Report
    {32833, Rule::kAlways},  // Character Report
    {33712, Rule::kAlways},  // Cast Report
    {42826, Rule::kAlways},  // Script Report
    {42819, Rule::kAlways},  // Script Note Report
    {33713, Rule::kAlways},  // Statistics Report
    {QMCommandIDs::kUndo, Rule::kUndo},
    {QMCommandIDs::kRedo, Rule::kUndo},
    {kElements, Rule::kEditable},
    // Edits reached by their identifier from context menus and shortcuts.
    {ids::kRevertParagraph, Rule::kEditable},
    {ids::kNextHeaderLabel, Rule::kEditable},
    {ids::kExtensionOS, Rule::kEditable},
    {ids::kExtensionOS + 1, Rule::kEditable},
    {ids::kExtensionOS + 2, Rule::kEditable},
    {ids::kExtensionOS + 3, Rule::kEditable},
    {ids::kExtensionContd, Rule::kEditable},
    {ids::kLockNewPage, Rule::kHasLocks},
    {ids::kUnlockPage, Rule::kHasLocks},
};

bool IsPaged(QMSPDocument& document) {
    const auto* paged = dynamic_cast<const QMMultiPageText*>(document.GetText());
    return paged != nullptr && paged->IsPageView();
}

bool Enabled(Rule rule, QMSPDocument& document) {
    const bool shared = QMLiveSessionQuery::Shares(document);
    const bool editable = !document.IsReadOnly() && !shared;
    const QMLockedPageMgr& locks = document.GetSPText().GetTextData().GetLockedPageMgr();
    switch (rule) {
        case Rule::kEditable: return editable;
        case Rule::kUnshared: return !shared;
        case Rule::kSpeech: return editable && QMSpeechAvailability::Available();
        case Rule::kLocked: return editable && locks.HasLockedPages();
        case Rule::kPaged: return editable && IsPaged(document);
        case Rule::kAPages: return editable && locks.HasLockedPages() && locks.GetHighestLockLevel() > 0;
        case Rule::kAlways: return true;
        case Rule::kSelectScene: return !document.IsReadOnly() && document.GetSPText().GetTextLength() > 0;
        case Rule::kUndo: return !shared;
        case Rule::kHasLocks: return locks.HasLockedPages();
    }
    return false;
}

bool Ribbon() {
    const QMApp* app = QMApp::GetApp();
    return app != nullptr && app->IsRibbonInterface();
}

void SetExtras(int32_t id, QMSPDocument& document, QMCommandUIObject& item) {
    QMSPTextData& data = document.GetSPText().GetTextData();
    if (id == ids::kScriptNotes) {
        const bool hidden = data.GetScriptNoteMgr().AreNotesHidden();
        if (Ribbon())
            item.SetText(hidden ? "Show ScriptNotes" : "Hide ScriptNotes");
        else
            item.SetCheck(!hidden);
    } else if (id == ids::kRevisionMode) {
        item.SetCheck(data.GetRevisionMgr().GetRevisionMode());
    } else if (id == ids::kLockPages) {
        if (!data.GetLockedPageMgr().HasLockedPages())
            item.SetText(MakeResourceString(QMStringKeys::kQuillmate[46]));
        else
            item.SetText(Ribbon() ? "Lock \"A\" Pages" : MakeResourceString(QMStringKeys::kQuillmate[45]));
    }
}

}  // namespace

bool QMSPCommandHndlr::UpdateCommandUI(QMCommandUIObject& item) {
    const int32_t id = item.GetID();
    const auto* entry = std::ranges::find(kTable, id, &Entry::id);
    if (entry == std::end(kTable)) return false;
    QMSPDocument& document = GetDocument();
    if (entry->rule == Rule::kUndo && !QMLiveSessionQuery::Shares(document))
        return document.UpdateCommand(id, item);
    item.Enable(Enabled(entry->rule, document));
    SetExtras(id, document, item);
    return true;
}

// Items that are greyed may still arrive by their shortcut: the same rule
// that greys them refuses them here.
bool QMSPCommandHndlr::HandleCommand(int32_t id) {
    QMSPDocument& document = GetDocument();
    if (const auto* entry = std::ranges::find(kTable, id, &Entry::id);
        entry != std::end(kTable) && !Enabled(entry->rule, document))
        return true;
    if (id >= ids::kExtensionOS && id <= ids::kExtensionContd) {
        static constexpr const char* kMarks[] = {"O.S.", "o.s.", "V.O.", "v.o."};
        if (id == ids::kExtensionContd)
            ToggleCharacterExtension(document.GetScript().GetMoreContinued().GetContinuedText(), true);
        else
            ToggleCharacterExtension(kMarks[id - ids::kExtensionOS], false);
        return true;
    }
    switch (id) {
        case ids::kClearRevision: ClearRevision(); return true;
        case ids::kMarkRevised: MarkRevised(); return true;
        case ids::kRevisionMode: ToggleRevisionMode(); return true;
        case ids::kScriptNotes: ToggleScriptNotes(); return true;
        case ids::kNewScriptNote: NewScriptNote(true); return true;
        case ids::kNewGeneralNote: NewScriptNote(false); return true;
        case ids::kDeleteScriptNote: DeleteScriptNote(NoteAtSelection()); return true;
        case ids::kOmitScene: ToggleOmitCurrentScene(); return true;
        case ids::kRevertParagraph: RevertParagraphs(true); return true;
        case ids::kLockPages: LockPages(); return true;
        case ids::kAdjustLockedPage: AdjustLockedPage(); return true;
        case ids::kRelockPages: RelockPages(); return true;
        case ids::kLockNewPage: LockNewPage(); return true;
        case ids::kUnlockPage: UnlockPage(); return true;
        case ids::kUnlockAPages: UnlockAPages(); return true;
        case ids::kUnlockAllPages: UnlockAllPages(); return true;
        case ids::kEditPageNumber: EditPageNumber(); return true;
        case ids::kEditSceneNumber: EditSceneNumber(); return true;
        case ids::kAttachHeaderLabel: AttachHeaderLabel(); return true;
        case ids::kNextHeaderLabel: NextHeaderLabel(); return true;
        case ids::kSceneNumbers: RunSceneNumbersDialog(); return true;
        case ids::kMoresAndContinueds: RunMoreContinuedsDialog(); return true;
        case ids::kRevisions: RunRevisionsDialog(); return true;
        case kHighlightCharacters: RunHighlightCharactersDialog(); return true;
        case kElements: RunElementsDialog(); return true;
        case kReplaceCharacter: RunReplaceCharacterDialog(); return true;
        case kCastListOptions: RunCastListDialog(); return true;
        default: return false;
    }
}
