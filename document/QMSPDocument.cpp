/*
 * Builds the script document, gives a new one its defaults, passes read-only and split-view state
 * on, swaps element lists and hides notes and omitted scenes around printing. The constructor
 * makes the script text, hands it to the script, then sets up the scene info and the title page
 * over them. RegisterObservers subscribes the document to changes, and Notify deals with the
 * watermark and page size itself before the base sees the rest. The two guard classes remember
 * whether they changed anything, so ending a print job restores only that.
 */
#include "QMSPDocument.h"

#include <algorithm>
#include <optional>
#include <string>

#include "QMElementList.h"
#include "QMMultiPageText.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPlatformDocument.h"
#include "QMRTText.h"
#include "QMRomanNumeral.h"
#include "QMSPTxTextBase.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMScriptDefaults.h"
#include "QMScriptScenePageInfo.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "QMTypedMessages.h"
#include "QMWatermarkCommand.h"

namespace {

// Used to look up the style of a new script's first paragraph. The status-bar hints have an equal
// constant of their own, and the two must agree.
constexpr int32_t kSceneHeadingTypeCode = 3;

// A cast of null gives null, so one test at the caller covers both a missing platform document and
// one without split panes.
QMSplitViewHost* SplitViewHostOf(QMPlatformDocument* peer) { return dynamic_cast<QMSplitViewHost*>(peer); }

}  // namespace

QMSPDocument::QMSPDocument() { Initialise(); }

QMSPDocument::~QMSPDocument() {
    // Comes before any member is released, so that a notification sent during the teardown does
    // not call into a half-dismantled document.
    if (auto* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, {});
    // A print job still running leaves its switches: switching back would
    // mark a document modified while its platform document destroys it.
    if (fNotesGuard) fNotesGuard->Dismiss();
    if (fOmittedGuard) fOmittedGuard->Dismiss();
    fNotesGuard.reset();
    fOmittedGuard.reset();
    // Built over *fScript, so it is released while the script still exists.
    fScenes.reset();
    // The undo objects refer to the script text: they go before it.
    if (QMUndoHistory* undo = GetUndoMgr()) undo->ClearAll();
    fScript.reset();
    fTitlePage.reset();
}

// Order matters here: the script takes over the text, and the scene info then refers to the
// finished script. Both texts start with the base's read-only flag; later changes reach them
// through SetReadOnly.
void QMSPDocument::Initialise() {
    auto base = std::make_unique<QMSPTxTextBase>(GetUndoMgr(), this);
    // Taken before the move. Moving the unique_ptr does not move the object, so the reference
    // still serves for the setup below.
    QMSPTxTextBase& text = *base;
    fScript = std::make_unique<QMScript>(std::move(base));
    fScenes = std::make_unique<QMScriptScenePageInfo>(*fScript);
    // QMScriptEmbedState is a private base, so this conversion compiles only inside the class.
    // Through it the handler can ask HidesOmittedScenes and IsDrawingPageImage.
    text.GetTxText().SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedQMTextMsgHandler>(static_cast<const QMScriptEmbedState&>(*this)));
    text.GetTxText().SetReadOnly(IsReadOnly());
    // The title page has no document and no listener of its own: the
    // script document stores it and observes the script text alone.
    fTitlePage = std::make_shared<QMRTText>(nullptr, nullptr);
    fTitlePage->SetPageLabelProcs([](int32_t number) { return RomanFromNumber(number); },
                                  [](const std::string& label) -> std::optional<int32_t> {
                                      const int32_t number = NumberFromRoman(label);
                                      // A negative result means the label is no number. Zero is
                                      // passed on as a number.
                                      if (number < 0) return std::nullopt;
                                      return number;
                                  });
    fTitlePage->SetReadOnly(IsReadOnly());
}

void QMSPDocument::SetNewDocumentDefaults() {
    // Nothing of this is an edit of the writer's: no change reports, no
    // undo steps, and the document stays unmodified.
    SetTextNotifications(false);
    fScript->ResetElements();
    QMBuildDefaultTitlePage(*fTitlePage, {}, {}, {});

    QMSPTextData& data = GetSPText().GetTextData();
    QMScriptNoteMgr& notes = data.GetScriptNoteMgr();
    notes.GetDefinitions() = QMDefaultNoteMarkers();
    notes.SetActiveDefinition(0);
    QMRevisionMgr& revisions = data.GetRevisionMgr();
    revisions.GetRevisionSets() = QMDefaultRevisionSets();
    revisions.SetActiveSetIndex(0);
    const QMMacroList macros = QMDefaultMacros();
    // Appended, while the note types, revision sets and actors are replaced. Nothing here clears
    // the macros or the Typefill lists first, which is one reason to run this once per document.
    data.GetMacros().insert(data.GetMacros().end(), macros.begin(), macros.end());
    data.GetActors() = QMActor::DefaultActors();
    fScript->GetMoreContinued().SetDocumentDefaults();
    // Typed quotes curl, as in a script file that names no page layout.
    GetText()->SetSmartQuotes(QMSwitch::kOn);

    QMDefaultTypefillLists lists = QMMakeDefaultTypefillLists();
    const auto append = [](std::vector<QMNameObject>& to, std::vector<QMNameObject>& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    append(data.GetTypefillTransitions(), lists.transitions);
    append(data.GetTypefillSceneIntros(), lists.sceneIntros);
    append(data.GetTypefillTimesOfDay(), lists.timesOfDay);
    append(data.GetTypefillExtensions(), lists.extensions);

    // Needs the list that ResetElements filled above. If no element has this code, the first
    // paragraph keeps the style it has.
    if (const QMElement* heading = fScript->GetElementList().FindByTypeCode(kSceneHeadingTypeCode))
        GetText()->SetParagraphStyle(heading->GetParagraphSpec().GetStyleSheetID(), QMTextPosition(0),
                                     QMKeepBreaks::kYes);
    GetText()->SelectRange(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    SetTextNotifications(true);
    // Follows the last edit, so that any undo step or modified flag left by the calls above is
    // gone at the end.
    if (QMUndoHistory* undo = GetUndoMgr()) undo->ClearAll();
    SetModified(false);
}

QMSPText& QMSPDocument::GetSPText() { return fScript->GetText(); }

// The address of a reference, so it is not null while fScript lives; callers here use it
// unchecked.
QMTxText* QMSPDocument::GetText() const { return &QMTxTextOf(fScript->GetText()); }

const void* QMSPDocument::GetTextSender() const { return GetText()->AsSender(); }

int32_t QMSPDocument::GetPageCount() { return GetText()->GetPageCount(QMLayout::kUpdate); }

void QMSPDocument::SetReadOnly(bool readOnly) {
    QMTxDocument::SetReadOnly(readOnly);
    GetText()->SetReadOnly(readOnly);
    fTitlePage->SetReadOnly(readOnly);
}

QMSplitViewState QMSPDocument::GetSplitViewState() const {
    if (QMSplitViewHost* host = SplitViewHostOf(GetPlatformDocument())) return host->GetSplitViewState();
    return QMSplitViewState();
}

// Without a host the state is dropped, and GetSplitViewState goes on answering a default one.
void QMSPDocument::SetSplitViewState(const QMSplitViewState& state) {
    if (QMSplitViewHost* host = SplitViewHostOf(GetPlatformDocument())) host->SetSplitViewState(state);
}

// Every paragraph of an element that the new list also names takes the new
// element's format; then the new list replaces the old one.
void QMSPDocument::ReformatToElementList(const QMElementList& list) {
    // A copy, because the loop passes its elements to ReplaceElement and they must stay unchanged
    // while the text is reformatted.
    const QMElementList old = fScript->GetElementList();
    for (int32_t i = 0; i < old.GetCount(); ++i) {
        const QMElement& element = old.At(i);
        // Matched by name, not by type code. If the old list has Action and Shot and the new one
        // only Action, Action paragraphs are reformatted and Shot paragraphs are left alone.
        if (const QMElement* replacement = list.FindByName(element.GetName()))
            GetSPText().ReplaceElement(element, *replacement);
    }
    fScript->GetElementList() = list;
}

QMCommand QMSPDocument::CreateCommand(int32_t commandID) {
    if (commandID == QMWatermarkCommand::kCommandID) return QMCommand(new QMWatermarkCommand(*this));
    return QMTxDocument::CreateCommand(commandID);
}

void QMSPDocument::ApplyElementList(const QMElementList& list) {
    QMTxText& text = *GetText();
    const int32_t caret = text.GetSelectionRange().GetStart();
    // Locals end in reverse order: the dual-dialogue blocks are joined again first, while the text
    // is still held, and the hold ends last.
    const QMTextUpdateHold hold(text, QMRedraw::kNo);
    const QMDualDialogueExpandedScope expanded(fDualDialogue);
    ReformatToElementList(list);
    // The new format may leave the text shorter. A caret saved at 120 in a text now 100 long goes
    // to 100.
    text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(std::min(caret, text.GetTextLength())), QMRedraw::kNo);
}

// Calls do not nest: end one hiding before beginning the next. Assignment builds the new guard
// before it destroys the old one, so the new guard would look at a state the old one is about to
// undo.
void QMSPDocument::BeginPrintHiding() {
    fNotesGuard = std::make_unique<StHideScriptNotes>(*this);
    fOmittedGuard = std::make_unique<StHideOmittedScenes>(*this);
}

// Without a call to BeginPrintHiding both pointers are null and nothing happens.
void QMSPDocument::EndPrintHiding() {
    fNotesGuard.reset();
    fOmittedGuard.reset();
}

void QMSPDocument::RegisterObservers() {
    ObserveText();
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    if (center == nullptr) return;
    const void* text = GetTextSender();
    center->AddObserver(this, QMNotificationNames::kDocModified, text);
    center->AddObserver(this, QMNotificationNames::kScriptChanged, text);
    // These are registered with a null sender, so Notify must compare senders itself where it
    // matters, as it does for the page size.
    for (std::string_view name :
         {std::string_view(QMMessageNames::kWatermarkChanged), QMNotificationNames::kPageSizeChanged,
          QMNotificationNames::kScenePropertiesChanged, QMNotificationNames::kScriptNoteDataUpdated})
        center->AddObserver(this, name, nullptr);
}

void QMSPDocument::Notify(const QMNotification& notification) {
    const std::string name = notification.GetName();
    // FIXME: the watermark reaches the title page once the title page is a
    // rich text with a watermark of its own.
    if (name == QMMessageNames::kWatermarkChanged) return;
    // The title page is printed on the script's paper.
    if (name == QMNotificationNames::kPageSizeChanged && notification.GetSender() == GetTextSender()) {
        // If the script text is not a multi-page text, the title page keeps its size. The
        // notification ends here either way; a page size change from another sender goes on to the
        // base.
        if (auto* pages = dynamic_cast<QMMultiPageText*>(GetText()))
            fTitlePage->SetPageSize(pages->GetPageSize().width, pages->GetPageSize().height);
        return;
    }
    QMTxDocument::Notify(notification);
}

// Reads through fScript because GetSPText is not const.
bool QMSPDocument::HidesOmittedScenes() const {
    return fScript->GetText().GetTextData().GetScriptNoteMgr().AreOmittedScenesHidden();
}

bool QMSPDocument::IsDrawingPageImage() const { return GetText()->IsPrinting(); }

StHideScriptNotes::StHideScriptNotes(QMSPDocument& document) : fDocument(document) {
    // Notes that are hidden already leave fHid false, so the destructor does not show what the
    // writer had hidden.
    if (document.GetSPText().GetTextData().GetScriptNoteMgr().AreNotesHidden()) return;
    document.SetScriptNotesHidden(true);
    fHid = true;
}

StHideScriptNotes::~StHideScriptNotes() {
    if (fHid) fDocument.SetScriptNotesHidden(false);
}

StHideOmittedScenes::StHideOmittedScenes(QMSPDocument& document) : fDocument(document) {
    // The check is essential because the call below flips the state instead of setting it: with
    // the scenes already hidden it would show them.
    if (document.GetSPText().GetTextData().GetScriptNoteMgr().AreOmittedScenesHidden()) return;
    document.ToggleOmittedScenes();
    fSwitched = true;
}

StHideOmittedScenes::~StHideOmittedScenes() {
    // Flips back, which is right only if nothing else toggled the scenes since the constructor
    // ran.
    if (fSwitched) fDocument.ToggleOmittedScenes();
}
