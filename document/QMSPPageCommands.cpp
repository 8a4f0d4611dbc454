// Locked pages, scene numbers and header labels: the questions asked
// before each change, the order of the steps, and what is announced.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMElement.h"
#include "QMHighlightCharactersDlgFactory.h"
#include "QMInputFilter.h"
#include "QMMoreContinuedDialog.h"
#include "QMMoreContinuedDialogFactory.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMParagraphDataUndo.h"
#include "QMRangeSpec.h"
#include "QMReplaceCharacterDlgFactory.h"
#include "QMSPCommandHndlr.h"
#include "QMSPCommandServices.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMSettingsUndoObject.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTxText.h"
#include "QMUserLiason.h"
#include "QMWaitCursor.h"

namespace {

// The kind under which header labels are kept as paragraph data; scene numbers go through the same
// calls with QMParDataKind::kSceneNumber.
constexpr int32_t kLabelKind = 1;
constexpr const char* kFirstPageStays = "The first page of the script always begins the script.";
constexpr const char* kPageCannotStartHere = "That page cannot begin at this paragraph.";

// The index must lie within the string table: it is cast to an unsigned size without a check, so a
// negative one must be stopped by the caller, as Ask does for its detail text.
std::string Key(int32_t index) { return MakeResourceString(QMStringKeys::kQuillmate[static_cast<size_t>(index)]); }

// Two buttons; only the affirmative one lets an operation go on.
bool Ask(int32_t message, const QMDialogType& type, int32_t detail = -1) {
    // A negative detail means no second text and is tested before Key is called. An answer other
    // than Yes counts as a refusal.
    return ShowAlert(Key(message), detail < 0 ? std::string() : Key(detail), kQMAlertButtonsYesNo, type) ==
           kQMAlertYes;
}

// The text typed, or nothing when the prompt was cancelled.
std::optional<std::string> Prompt(const std::string& prompt, const std::string& caption, const std::string& text) {
    Filter anyText;
    const QMInputDialogResult result = ShowInputDialog(prompt, caption, text, "OK", anyText);
    // Confirming an empty box gives an empty string, not nullopt, so the callers go on and store
    // the empty text; they stop only on a cancelled prompt.
    if (result.GetStatus() != QMInputDialogResult::kConfirmed) return std::nullopt;
    return result.GetText();
}

void Post(std::string_view name, const void* sender) {
    if (auto* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, sender);
}

// Works from the selection at the moment of the call, so a command that moves the selection must
// call it again to get the new position.
int32_t SelectionStart(QMSPDocument& document) {
    QMSPText& text = document.GetSPText();
    return text.Resolve(QMRangeSpec(text.GetSelectionRange())).GetStart();
}

QMLockedPageMgr& Locks(QMSPDocument& document) { return document.GetSPText().GetTextData().GetLockedPageMgr(); }

// A change of the locked pages as one undo step: the pages as they were
// and as they are now. The edits before it stay in the history: undoing
// them comes after this step is undone, when the pages are as they were.
void RecordLockedPages(QMSPDocument& document, const char* name, std::vector<QMPageRun> before) {
    // Must run after the change, since it reads the pages as they now are; the caller takes
    // `before` ahead of the change. Equal lists record nothing, so a command that had no effect
    // leaves no empty undo step.
    std::vector<QMPageRun> after = Locks(document).GetRuns();
    if (after == before) return;
    // Serves both undo and redo, differing only in the list it is given. It holds the document by
    // reference, so the document must outlive the recorded step.
    auto put = [&document](const std::vector<QMPageRun>& runs) {
        Locks(document).SetRuns(runs);
        document.GetSPText().InvalidateAll();
        document.SetModified(true);
        Post(QMNotificationNames::kScriptChanged, &document.GetScript());
    };
    QMRecordSettingsChange(
        document.GetUndoMgr(), name, [put, before = std::move(before)] { put(before); },
        [put, after = std::move(after)] { put(after); });
}

// A change of scene numbers or header labels as one undo step.
void RecordParagraphData(QMSPDocument& document, const char* name, const QMParagraphDataUndo& before) {
    // `before` must have been built ahead of the change, as it holds the state that undo returns
    // to. The callback given along with it marks the document as modified.
    before.Record(document.GetUndoMgr(), name, [&document] { document.SetModified(true); });
}

}  // namespace

// One undo step; the edits before the lock can still be undone after it.
void QMSPCommandHndlr::LockPages() {
    QMSPDocument& document = GetDocument();
    // Read before LockPages runs, because afterwards the answer would no longer tell a first lock
    // from a repeated one.
    const bool lockedBefore = Locks(document).HasLockedPages();
    std::vector<QMPageRun> before = Locks(document).GetRuns();
    Locks(document).LockPages();
    RecordLockedPages(document, "Lock Pages", std::move(before));
    // Pages that were locked already bring up a notice. After a first lock the writer is offered
    // revision mode, but only if it is off, since ToggleRevisionMode would otherwise switch it
    // off.
    if (lockedBefore) {
        ShowAlert(Key(251), {}, kQMAlertButtonsOK, InformationDialogType());
    } else if (!document.GetSPText().GetTextData().GetRevisionMgr().GetRevisionMode() &&
               Ask(249, QuestionDialogType(), 250)) {
        ToggleRevisionMode();
    }
    // Collapses the selection to an insertion point at its start.
    const int32_t start = SelectionStart(document);
    document.GetSPText().SetSelection({start, start});
    document.SetModified(true);
}

// Shared by adjusting and relocking; `message` is the string table index of the question. Returns
// false with no undo step and no announcement when no pages are locked, the writer declines, or
// the adjustment moves nothing. The lock test comes first, so without locked pages no question
// appears.
bool QMSPCommandHndlr::AnyCommandOnLockedPages(int32_t message, bool adjust) {
    QMSPDocument& document = GetDocument();
    if (!Locks(document).HasLockedPages() || !Ask(message, QuestionDialogType())) return false;
    std::vector<QMPageRun> before = Locks(document).GetRuns();
    if (adjust) {
        // Leaves before anything is recorded or marked as modified; the reason for a refused move
        // has already been shown by AdjustLockedPageAtSelection.
        if (!AdjustLockedPageAtSelection()) return false;
    } else {
        // Relocking starts at the selection's start, not at the top of the script.
        Locks(document).RelockFrom(SelectionStart(document));
    }
    RecordLockedPages(document, adjust ? "Adjust Locked Page" : "Relock Pages", std::move(before));
    document.SetModified(true);
    Post(QMNotificationNames::kScriptChanged, &document.GetScript());
    return true;
}

// The writer picks which locked page begins at the paragraph that holds
// the selection; false when nothing moved.
bool QMSPCommandHndlr::AdjustLockedPageAtSelection() {
    QMSPDocument& document = GetDocument();
    QMAdjustLockedPageDialogFactory* dialogs = QMAdjustLockedPageDialogFactory::Instance();
    if (!dialogs) return false;
    // A page is made to begin at a paragraph's start, so a selection in the middle of a paragraph
    // is first taken back to where that paragraph begins.
    const int32_t at = document.GetSPText().GetParagraphRange(SelectionStart(document)).GetStart();
    const std::vector<QMLockedPageMgr::QMAdjustChoice> choices = Locks(document).GetAdjustChoices(at);
    std::vector<std::string> labels;
    // The labels keep the order of `choices`, which lets the row that the dialog returns serve as
    // an index into `choices` below.
    for (const QMLockedPageMgr::QMAdjustChoice& choice : choices) labels.push_back(choice.label);
    const std::optional<int32_t> row = dialogs->RunAdjustLockedPageDialog(labels);
    // Covers a cancelled dialog as well as a row outside the list; with no choices at all, every
    // row is out of range.
    if (!row || *row < 0 || static_cast<size_t>(*row) >= choices.size()) return false;
    switch (Locks(document).AdjustLockedPage(choices[static_cast<size_t>(*row)].run, at)) {
        case QMAdjustResult::kMoved: return true;
        case QMAdjustResult::kFirstPageRefused:
            ShowAlert(kFirstPageStays, {}, kQMAlertButtonsOK, InformationDialogType());
            return false;
        case QMAdjustResult::kNoSuchPage:
            ShowAlert(kPageCannotStartHere, {}, kQMAlertButtonsOK, InformationDialogType());
            return false;
    }
    // Reached only if the result is none of the enumerators handled above; it then counts as
    // nothing moved.
    return false;
}

void QMSPCommandHndlr::AdjustLockedPage() { AnyCommandOnLockedPages(10, true); }

void QMSPCommandHndlr::RelockPages() { AnyCommandOnLockedPages(11, false); }

// Does nothing, not even ask, while no pages are locked. The pages are copied after the writer
// agrees and before the lock, so undo returns to exactly the state the question was asked about.
void QMSPCommandHndlr::LockNewPage() {
    QMSPDocument& document = GetDocument();
    if (!Locks(document).HasLockedPages()) return;
    if (Ask(9, QuestionDialogType())) {
        std::vector<QMPageRun> before = Locks(document).GetRuns();
        Locks(document).LockNewPage(SelectionStart(document));
        RecordLockedPages(document, "Lock New Page", std::move(before));
        Post(QMNotificationNames::kScriptChanged, &document.GetSPText());
        document.SetModified(true);
    }
}

// Follows the same order as LockNewPage: test, question, copy of the pages, change, undo step,
// announcement. The page is chosen by the selection's start.
void QMSPCommandHndlr::UnlockPage() {
    QMSPDocument& document = GetDocument();
    if (!Locks(document).HasLockedPages()) return;
    if (Ask(8, QuestionDialogType())) {
        std::vector<QMPageRun> before = Locks(document).GetRuns();
        Locks(document).UnlockPage(SelectionStart(document));
        RecordLockedPages(document, "Unlock Page", std::move(before));
        Post(QMNotificationNames::kScriptChanged, &document.GetSPText());
        document.SetModified(true);
    }
}

// Declining leaves the pages, the undo history and the modified flag as
// they were.
void QMSPCommandHndlr::UnlockLevel(bool all) {
    QMSPDocument& document = GetDocument();
    if (!Ask(all ? 6 : 7, WarningDialogType())) return;
    // Copied before the block below, as UnlockLevel changes the pages in place and
    // RecordLockedPages needs the old list to compare with.
    std::vector<QMPageRun> before = Locks(document).GetRuns();
    {
        // The block limits the wait cursor to the unlocking and invalidating; it is gone again
        // before the undo step is recorded and observers are told.
        const QMWaitCursor wait;
        Locks(document).UnlockLevel(all);
        document.GetSPText().InvalidateAll();
    }
    RecordLockedPages(document, all ? "Unlock All Pages" : "Unlock A Pages", std::move(before));
    document.SetModified(true);
    Post(QMNotificationNames::kScriptChanged, &document.GetSPText());
}

void QMSPCommandHndlr::UnlockAPages() { UnlockLevel(false); }

void QMSPCommandHndlr::UnlockAllPages() { UnlockLevel(true); }

void QMSPCommandHndlr::EditPageNumber() {
    QMSPDocument& document = GetDocument();
    if (!Locks(document).HasLockedPages()) return;
    // The box starts empty rather than with the current number. Cancelling returns before the
    // pages are copied or touched.
    const auto typed = Prompt("Change page &number to:", Key(253), {});
    if (!typed) return;
    std::vector<QMPageRun> before = Locks(document).GetRuns();
    Locks(document).SetPageNumberLabel(SelectionStart(document), *typed);
    RecordLockedPages(document, "Page Number", std::move(before));
    document.GetSPText().InvalidateAll();
    document.SetModified(true);
    Post(QMNotificationNames::kSceneNumbersChanged, &document.GetSPText());
}

// Asks only when numbers would be replaced.
void QMSPCommandHndlr::NumberScenes(const QMElement& element, bool keepExisting, const std::string& start,
                                    bool fromSelection) {
    QMSPDocument& document = GetDocument();
    QMSceneNumberMgr& numbers = *document.GetSPText().GetSceneNumberMgr();
    // No question is needed when existing numbers are kept or when no scene has one yet. Declining
    // returns before the snapshot, so nothing is recorded.
    if (!keepExisting && numbers.AnySceneHasText(QMParDataKind::kSceneNumber) &&
        !Ask(244, WarningDialogType(), 245))
        return;
    // The snapshot has to precede NumberScenes, which rewrites the paragraph data that undo must
    // bring back.
    const QMParagraphDataUndo before(document.GetSPText());
    {
        const QMWaitCursor wait;
        // Without `fromSelection` the position is 0, so numbering runs from the beginning of the
        // text.
        numbers.NumberScenes(element.GetTypeCode(), keepExisting ? QMKeepNumbers::kYes : QMKeepNumbers::kNo, start,
                             fromSelection ? SelectionStart(document) : 0);
    }
    RecordParagraphData(document, "Scene Numbers", before);
    document.SetModified(true);
    Post(QMNotificationNames::kScriptChanged, &document.GetScript());
}

void QMSPCommandHndlr::DeleteSceneNumbers(const QMElement& element) {
    QMSPDocument& document = GetDocument();
    // The question is put together from two table strings and the element's display name, so it
    // goes to ShowAlert directly instead of through Ask, which takes table indexes.
    const std::string message = Key(242) + Key(243) + " " + element.GetDisplayName() + " ?";
    if (ShowAlert(message, {}, kQMAlertButtonsYesNo, WarningDialogType()) != kQMAlertYes) return;
    const QMParagraphDataUndo before(document.GetSPText());
    document.GetSPText().GetSceneNumberMgr()->ClearSceneNumbers(element.GetTypeCode());
    RecordParagraphData(document, "Scene Numbers", before);
    document.SetModified(true);
    Post(QMNotificationNames::kScriptChanged, &document.GetScript());
}

void QMSPCommandHndlr::EditSceneNumber() {
    QMSPDocument& document = GetDocument();
    QMSceneNumberMgr& numbers = *document.GetSPText().GetSceneNumberMgr();
    // Kept from before the prompt, so the number shown in the box and the number written back
    // belong to the same position.
    const int32_t at = SelectionStart(document);
    const auto typed =
        Prompt("Change scene &number to:", Key(241), numbers.GetParDataText(QMParDataKind::kSceneNumber, at));
    if (!typed) return;
    const QMParagraphDataUndo before(document.GetSPText());
    numbers.SetParDataText(QMParDataKind::kSceneNumber, *typed, at);
    RecordParagraphData(document, "Scene Number", before);
    document.GetSPText().InvalidateAll();
    document.SetModified(true);
    Post(QMNotificationNames::kSceneNumbersChanged, &document.GetSPText());
}

void QMSPCommandHndlr::AttachHeaderLabel() { EditHeaderLabel(false); }

void QMSPCommandHndlr::NextHeaderLabel() { EditHeaderLabel(true); }

// Edits the label at the selection or, with `next`, first moves the selection to the next
// paragraph that has one. That move stays even if the prompt is then cancelled.
void QMSPCommandHndlr::EditHeaderLabel(bool next) {
    QMSPDocument& document = GetDocument();
    QMSPText& text = document.GetSPText();
    QMSceneNumberMgr& numbers = *text.GetSceneNumberMgr();
    if (next) {
        const QMGenericRange<int> selection = text.Resolve(QMRangeSpec(text.GetSelectionRange()));
        // The search starts behind the paragraph in which the selection ends, so the label just
        // edited is not found again.
        const int32_t after = text.GetParagraphRange(selection.GetEnd()).GetEnd();
        // At the end of the text there is nothing left to search, and a default QMParDataInfo
        // stands for "not found"; the test below relies on its offset being negative.
        const QMParDataInfo found = after < text.GetTextLength()
                                        ? numbers.GetParDataInfo(kLabelKind, after, QMDirection::kForward)
                                        : QMParDataInfo();
        if (found.offset < 0) {
            // With no further label the command only beeps; the selection stays and no prompt
            // opens.
            if (auto* liason = QMUserLiason::Instance()) liason->Beep(0);
            return;
        }
        text.SetSelection(text.GetParagraphRange(found.offset));
    }
    // Read after the possible move above, so with `next` it is the found paragraph whose label is
    // shown and changed.
    const int32_t at = SelectionStart(document);
    const auto typed = Prompt(Key(246), Key(247), numbers.GetParDataText(kLabelKind, at));
    if (!typed) return;
    const QMParagraphDataUndo before(document.GetSPText());
    numbers.SetParDataText(kLabelKind, *typed, at);
    RecordParagraphData(document, "Header Label", before);
    text.InvalidateAll();
    document.SetModified(true);
}

void QMSPCommandHndlr::RunSceneNumbersDialog() {
    QMSceneNumbersDialogFactory* dialogs = QMSceneNumbersDialogFactory::Instance();
    if (dialogs == nullptr) return;
    QMSPDocument& document = GetDocument();
    const std::optional<QMSceneNumbersChoice> choice = dialogs->RunSceneNumbersDialog(document);
    if (!choice) return;
    const QMElement* element = document.GetScript().GetElementList().FindByName(choice->elementName);
    // The dialog hands back an element by name; a name that is not in the script's list ends the
    // command without a change.
    if (element == nullptr) return;
    // A copy, so that the commands below, which may wait on a question, do not depend on the
    // pointer the lookup returned.
    const QMElement chosen = *element;
    if (choice->remove)
        DeleteSceneNumbers(chosen);
    else
        NumberScenes(chosen, choice->keepExisting, choice->start, choice->fromSelection);
}

void QMSPCommandHndlr::RunMoreContinuedsDialog() {
    QMMoreContinuedDialogFactory* dialogs = QMMoreContinuedDialogFactory::Instance();
    if (dialogs == nullptr) return;
    QMSPDocument& document = GetDocument();
    QMScript& script = document.GetScript();
    const std::unique_ptr<QMMoreContinuedDialog> dialog(dialogs->Create(script));
    // Must be read before Run, because the dialog applies its result to the script itself; `after`
    // is therefore read from the script, not from the dialog.
    const QMMoreContinued before = script.GetMoreContinued();
    if (!dialog || !dialog->Run()) return;
    const QMMoreContinued after = script.GetMoreContinued();
    // Undone and redone as the dialog applies them.
    auto put = [&script](const QMMoreContinued& settings) {
        // This dialog object is never run: it is filled with the settings and used for its Apply
        // alone.
        QMMoreContinuedDialog again(script);
        again.GetSettings() = settings;
        again.Apply();
    };
    QMRecordSettingsChange(
        document.GetUndoMgr(), "Mores and Continueds", [put, before] { put(before); }, [put, after] { put(after); });
    document.SetModified(true);
}

void QMSPCommandHndlr::RunElementsDialog() {
    QMElementsDialogFactory* dialogs = QMElementsDialogFactory::Instance();
    if (dialogs == nullptr) return;
    QMSPDocument& document = GetDocument();
    // An empty result means there is nothing to apply; otherwise the whole edited list goes to
    // SetElements in one call.
    if (const std::optional<QMElementList> edited = dialogs->RunElementsDialog(document))
        document.SetElements(*edited);
}

void QMSPCommandHndlr::RunHighlightCharactersDialog() {
    QMHighlightCharactersDlgFactory* dialogs = QMHighlightCharactersDlgFactory::Instance();
    QMSPDocument& document = GetDocument();
    if (dialogs == nullptr || !dialogs->RunHighlightCharactersDialog(document.GetSPText())) return;
    document.SetModified(true);
    if (QMTxText* text = document.GetText()) text->InvalidateView();
}

void QMSPCommandHndlr::RunReplaceCharacterDialog() {
    if (QMReplaceCharacterDlgFactory* dialogs = QMReplaceCharacterDlgFactory::Instance())
        dialogs->RunReplaceCharacterDialog(GetDocument());
}

void QMSPCommandHndlr::RunCastListDialog() {
    QMReplaceCharacterDlgFactory* dialogs = QMReplaceCharacterDlgFactory::Instance();
    if (dialogs == nullptr) return;
    QMSPDocument& document = GetDocument();
    const std::optional<QMCastListChoice> after = dialogs->RunCastListDialog(document);
    if (!after) return;
    QMScript& script = document.GetScript();
    const QMCastListChoice before{script.GetCastSortOption(), script.GetCustomCastOrder()};
    // Confirming the dialog with the order unchanged adds no undo step and does not mark the
    // document as modified.
    if (*after == before) return;
    // The cast lists in the text are written again in the new order at
    // idle time.
    auto put = [&document](const QMCastListChoice& choice) {
        // Fetched from the document at each run, so an undo or redo works on the script the
        // document has at that time.
        QMScript& target = document.GetScript();
        target.SetCastSortOption(choice.option);
        target.SetCustomCastOrder(choice.order);
        document.SetModified(true);
        QMNotificationCenter* center = QMNotificationCenter::Instance();
        center->PostNamedMessage(std::string(QMNotificationNames::kCastListSortOrderChanged), &target);
        center->PostNamedMessage(std::string(QMNotificationNames::kTextChanged), document.GetText());
    };
    // The new order is applied through the same function that undo and redo use, so all three set
    // the same values and send the same messages.
    put(*after);
    QMRecordSettingsChange(
        document.GetUndoMgr(), "Cast List Order", [put, before] { put(before); }, [put, after] { put(*after); });
}

void QMSPCommandHndlr::RunRevisionsDialog() {
    if (QMRevisionsDialogFactory* dialogs = QMRevisionsDialogFactory::Instance())
        dialogs->RunRevisionsDialog(GetDocument());
}
