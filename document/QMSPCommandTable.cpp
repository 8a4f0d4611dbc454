/*
 * Decides which script commands are available and carries them out. One table pairs identifiers
 * with rules, and both entry points read it: UpdateCommandUI turns the rule into the item's
 * enabled state and then adds check marks and text, while HandleCommand evaluates the same rule
 * before it dispatches to the handler's methods. Rules are worked out afresh from the document on
 * each call, so no enabled state is kept between the two.
 */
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

// Each identifier should stand here once, because the lookup answers the first match; the order is
// otherwise free. An identifier missing here gets no menu state, and a case for it in
// HandleCommand would run without an availability check.
constexpr Entry kTable[] = {
    {QMCommandIDs::kSelectScene, Rule::kSelectScene},
    {QMCommandIDs::kScriptNotes, Rule::kEditable},
    {QMCommandIDs::kHeaderAndFooter, Rule::kEditable},  // Header and Footer
    {QMCommandIDs::kMoresAndContinueds, Rule::kEditable},
    {QMCommandIDs::kTitlePage, Rule::kUnshared},         // Title Page
    {QMCommandIDs::kScriptNoteStyles, Rule::kUnshared},  // script note styles
    {QMCommandIDs::kCastListOptions, Rule::kUnshared},
    {QMCommandIDs::kReplaceCharacter, Rule::kEditable},
    {QMCommandIDs::kHighlightCharacters, Rule::kUnshared},
    {QMCommandIDs::kAttachHeaderLabel, Rule::kEditable},
    {QMCommandIDs::kInsertNonSpeakingCharacter, Rule::kEditable},  // insert non-speaking character
    {QMCommandIDs::kSpeechControl, Rule::kSpeech},                 // Speech Control
    {QMCommandIDs::kAssignVoices, Rule::kSpeech},                  // Assign Voices
    {QMCommandIDs::kSceneNumbers, Rule::kEditable},
    {QMCommandIDs::kEditSceneNumber, Rule::kEditable},
    {QMCommandIDs::kOmitScene, Rule::kEditable},
    {QMCommandIDs::kRevisionMode, Rule::kEditable},
    {QMCommandIDs::kRevisions, Rule::kEditable},
    {QMCommandIDs::kMarkRevised, Rule::kEditable},
    {QMCommandIDs::kClearRevision, Rule::kEditable},
    {QMCommandIDs::kLockPages, Rule::kPaged},
    {QMCommandIDs::kUnlockAPages, Rule::kAPages},
    {QMCommandIDs::kUnlockAllPages, Rule::kLocked},
    {QMCommandIDs::kRelockPages, Rule::kLocked},
    {QMCommandIDs::kAdjustLockedPage, Rule::kLocked},
    {QMCommandIDs::kEditPageNumber, Rule::kLocked},
    {QMCommandIDs::kNewScriptNote, Rule::kAlways},
    {QMCommandIDs::kNewGeneralNote, Rule::kAlways},
    {QMCommandIDs::kEditScriptNote, Rule::kEditable},
    {QMCommandIDs::kNextScriptNote, Rule::kEditable},
    {QMCommandIDs::kPreviousScriptNote, Rule::kEditable},
    {QMCommandIDs::kDeleteScriptNote, Rule::kEditable},
    {QMCommandIDs::kReformat, Rule::kEditable},         // Reformat
    {QMCommandIDs::kTypefill, Rule::kEditable},         // Typefill
    {QMCommandIDs::kMacros, Rule::kEditable},           // Macros
    {QMCommandIDs::kFormatAssistant, Rule::kEditable},  // Format Assistant
    // The reports only read the script.
    {QMCommandIDs::kSceneReport, Rule::kAlways},       // Scene Report
    {QMCommandIDs::kLocationReport, Rule::kAlways},    // Location Report
    {QMCommandIDs::kCharacterReport, Rule::kAlways},   // Character Report
    {QMCommandIDs::kCastReport, Rule::kAlways},        // Cast Report
    {QMCommandIDs::kScriptReport, Rule::kAlways},      // Script Report
    {QMCommandIDs::kScriptNoteReport, Rule::kAlways},  // Script Note Report
    {QMCommandIDs::kStatisticsReport, Rule::kAlways},  // Statistics Report
    {QMCommandIDs::kUndo, Rule::kUndo},
    {QMCommandIDs::kRedo, Rule::kUndo},
    {QMCommandIDs::kElements, Rule::kEditable},
    // Edits reached by their identifier from context menus and shortcuts.
    {QMCommandIDs::kRevertParagraph, Rule::kEditable},
    {QMCommandIDs::kNextHeaderLabel, Rule::kEditable},
    {QMCommandIDs::kExtensionOS, Rule::kEditable},
    {QMCommandIDs::kExtensionOS + 1, Rule::kEditable},
    {QMCommandIDs::kExtensionOS + 2, Rule::kEditable},
    {QMCommandIDs::kExtensionOS + 3, Rule::kEditable},
    {QMCommandIDs::kExtensionContd, Rule::kEditable},
    {QMCommandIDs::kLockNewPage, Rule::kHasLocks},
    {QMCommandIDs::kUnlockPage, Rule::kHasLocks},
};

// False for a text that is not a QMMultiPageText, for a null text, and for one whose page view is
// off.
bool IsPaged(QMSPDocument& document) {
    const auto* paged = dynamic_cast<const QMMultiPageText*>(document.GetText());
    return paged != nullptr && paged->IsPageView();
}

bool Enabled(Rule rule, QMSPDocument& document) {
    const bool shared = QMLiveSessionQuery::Shares(document);
    // A document shared in a live session counts as not editable even when it is not read-only.
    const bool editable = !document.IsReadOnly() && !shared;
    const QMLockedPageMgr& locks = document.GetSPText().GetTextData().GetLockedPageMgr();
    switch (rule) {
        case Rule::kEditable: return editable;
        case Rule::kUnshared: return !shared;
        case Rule::kSpeech: return editable && QMSpeechAvailability::Available();
        case Rule::kLocked: return editable && locks.HasLockedPages();
        case Rule::kPaged: return editable && IsPaged(document);
        // Lock levels count from 0: pages locked only at level 0 leave this false, a highest level
        // of 1 makes it true.
        case Rule::kAPages: return editable && locks.HasLockedPages() && locks.GetHighestLockLevel() > 0;
        case Rule::kAlways: return true;
        // A live session does not disable this one; an empty text does.
        case Rule::kSelectScene: return !document.IsReadOnly() && document.GetSPText().GetTextLength() > 0;
        // Reached from UpdateCommandUI only for a shared document, where it greys the item;
        // HandleCommand asks it in either case.
        case Rule::kUndo: return !shared;
        case Rule::kHasLocks: return locks.HasLockedPages();
    }
    return false;
}

bool Ribbon() {
    // Without an application object the answer is false, and the items get their classic menu
    // form.
    const QMApp* app = QMApp::GetApp();
    return app != nullptr && app->IsRibbonInterface();
}

void SetExtras(int32_t id, QMSPDocument& document, QMCommandUIObject& item) {
    QMSPTextData& data = document.GetSPText().GetTextData();
    if (id == QMCommandIDs::kScriptNotes) {
        const bool hidden = data.GetScriptNoteMgr().AreNotesHidden();
        // The ribbon names what a click will do, the menu shows the present state: with hidden
        // notes the ribbon reads "Show ScriptNotes" and the menu item is unchecked.
        if (Ribbon())
            item.SetText(hidden ? "Show ScriptNotes" : "Hide ScriptNotes");
        else
            item.SetCheck(!hidden);
    } else if (id == QMCommandIDs::kRevisionMode) {
        item.SetCheck(data.GetRevisionMgr().GetRevisionMode());
    } else if (id == QMCommandIDs::kLockPages) {
        // The same command carries a different label once pages are locked, so the text is set on
        // each update.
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
    // False tells the caller that the item is not one of these, and the item is left untouched.
    if (entry == std::end(kTable)) return false;
    QMSPDocument& document = GetDocument();
    // Undo and redo outside a session are handed over whole, since the document's history decides
    // their state; inside a session they fall through to the rule and are greyed.
    if (entry->rule == Rule::kUndo && !QMLiveSessionQuery::Shares(document))
        return document.UpdateCommand(id, item);
    item.Enable(Enabled(entry->rule, document));
    // Checks and labels are set for greyed items too.
    SetExtras(id, document, item);
    return true;
}

// Items that are greyed may still arrive by their shortcut: the same rule
// that greys them refuses them here.
bool QMSPCommandHndlr::HandleCommand(int32_t id) {
    QMSPDocument& document = GetDocument();
    // A refused command answers true, which tells the caller that it has been dealt with; an
    // unlisted identifier is not checked and goes on to the code below.
    if (const auto* entry = std::ranges::find(kTable, id, &Entry::id);
        entry != std::end(kTable) && !Enabled(entry->rule, document))
        return true;
    // The extension identifiers must be consecutive: the subtraction below indexes four marks, so
    // kExtensionOS + 2 picks "V.O." and kExtensionContd has to stay at kExtensionOS + 4.
    if (id >= QMCommandIDs::kExtensionOS && id <= QMCommandIDs::kExtensionContd) {
        // The marks stand without parentheses, which ToggleCharacterExtension adds.
        static constexpr const char* kMarks[] = {"O.S.", "o.s.", "V.O.", "v.o."};
        // Only the continued text asks for the style at the cue's end to be cleared; the four
        // marks take the style they find there.
        if (id == QMCommandIDs::kExtensionContd)
            ToggleCharacterExtension(document.GetScript().GetMoreContinued().GetContinuedText(), true);
        else
            ToggleCharacterExtension(kMarks[id - QMCommandIDs::kExtensionOS], false);
        return true;
    }
    // Each case answers true whatever its method did, so a cancelled dialog or an edit that found
    // nothing to change still counts as handled.
    switch (id) {
        case QMCommandIDs::kClearRevision: ClearRevision(); return true;
        case QMCommandIDs::kMarkRevised: MarkRevised(); return true;
        case QMCommandIDs::kRevisionMode: ToggleRevisionMode(); return true;
        case QMCommandIDs::kScriptNotes: ToggleScriptNotes(); return true;
        case QMCommandIDs::kNewScriptNote: NewScriptNote(true); return true;
        case QMCommandIDs::kNewGeneralNote: NewScriptNote(false); return true;
        // Without a note at the caret the id is -1, which DeleteScriptNote turns down as unknown
        // without marking the document.
        case QMCommandIDs::kDeleteScriptNote: DeleteScriptNote(NoteAtSelection()); return true;
        case QMCommandIDs::kOmitScene: ToggleOmitCurrentScene(); return true;
        case QMCommandIDs::kRevertParagraph: RevertParagraphs(true); return true;
        case QMCommandIDs::kLockPages: LockPages(); return true;
        case QMCommandIDs::kAdjustLockedPage: AdjustLockedPage(); return true;
        case QMCommandIDs::kRelockPages: RelockPages(); return true;
        case QMCommandIDs::kLockNewPage: LockNewPage(); return true;
        case QMCommandIDs::kUnlockPage: UnlockPage(); return true;
        case QMCommandIDs::kUnlockAPages: UnlockAPages(); return true;
        case QMCommandIDs::kUnlockAllPages: UnlockAllPages(); return true;
        case QMCommandIDs::kEditPageNumber: EditPageNumber(); return true;
        case QMCommandIDs::kEditSceneNumber: EditSceneNumber(); return true;
        case QMCommandIDs::kAttachHeaderLabel: AttachHeaderLabel(); return true;
        case QMCommandIDs::kNextHeaderLabel: NextHeaderLabel(); return true;
        case QMCommandIDs::kSceneNumbers: RunSceneNumbersDialog(); return true;
        case QMCommandIDs::kMoresAndContinueds: RunMoreContinuedsDialog(); return true;
        case QMCommandIDs::kRevisions: RunRevisionsDialog(); return true;
        case QMCommandIDs::kHighlightCharacters: RunHighlightCharactersDialog(); return true;
        case QMCommandIDs::kElements: RunElementsDialog(); return true;
        case QMCommandIDs::kReplaceCharacter: RunReplaceCharacterDialog(); return true;
        case QMCommandIDs::kCastListOptions: RunCastListDialog(); return true;
        // Also reached by listed and enabled commands without a case, such as kUndo and
        // kTitlePage; false leaves them to the caller.
        default: return false;
    }
}
