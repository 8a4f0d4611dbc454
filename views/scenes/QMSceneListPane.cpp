/*
 * Keeps the selection of a scene pane in step with its script and turns the writer's edits,
 * commands, pastes and drops into changes of that script. The selection is a list of scene
 * indices, which hold only until the scene list changes, so the methods that add or remove scenes
 * choose it anew afterwards. An edit runs inside an undo scope, and the selection, message or
 * redraw follows once that scope has closed. AttachScript has to be called before the pane hears
 * of changes made elsewhere. When the script is destroyed the pane lets go of it and goes on as an
 * empty, read-only one.
 */
#include "QMSceneListPane.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMColor.h"
#include "QMCommandIDs.h"
#include "QMCommandImp.h"
#include "QMCommandUIObject.h"
#include "QMNonSpeakingCast.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSPCommandHndlr.h"
#include "QMSPText.h"
#include "QMSceneCopyScrap.h"
#include "QMScenePaneCommandFactory.h"
#include "QMIndexCardPrefs.h"
#include "QMSPTextData.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMScriptCmdHandler.h"
#include "QMScriptPaneCommands.h"
#include "QMScriptUndoObjects.h"
#include "QMTxCmdHandler.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

// Tells the document (and every view of the script) that a scene's
// properties changed: the document counts itself modified.
void PostScenePropertiesChanged(QMScript& script, const QMScene& scene) {
    // Sends the scene's heading offset as text, with the script as the message's object. Panes
    // attached to the script, this one included, answer with ScriptChanged(false).
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessageWithInfo(QMNotificationNames::kScenePropertiesChanged,
                                         std::to_string(scene.GetHeadingOffset()), &script);
}

// The script window's commands that mean nothing in a scene pane.
constexpr int32_t kScriptOnlyIDs[] = {QMCommandIDs::kFind,
                                      QMCommandIDs::kGoTo,
                                      QMCommandIDs::kFindSelection,
                                      QMCommandIDs::kSelectScene,
                                      QMCommandIDs::kZoom75,
                                      QMCommandIDs::kZoom90,
                                      QMCommandIDs::kZoom100,
                                      QMCommandIDs::kZoom125,
                                      QMCommandIDs::kZoom150,
                                      QMCommandIDs::kZoom175,
                                      QMCommandIDs::kZoom200,
                                      QMCommandIDs::kZoom250,
                                      QMCommandIDs::kZoom300,
                                      QMCommandIDs::kInvisibles,
                                      QMCommandIDs::kScriptNotes,
                                      QMCommandIDs::kRuler,
                                      QMCommandIDs::kElements,
                                      QMCommandIDs::kAlignLeft,
                                      QMCommandIDs::kCenter,
                                      QMCommandIDs::kAlignRight,
                                      QMCommandIDs::kJustified,
                                      QMCommandIDs::kSingleSpace,
                                      QMCommandIDs::kOneAndHalfSpace,
                                      QMCommandIDs::kDoubleSpace,
                                      QMCommandIDs::kVeryTight,
                                      QMCommandIDs::kTight,
                                      QMCommandIDs::kRegular,
                                      QMCommandIDs::kLoose,
                                      QMCommandIDs::kSpaceBefore0,
                                      QMCommandIDs::kSpaceBefore1,
                                      QMCommandIDs::kSpaceBefore2,
                                      QMCommandIDs::kSpaceBefore3,
                                      QMCommandIDs::kSpaceBeforeOther,
                                      QMCommandIDs::kPageBreak,
                                      QMCommandIDs::kPageLayout,
                                      QMCommandIDs::kHeaderAndFooter,
                                      QMCommandIDs::kMoresAndContinueds,
                                      QMCommandIDs::kWatermark,
                                      QMCommandIDs::kTitlePage,
                                      QMCommandIDs::kTypefill,
                                      QMCommandIDs::kMacros,
                                      QMCommandIDs::kBookmarks,
                                      QMCommandIDs::kScriptNoteStyles,
                                      QMCommandIDs::kNewBookmark,
                                      QMCommandIDs::kNewScriptNote,
                                      QMCommandIDs::kAttachHeaderLabel,
                                      QMCommandIDs::kSpelling,
                                      QMCommandIDs::kThesaurus,
                                      QMCommandIDs::kSpeechControl,
                                      QMCommandIDs::kAssignVoices,
                                      QMCommandIDs::kNamesDatabase,
                                      QMCommandIDs::kReformat,
                                      QMCommandIDs::kFormatAssistant,
                                      QMCommandIDs::kScriptCompare,
                                      QMCommandIDs::kHostSession,
                                      QMCommandIDs::kJoinSession,
                                      QMCommandIDs::kSceneReport,
                                      QMCommandIDs::kLocationReport,
                                      QMCommandIDs::kCharacterReport,
                                      QMCommandIDs::kCastReport,
                                      QMCommandIDs::kScriptReport,
                                      QMCommandIDs::kScriptNoteReport,
                                      QMCommandIDs::kStatisticsReport,
                                      QMCommandIDs::kSceneNumbers,
                                      QMCommandIDs::kEditSceneNumber,
                                      QMCommandIDs::kOmitScene,
                                      QMCommandIDs::kRevisions,
                                      QMCommandIDs::kRevisionMode,
                                      QMCommandIDs::kMarkRevised,
                                      QMCommandIDs::kClearRevision,
                                      QMCommandIDs::kLockPages,
                                      QMCommandIDs::kUnlockAPages,
                                      QMCommandIDs::kUnlockAllPages,
                                      QMCommandIDs::kRelockPages,
                                      QMCommandIDs::kAdjustLockedPage,
                                      QMCommandIDs::kEditPageNumber,
                                      QMCommandIDs::kLockNewPage,
                                      QMCommandIDs::kUnlockPage,
                                      QMCommandIDs::kBold,
                                      QMCommandIDs::kItalic,
                                      QMCommandIDs::kUnderline,
                                      QMCommandIDs::kStrikeout,
                                      QMCommandIDs::kToggleCase,
                                      QMCommandIDs::kRevertParagraph,
                                      QMCommandIDs::kElementSceneHeading,
                                      QMCommandIDs::kElementAction,
                                      QMCommandIDs::kElementCharacter,
                                      QMCommandIDs::kElementParenthetical,
                                      QMCommandIDs::kElementDialogue,
                                      QMCommandIDs::kElementTransition,
                                      QMCommandIDs::kElementList,
                                      QMCommandIDs::kFindNext,
                                      QMCommandIDs::kNextBookmark,
                                      QMCommandIDs::kPreviousBookmark,
                                      QMCommandIDs::kNextRevision,
                                      QMCommandIDs::kZoomBox,
                                      QMCommandIDs::kReplaceCharacter};

const QMFontSpec kDefaultPaneFont("Verdana", 11, 0, QMColor(0, 0, 0), QMColor(65535, 65535, 65535), 0, 0);

}  // namespace

// Ids that are not in the table answer false, so a new command counts as usable in a scene pane
// until it is listed there.
bool QMScenePaneCommands::IsScriptOnly(int32_t id) {
    return std::find(std::begin(kScriptOnlyIDs), std::end(kScriptOnlyIDs), id) != std::end(kScriptOnlyIDs);
}

// Registers for nothing; until AttachScript is called, no change of the script is reported to the
// pane.
QMSceneListPane::QMSceneListPane(QMScript* script, int32_t viewMode)
    : fFont(kDefaultPaneFont), fViewMode(viewMode), fScript(script) {}

QMSceneListPane::~QMSceneListPane() {
    // A message delivered later would reach a destroyed pane. The center itself may already be
    // gone, hence the test.
    if (auto* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, "");
}

void QMSceneListPane::AttachScript() {
    auto* center = QMNotificationCenter::Instance();
    if (!center || !fScript) return;
    // Each registration names the script, so that the pane follows its own script and not others
    // that are open.
    center->AddObserver(this, QMNotificationNames::kScriptChanged, fScript);
    center->AddObserver(this, QMNotificationNames::kScenePropertiesChanged, fScript);
    center->AddObserver(this, QMNotificationNames::kScriptDestroyed, fScript);
}

void QMSceneListPane::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    if (name == QMNotificationNames::kScriptChanged) {
        // After a change of the text the selected numbers are kept and pulled into range; after a
        // change of properties, numbers out of range are dropped.
        ScriptChanged(true);
    } else if (name == QMNotificationNames::kScenePropertiesChanged) {
        ScriptChanged(false);
    } else if (name == QMNotificationNames::kScriptDestroyed) {
        // Nothing may reach the script from here on: an edit would write
        // into it, a paint read its scenes.
        DropEditing();
        if (auto* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, "");
        // From here ItemCount answers 0, GetScene an invalid scene and IsReadOnly true, which
        // makes later edits and drops end early.
        fScript = nullptr;
        // Cleared directly and not through SetSelection, so no change of selection is announced
        // for a script that is going away.
        fSelection.clear();
        ItemsReloaded();
    }
}

void QMSceneListPane::DoubleClick() {
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kSceneDoubleClick, AsSender());
    EndEditing();
}

// Brings the selection into the range of the new scene count before the view reloads. With 5
// scenes left, a selection of 3, 6, 8 becomes 3, 4 when numbers are kept, and just 3 when they are
// not.
void QMSceneListPane::ScriptChanged(bool keepNumbers) {
    const int32_t count = ItemCount();
    std::vector<int32_t> selection;
    if (keepNumbers) {
        if (count > 0)
            for (int32_t item : fSelection) {
                // Several items past the end land on the same last scene, so each number is added
                // only once. With no scenes there is no last one, and the selection stays empty.
                const int32_t moved = std::min(item, count - 1);
                if (std::find(selection.begin(), selection.end(), moved) == selection.end()) selection.push_back(moved);
            }
    } else {
        selection = fSelection;
        std::erase_if(selection, [count](int32_t item) { return item >= count; });
    }
    // Set before ItemsReloaded, so that the reload does not meet an index past the end.
    SetSelection(std::move(selection));
    ItemsReloaded();
}

void QMSceneListPane::ChangePaneFont(const QMFontSpec& font) {
    UsePaneFont(font);
    if (!fScript) return;
    QMIndexCardPrefs& prefs = fScript->GetText().GetTextData().GetIndexCardPrefs();
    // Only the font's name goes into the script's preferences; the size, style and colours stored
    // there stay as they are, while the pane itself takes over the whole font.
    QMFontSpec stored = prefs.GetFont();
    stored.SetName(font.GetName());
    prefs.SetFont(stored);
}

void QMSceneListPane::SetViewMode(int32_t mode) {
    fViewMode = mode;
    Invalidate();
}

int32_t QMSceneListPane::ItemCount() const { return fScript ? fScript->GetSceneCount() : 0; }

QMScene QMSceneListPane::GetScene(int32_t item) const { return fScript ? fScript->GetScene(item) : QMScene(); }

void QMSceneListPane::UsePaneFont(const QMFontSpec& font) {
    fFont = font;
    Invalidate();
}

bool QMSceneListPane::IsItemSelected(int32_t item) const {
    return std::find(fSelection.begin(), fSelection.end(), item) != fSelection.end();
}

// The other selection methods end here. A redraw is always asked for, but the change is announced
// only when the list differs, and order counts: 1, 2 and 2, 1 are different lists. The new list is
// in place before the announcement, so whoever asks in response sees it.
void QMSceneListPane::SetSelection(std::vector<int32_t> items) {
    const bool changed = items != fSelection;
    fSelection = std::move(items);
    Invalidate();
    if (changed) PostSelectedSceneChanged();
}

void QMSceneListPane::SelectOnly(int32_t item) {
    // A negative item stands for no item and empties the selection.
    SetSelection(item >= 0 ? std::vector<int32_t>{item} : std::vector<int32_t>());
}

void QMSceneListPane::ExtendSelection(int32_t item) {
    if (fSelection.empty()) {
        SelectOnly(item);
        return;
    }
    // The front item is the anchor and stays in front. Starting from 4, extending to 7 gives 4, 5,
    // 6, 7, and extending then to 2 gives 4, 3, 2.
    SelectItemRange(fSelection.front(), item);
}

void QMSceneListPane::ToggleItem(int32_t item) {
    // A new item goes to the back, so the anchor stays. Removing the front item makes the next one
    // the anchor.
    std::vector<int32_t> selection = fSelection;
    const auto found = std::find(selection.begin(), selection.end(), item);
    if (found != selection.end())
        selection.erase(found);
    else if (item >= 0)
        selection.push_back(item);
    SetSelection(std::move(selection));
}

// Both ends are included and the list runs from first to last, downwards if need be: 5 to 3 gives
// 5, 4, 3. Neither end is compared with ItemCount here.
void QMSceneListPane::SelectItemRange(int32_t first, int32_t last) {
    std::vector<int32_t> selection;
    const int32_t step = first <= last ? 1 : -1;
    for (int32_t i = first;; i += step) {
        selection.push_back(i);
        // Tested after the push, so that the last item is taken in either direction and a range of
        // one item still holds it.
        if (i == last) break;
    }
    SetSelection(std::move(selection));
}

void QMSceneListPane::ClearSelection() { SetSelection({}); }

// The scenes come in the order of selection, which need not be their order in the script. Indices
// past the end are left out.
std::vector<QMScene> QMSceneListPane::GetSelectedScenes() const {
    std::vector<QMScene> scenes;
    for (int32_t item : fSelection)
        if (item < ItemCount()) scenes.push_back(GetScene(item));
    return scenes;
}

int32_t QMSceneListPane::GetCurrentSceneIndex() const {
    const int32_t item = GetCurrentItem();
    return item < ItemCount() ? item : -1;
}

void QMSceneListPane::ReloadItems() {
    const int32_t count = ItemCount();
    std::vector<int32_t> selection = fSelection;
    // Drops items past the end as ScriptChanged does for property changes, but does not call
    // ItemsReloaded.
    std::erase_if(selection, [count](int32_t item) { return item >= count; });
    SetSelection(std::move(selection));
}

// Selects everything from the first to the last scene the text selection touches. If there is
// none, or an end is not found in the scene list, the selection is emptied; without a script it is
// left alone.
void QMSceneListPane::SelectScenesOfTextSelection() {
    if (!fScript) return;
    const std::vector<QMScene> scenes = fScript->CollectScenes(QMProgramRangeSpecs::Selection());
    if (!scenes.empty()) {
        const int32_t first = fScript->FindScene(scenes.front());
        const int32_t last = fScript->FindScene(scenes.back());
        if (first >= 0 && first < ItemCount() && last >= 0 && last < ItemCount()) {
            SelectItemRange(first, last);
            return;
        }
    }
    SetSelection({});
}

void QMSceneListPane::ShowCurrentSceneInScript() {
    const QMScene scene = GetScene(GetCurrentItem());
    // With no valid current scene the selection in the script text stays where it is.
    if (!scene.IsValid()) return;
    const QMGenericRange<int> range = scene.GetRange();
    QMTxTextOf(fScript->GetText()).SetSelection(QMRangeSpec(range.GetStart(), range.GetEnd()), QMRedraw::kYes);
}

// A missing script counts as read-only, so a caller that gets false here may use fScript.
bool QMSceneListPane::IsReadOnly() const { return !fScript || QMTxTextOf(fScript->GetText()).IsReadOnly(); }

// Gives the text that CommitText compares the typed one with, so both must treat the same fields.
std::string QMSceneListPane::GetStoredText(int32_t item, QMSceneField field) const {
    const QMScene scene = GetScene(item);
    switch (field) {
        case QMSceneField::kHeading: return scene.GetHeadingText();
        case QMSceneField::kSummary: return scene.GetSummary();
        case QMSceneField::kTitle: return scene.GetTitle();
        default: return {};
    }
}

// Answers true only when something was written. An invalid scene, a read-only script, an unchanged
// text or an unknown field answers false, and then neither a message nor a redraw follows.
bool QMSceneListPane::CommitText(int32_t item, QMSceneField field, const std::string& typed) {
    const QMScene scene = GetScene(item);
    if (!scene.IsValid() || IsReadOnly()) return false;
    std::string text = typed;
    // Headings are kept in capitals. This has to precede the comparison: typing "int. kitchen"
    // over "INT. KITCHEN" then counts as no change and opens no undo action.
    if (field == QMSceneField::kHeading)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (text == GetStoredText(item, field)) return false;
    switch (field) {
        case QMSceneField::kHeading: {
            // A heading is part of the script's text and is undone through the text object.
            // Summary and title are undone through the script's records instead.
            const QMUndoActionScope action(QMTxTextOf(fScript->GetText()), QMSceneUndoIDs::kHeadingText);
            scene.SetHeadingText(text);
            fScript->RefreshSceneList();
            break;
        }
        case QMSceneField::kSummary: {
            // Declared before the action that refers to it, so it is destroyed after the action
            // has closed.
            QMScriptRecordUndoable records(*fScript);
            const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneSummary);
            // Has to run before SetSummary, while the scene still holds the value that an undo
            // must bring back.
            records.PrepareUndo(QMScriptUndoIDs::kSceneSummary, {item, 0});
            scene.SetSummary(text);
            break;
        }
        case QMSceneField::kTitle: {
            QMScriptRecordUndoable records(*fScript);
            const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneTitle);
            for (int32_t selected : fSelection) records.PrepareUndo(QMScriptUndoIDs::kSceneTitle, {selected, 0});
            // The edited item is prepared even when it lies outside the selection, and not a
            // second time when the loop has already done so.
            if (!IsItemSelected(item)) records.PrepareUndo(QMScriptUndoIDs::kSceneTitle, {item, 0});
            scene.SetTitle(text);
            fScript->RefreshSceneList();
            break;
        }
        default: return false;
    }
    // Reached after the case's block has ended, so the undo action is closed by the time others
    // hear of the change.
    PostScenePropertiesChanged(*fScript, scene);
    Invalidate();
    return true;
}

void QMSceneListPane::SetSelectedColor(int32_t colorIndex) {
    if (!fScript) return;
    QMScriptRecordUndoable records(*fScript);
    {
        // One action spans the loop, so the new colour of several scenes is a single undo step.
        // The inner block closes it before the message goes out.
        const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneColor);
        for (int32_t item : fSelection) {
            if (item >= ItemCount()) continue;
            // Prepared for each scene just before its colour is overwritten.
            records.PrepareUndo(QMScriptUndoIDs::kSceneColor, {item, 0});
            GetScene(item).SetColorValue(colorIndex);
        }
    }
    // Sent once for the whole change, with the current scene's offset, and not once per recoloured
    // scene.
    PostScenePropertiesChanged(*fScript, GetScene(GetCurrentItem()));
    Invalidate();
}

bool QMSceneListPane::HasSelectedText() const {
    if (fSelection.empty() || ItemCount() <= 0) return false;
    // Looks at the first selected scene only; a scene with an empty range counts as no text.
    const QMGenericRange<int> range = GetScene(fSelection.front()).GetRange();
    return range.GetEnd() > range.GetStart();
}

bool QMSceneListPane::IsCommandEnabled(int32_t id, bool& known) const {
    // The factory takes a pane it may change, hence the cast. The command is only asked for its
    // state here and not executed.
    const std::shared_ptr<QMCommandImp> command = fCommandFactory->CreateCommand(id, const_cast<QMSceneListPane&>(*this));
    // Lets the caller tell an id that this pane has no command for from a command that is
    // disabled, since both answer false.
    known = command != nullptr;
    if (!known) return false;
    // The state a menu item would take from the command.
    struct Item : QMCommandUIObjectImp {
        void SetText(const std::string&) override {}
        std::string GetText() const override { return {}; }
        void Enable(bool on) override { enabled = on; }
        // Starts as true, so a command that updates its item without calling Enable counts as
        // enabled.
        bool enabled = true;
    };
    auto item = std::make_shared<Item>();
    QMCommandUIObject ui(item);
    // The item's state counts only if the command says it has updated it; otherwise IsEnabled
    // decides.
    return command->UpdateCommandUI(ui) ? item->enabled : command->IsEnabled();
}

bool QMSceneListPane::DoCommand(int32_t id) {
    const std::shared_ptr<QMCommandImp> command = fCommandFactory->CreateCommand(id, *this);
    // False means either that the pane has no such command or that the command's own Execute
    // answered false.
    return command != nullptr && command->Execute();
}

void QMSceneListPane::RemoveSelectedScenes(bool toClipboard) {
    if (!fScript || fSelection.empty()) return;
    QMScriptCmdHandler handler(*fScript);
    // Taken before the scenes go, while the indices still fit the list.
    const int32_t lowest = *std::min_element(fSelection.begin(), fSelection.end());
    if (toClipboard)
        handler.CutScenes(GetSelectedScenes());
    else
        handler.DeleteScenes(GetSelectedScenes());
    // The count read next must be that of the shortened list.
    fScript->RefreshSceneList();
    const int32_t count = ItemCount();
    // Selects the scene that moved up into the lowest gap. Removing 2 and 4 of six scenes selects
    // 2, which was 3 before; removing 4 and 5 leaves four scenes and selects the last one, 3.
    SetSelection(count > 0 ? std::vector<int32_t>{std::min(lowest, count - 1)} : std::vector<int32_t>());
}

// Adds a scene after the current one and answers its index, or -1 when there is no script to write
// to.
int32_t QMSceneListPane::InsertNewScene() {
    if (!fScript || IsReadOnly()) return -1;
    const int32_t current = GetCurrentItem();
    int32_t item = 0;
    {
        const QMUndoActionScope action(QMTxTextOf(fScript->GetText()), QMSceneUndoIDs::kNewScene);
        // The index comparisons below need an up-to-date list.
        fScript->RebuildSceneListIfStale();
        // With no current scene, or with the last one current, the new scene goes to the end. With
        // five scenes and item 1 current, it goes in before 2 and becomes item 2; with item 4
        // current, it is appended as item 5.
        if (current < 0 || current >= ItemCount() - 1) {
            fScript->AppendScene();
            item = ItemCount() - 1;
        } else {
            fScript->InsertSceneBefore(current + 1);
            item = current + 1;
        }
    }
    SelectOnly(item);
    ItemsReloaded();
    return item;
}

QMScene QMSceneListPane::NonSpeakingTarget() const {
    // Only a single selected scene is a target; with none or several the result is an invalid
    // scene, and DefaultNonSpeakingName falls back to its fixed name.
    return fSelection.size() == 1 ? GetScene(fSelection.back()) : QMScene();
}

std::string QMSceneListPane::DefaultNonSpeakingName() const {
    const QMScene scene = NonSpeakingTarget();
    return scene.IsValid() ? SuggestNonSpeakingName(scene) : std::string("NEW CHARACTER");
}

void QMSceneListPane::Paste() {
    QMSceneCopyScrap scrap;
    // Read before the undo action opens, so a clipboard without usable scenes leaves no empty step
    // behind.
    if (!scrap.ReadScenesToPaste()) return;
    const int32_t current = GetCurrentItem();
    // An empty script takes the scenes at 0. Otherwise they go after the current scene, or to the
    // end if there is none: with five scenes and item 2 current the target is 3, without a current
    // item it is 5.
    const int32_t target = ItemCount() == 0 ? 0 : (current < 0 ? ItemCount() : current + 1);
    int32_t at = -1;
    {
        const QMUndoActionScope action(QMTxTextOf(fScript->GetText()), 1005);
        at = scrap.PasteAtScene(*fScript, target);
    }
    SelectPasted(at, target, scrap.GetSceneCount());
}

void QMSceneListPane::SelectPasted(int32_t offset, int32_t target, int32_t count) {
    // The pasted scenes are found where their text went: in a new script
    // its one empty heading gives way to them, so they start at item 0
    // rather than after it.
    fScript->RebuildSceneListIfStale();
    // An offset of -1 means that no text went in, so the target serves instead. An offset that
    // belongs to no scene counts as item 0.
    const int32_t first = offset >= 0 ? std::max(0, fScript->FindSceneOfParagraph(offset)) : target;
    // Three scenes starting at item 2 select 2 to 4; the end is held to the last scene of the
    // list.
    SelectItemRange(first, std::min(first + count, ItemCount()) - 1);
}

bool QMSceneListPane::CanDrop(const QMSceneCopyScrap& scrap, int32_t target) const {
    // The script is tested first because the last check dereferences it.
    return fScript && !IsReadOnly() && scrap.CanPasteAt(*fScript, ItemCount(), target);
}

bool QMSceneListPane::DropScenes(QMSceneCopyScrap& scrap, int32_t target) {
    // Comes before CanDrop, which compares the target with the scene count.
    if (fScript) fScript->RebuildSceneListIfStale();
    if (!CanDrop(scrap, target)) return false;
    const std::set<int32_t> numbers = scrap.GetSceneNumbers();
    const int32_t moved = static_cast<int32_t>(numbers.size());
    int32_t first = target;
    int32_t at = -1;
    {
        // Removal and insertion share one action, so a single undo reverses the whole move.
        const QMUndoActionScope action(QMTxTextOf(fScript->GetText()), QMSceneUndoIDs::kDroppedScenes);
        if (scrap.IsFromScript(*fScript)) {
            // A move: the scenes leave their places first (the scrap holds
            // their text), then go in before the target, which moved up by
            // the scenes that stood before it.
            std::vector<QMScene> originals;
            // The scenes are all looked up before any is deleted, because the numbers refer to the
            // list as it still stands.
            for (int32_t number : numbers) originals.push_back(GetScene(number));
            fScript->DeleteScenes(originals);
            fScript->RefreshSceneList();
            // Moving scenes 1 and 3 to before 5 takes two scenes away in front of the target, so
            // they go in at 3. Scenes at or behind the target do not shift it.
            first = target - static_cast<int32_t>(std::count_if(numbers.begin(), numbers.end(),
                                                                [target](int32_t n) { return n < target; }));
        }
        // For scenes from another script the target is used as given. The limit keeps it from
        // pointing beyond the end of the list, where the scene count itself means after the last
        // scene.
        at = scrap.PasteAtScene(*fScript, std::min(first, ItemCount()));
    }
    SelectPasted(at, first, moved);
    return true;
}

QMSceneItemFlags QMSceneListPane::FlagsOf(int32_t item) const {
    // The values go by position and must follow the order of the fields in QMSceneItemFlags. Panes
    // never ask for the highlight.
    return QMSceneItemFlags{HasFocus(), IsItemSelected(item), item == GetCurrentItem(), false};
}
