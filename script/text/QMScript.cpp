/*
 * Keeps a script's element styles, scene data and derived state in step with its text. Text shifts
 * arrive in TextChanged, which passes them to the automatic continueds and cast list, the notes
 * and the revision deletions, and marks the scene list stale so that it is rebuilt later. Element
 * changes run the other way: SetElementOnRange splits a range into paragraphs, and
 * ApplyToParagraph restyles each one, fixes its parentheses and posts the news. An element's style
 * must have been defined through ApplyElementStyle first, since paragraphs are given the style
 * sheet ID stored there.
 */
#include "QMScript.h"

#include "QMDualDialogueEdits.h"
#include "QMElementDefaults.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPeriodicActionFactory.h"
#include "QMPeriodicActionInvoker.h"
#include "QMRangeSpec.h"
#include "QMScene.h"
#include "QMSceneColors.h"
#include "QMParagraphDesc.h"
#include "QMSceneNumberMgr.h"
#include "QMSPTxTextBase.h"
#include "QMSceneSummaries.h"
#include "QMTxText.h"

namespace {

namespace Notes = QMNotificationNames;
constexpr int32_t kSceneHeading = 3;
constexpr int32_t kParenthetical = 6;

void Post(std::string_view name, const void* sender) {
    QMNotificationCenter::Instance()->PostNamedMessage(std::string(name), sender);
}

}  // namespace

QMScript::QMScript(std::unique_ptr<QMSPTextBase> base)
    : fText(std::make_unique<QMSPText>(*this, std::move(base))),
      fAutoContinueds(std::make_unique<QMAutoContinuedsProcessor>(*this)),
      fAutoCastList(std::make_unique<QMAutoCastListProcessor>(*this)) {
    // A scene's colour is an index into these; a file names the colour, and
    // reading finds it among them.
    std::vector<QMNamedColor>& colors = fText->GetTextData().GetNamedColors();
    const std::vector<QMNamedColor> standard = QMStandardSceneColors();
    colors.insert(colors.end(), standard.begin(), standard.end());
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (std::string_view name : {Notes::kBuildSceneListAtIdle, Notes::kRebuildSceneCastList,
                                  Notes::kCastListSortOrderChanged})
        center->AddObserver(this, std::string(name), this);
    // Two passes a second of idle time.
    if (QMPeriodicActionFactory* factory = QMPeriodicActionFactory::Instance())
        fIdleInvoker = factory->CreatePeriodicIdleInvoker(this, 2.0);
}

// The destroyed message goes out while the members still exist, so its receivers can still use the
// script. The idle invoker, the deferred scene list message and the observer entries all refer to
// this object and must be gone before it is.
QMScript::~QMScript() {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    // What keeps the script (a pane's open edit, a background checker)
    // lets go of it before any of it goes.
    center->PostNamedMessage(QMNotificationNames::kScriptDestroyed, this);
    fIdleInvoker.reset();
    center->CancelDeferredMessage(std::string(Notes::kBuildSceneListAtIdle), this);
    center->RemoveObserver(this, "");
}

void QMScript::SetMoreContinued(const QMMoreContinued& settings) {
    const bool wasAutomatic = fMoreContinued.automaticCharacterContinueds;
    // Only a switch from on to off takes the existing continueds out; this runs while
    // fMoreContinued still holds the old settings.
    if (wasAutomatic && !settings.automaticCharacterContinueds) fAutoContinueds->RemoveAllContinueds();
    fMoreContinued = settings;
}

void QMScript::TextChanged(int32_t first, int32_t delta) {
    if (fAutoContinueds) fAutoContinueds->TextChanged(first, delta);
    if (fAutoCastList) fAutoCastList->TextChanged(first, delta);
    fText->GetTextData().GetScriptNoteMgr().MarkChanged();
    AdjustForDeletion(first, delta);
    SceneTextChanged();
    // The deletions take the delta before the position, the reverse of the calls above.
    fDeletions.TextChanged(delta, first, fText->GetTextData().GetRevisionMgr());
}

// Windows listen for note news from the text they show.
const void* QMScript::NoteSender() const {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&fText->GetBase());
    return base ? base->GetTxText().AsSender() : static_cast<const void*>(fText.get());
}

void QMScript::RenumberNotes() {
    // The scene lookup below reads the scene list, which edits only mark stale, so it is brought
    // up to date first.
    RebuildSceneListIfStale();
    fText->GetTextData().GetScriptNoteMgr().Renumber(
        fText->GetParagraphDataMgr(), [this](int32_t offset) { return fText->GetBase().GetPageLabelAt(offset); },
        [this](int32_t offset) {
            const int32_t index = FindSceneOfParagraph(offset);
            // A note ahead of the first heading belongs to no scene: with that heading at 40, a
            // note at 10 fails the offset test and gets an empty scene number.
            return index < GetSceneCount() && GetScene(index).GetHeadingOffset() <= offset
                       ? GetScene(index).GetSceneNumber()
                       : std::string();
        },
        NoteSender());
}

void QMScript::SceneTextChanged() {
    fSceneListStale = true;
    QMNotificationCenter::Instance()->PostDeferredMessage(std::string(Notes::kBuildSceneListAtIdle), this);
    // A one-shot capture: once requested, the first change records where the selection starts and
    // later changes leave that value alone until it is requested again.
    if (!fCaptureChangeStart) return;
    fChangedRangeStart = fText->Resolve(QMRangeSpec(fText->GetSelectionRange())).GetStart();
    fCaptureChangeStart = false;
}

void QMScript::ApplyElementStyle(QMElement& element, QMChangeExisting change) {
    QMTxText& text = QMTxTextOf(*fText);
    QMParagraphSpec& format = element.GetParagraphSpec();
    // The opening parenthesis hangs to the left by its own width in the element's font, so a width
    // of 7 gives a first indent of -7. It has to be set before the descriptor is built from the
    // format.
    if (element.GetTypeCode() == kParenthetical)
        format.SetFirstIndent(-text.MeasureTextWidth(element.GetFontSpec(), "("));
    QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescFromSpec(format);
    text.DefineStyle(element.GetFontSpec(), paragraph, change);
    // A new pair's ids come back in the descriptor.
    format.SetStyleSheetID(paragraph.GetStyleSheetID());
    // Blocks span the General element's line and hold cues, parentheticals
    // and dialogue: any element's change may change their height.
    QMRemeasureDualDialogues(*fText);
}

void QMScript::ApplyAllElementStyles(QMChangeExisting change) {
    for (int32_t i = 0; i < fElements.GetCount(); ++i) ApplyElementStyle(fElements.At(i), change);
}

void QMScript::ResetElements() {
    fElements.Clear();
    InstallStandardElements(fElements);
    ApplyAllElementStyles(QMChangeExisting::kYes);
}

void QMScript::SetElementTypeOnRange(int32_t typeCode, const QMRangeSpec& range, QMKeepParentheses keep) {
    if (const QMElement* element = fElements.FindByTypeCode(typeCode)) SetElementOnRange(*element, range, keep);
}

void QMScript::SetElementOnRange(const QMElement& element, const QMRangeSpec& range, QMKeepParentheses keep) {
    QMSPText& text = *fText;
    const QMGenericRange<int> resolved = text.Resolve(range);
    const int32_t start = resolved.GetStart();
    // The range's end is exclusive. A selection 10 to 20 uses 19, so a paragraph starting at 20
    // stays untouched; a bare caret uses its own position and still changes its paragraph.
    const int32_t end = resolved.GetEnd() != start ? resolved.GetEnd() - 1 : start;
    const int32_t first = text.GetParagraphRange(start).GetStart();
    // From the last paragraph back to the first, so that the parentheses
    // a paragraph gains or loses do not move the ones still to come.
    int32_t i = text.GetParagraphRange(end).GetStart();
    while (i >= first) {
        const int32_t m = text.GetParagraphRange(i).GetStart();
        ApplyToParagraph(element, m, keep);
        // One before a paragraph's start is the last character of the paragraph before it. When
        // the first paragraph starts at 0 this gives -1, which ends the loop.
        i = m - 1;
    }
}

void QMScript::ApplyToParagraph(const QMElement& element, int32_t m, QMKeepParentheses keep) {
    QMSPText& text = *fText;
    // The old element and style are read before anything is set, because afterwards the paragraph
    // would report the new ones.
    const int32_t oldCode = QMElement::GetTypeCode(text.GetElementAt(m));
    const QMStyleSheetID oldStyle = text.GetStyleSheetID(m);
    const QMStyleSheetID newStyle = element.GetParagraphSpec().GetStyleSheetID();
    // Parentheses change only along with the paragraph style, so applying the same style again
    // neither strips nor adds any.
    const bool restyled = keep == QMKeepParentheses::kNo && oldStyle.DiffersInParagraphStyle(newStyle);
    if (element.GetTypeCode() != kSceneHeading) ClearSceneProperties(m);
    ParagraphStyleChanging(newStyle, m);
    text.SetParagraphStyle(newStyle, m);
    SceneTextChanged();
    // Removal comes before adding, so a parenthetical moving to a differently styled parenthetical
    // ends with one pair.
    if (oldCode == kParenthetical && restyled) RemoveParentheses(m);
    if (element.GetTypeCode() == kParenthetical && restyled) AddParentheses(m);
    ClearSceneNumber(m);
    Post(Notes::kTextChanged, &text);
    Post(Notes::kCheckMaxScroll, &text);
    Post(Notes::kElementChanged, this);
}

void QMScript::ClearSceneProperties(int32_t offset) {
    if (QMSPParagraphRun* run = fText->GetParagraphDataMgr().FindRun(offset)) {
        run->SetSummary("");
        run->SetTitle("");
        run->SetColorValue(0);
    }
}

// The scene-number manager is the one home of the per-scene texts; a
// paragraph without a run gets none.
void QMScript::ClearSceneNumber(int32_t offset) {
    fText->GetSceneNumberMgr()->SetParDataText(QMParDataKind::kSceneNumber, "", offset);
}

// The paragraph's range without its closing return. "Hi" and a return at 10 to 13 give 10 to 12; a
// paragraph holding only the return gives an empty range, and one with no return is kept whole.
QMGenericRange<int> QMScript::ParagraphText(int32_t offset) {
    const QMGenericRange<int> paragraph = fText->GetParagraphRange(offset);
    int32_t end = paragraph.GetEnd();
    if (end > paragraph.GetStart() && fText->GetCharAt(end - 1) == '\r') --end;
    return {paragraph.GetStart(), end};
}

void QMScript::AddParentheses(int32_t offset) {
    QMSPText& text = *fText;
    const QMGenericRange<int> paragraph = ParagraphText(offset);
    const int32_t start = paragraph.GetStart();
    const int32_t end = paragraph.GetEnd();
    if (start < end) {
        // The closing one goes in first so that start stays valid: "beat" at 20 to 24 gets ")" at
        // 24, then "(" at 20. A parenthesis already present is not doubled.
        if (text.GetCharAt(end - 1) != ')') text.InsertText(")", QMRangeSpec::QMRangeSpecAtOffset(end));
        if (text.GetCharAt(start) != '(') text.InsertText("(", QMRangeSpec::QMRangeSpecAtOffset(start));
        return;
    }
    // An empty paragraph gets "()" with the insertion point between, in
    // that paragraph even when the selection lies elsewhere.
    text.InsertText("()", QMRangeSpec::QMRangeSpecAtOffset(start));
    text.SetSelection({start + 1, start + 1});
    Post(Notes::kSelectionChanged, &text);
}

// Takes at most one parenthesis from each end, the closing one first so that start still holds:
// "(beat)" becomes "beat".
void QMScript::RemoveParentheses(int32_t offset) {
    QMSPText& text = *fText;
    const QMGenericRange<int> paragraph = ParagraphText(offset);
    if (paragraph.IsEmpty()) return;
    const int32_t start = paragraph.GetStart();
    const int32_t end = paragraph.GetEnd();
    const bool closing = text.GetCharAt(end - 1) == ')';
    if (closing) text.DeleteRange(QMRangeSpec(end - 1, end));
    // A lone ")" is gone by now; only a remaining "(" is taken.
    if ((!closing || end - 1 > start) && text.GetCharAt(start) == '(') text.DeleteRange(QMRangeSpec(start, start + 1));
}
