#include "QMSPTextPrintPages.h"

#include <algorithm>

#include "QMElement.h"
#include "QMEmbeddedRef.h"
#include "QMElementList.h"
#include "QMGraphics.h"
#include "QMPrintContext.h"
#include "QMMultiPageText.h"
#include "QMRevisionMgr.h"
#include "QMSPParagraph.h"
#include "QMSPText.h"
#include "QMSPTextRevisedRuns.h"
#include "QMScript.h"
#include "QMSceneSummaries.h"
#include "QMScriptNoteMgr.h"
#include "QMTextPosition.h"
#include "QMTxPrinter.h"

namespace {

constexpr int32_t kCharacterType = 5;
constexpr int32_t kUnderlineOnly = 4;
constexpr int32_t kSidesHeadingSize = 12;
// The heading's baseline area ends half an inch down, 5 points above it.
constexpr int32_t kSidesHeadingLine = 36;
constexpr int32_t kSidesHeadingGap = 5;

}  // namespace

QMSPTextPrintPages::QMSPTextPrintPages(QMSPText& text, QMMultiPageText* titlePage, const QMRevisedRuns* revisedRuns)
    : fText(text), fTitlePage(titlePage), fRevisedRuns(revisedRuns) {
    if (!fRevisedRuns) {
        fOwnRuns = std::make_unique<QMSPTextRevisedRuns>(QMTxTextOf(fText));
        fRevisedRuns = fOwnRuns.get();
    }
}

QMSPTextPrintPages::~QMSPTextPrintPages() { fText.GetParagraphDataMgr().DropLookupTable(); }

QMMultiPageText& QMSPTextPrintPages::Paged() { return static_cast<QMMultiPageText&>(QMTxTextOf(fText)); }

void QMSPTextPrintPages::BeginPages() {
    // The CONT'D marks the idle pass has not made yet go in first, so that
    // the pages are counted, chosen and printed with them.
    fText.GetScript().GetAutoContinueds().ProcessWholeText();
    QMMultiPageText& paged = Paged();
    // Without pages the script is one long page: printed, it would be cut
    // at the paper's edge.
    fShowedPages = !paged.IsPageDisplayOn();
    if (fShowedPages) paged.SetPageArea(paged.GetPageRect());
    // An edit leaves the text after it to be laid out when it is shown;
    // the job counts and prints every page.
    paged.LayOutAll();
    // Each paragraph printed asks for its scene number; nothing edits the
    // text until the job ends.
    fText.GetParagraphDataMgr().KeepLookupTable();
}

void QMSPTextPrintPages::EndPages() {
    fText.GetParagraphDataMgr().DropLookupTable();
    if (fShowedPages) Paged().SetPageDisplay(QMPageDisplay::kOff);
    fShowedPages = false;
}

int32_t QMSPTextPrintPages::GetPageCount() { return fText.GetPages().GetPageCount(); }

std::string QMSPTextPrintPages::GetPageLabel(int32_t page) { return Paged().GetPageLabel(page); }

int32_t QMSPTextPrintPages::GetPageStart(int32_t page) { return fText.GetPages().GetPageStart(page); }

int32_t QMSPTextPrintPages::GetPageEnd(int32_t page) {
    return page + 1 < GetPageCount() ? GetPageStart(page + 1) : fText.GetTextLength();
}

std::vector<std::string> QMSPTextPrintPages::GetCharacterCues(int32_t page) {
    std::vector<std::string> cues;
    const int32_t end = GetPageEnd(page);
    for (int32_t offset = GetPageStart(page); offset < end;) {
        const QMGenericRange<int> paragraph = fText.GetParagraphRange(offset);
        if (fText.GetTypeCodeAt(offset) == kCharacterType) {
            std::string cue = fText.GetText(paragraph);
            if (!cue.empty() && cue.back() == '\r') cue.pop_back();
            cues.push_back(cue);
        }
        // The speakers of a dual-dialogue block speak on its page.
        QMForEachBlockParagraph(fText, paragraph.GetStart(), [&](const QMSPParagraph& column) {
            if (column.GetTypeCode() != kCharacterType) return;
            std::string cue = column.GetText();
            if (!cue.empty() && cue.back() == '\r') cue.pop_back();
            cues.push_back(cue);
        });
        offset = std::max(paragraph.GetEnd(), offset + 1);
    }
    return cues;
}

int32_t QMSPTextPrintPages::GetHighestRevisionIndex(int32_t page) {
    // Revised characters and the places of deleted text both count.
    const QMRevisionMgr& revisions = fText.GetTextData().GetRevisionMgr();
    const QMGenericRange<int> range(GetPageStart(page), GetPageEnd(page));
    return std::max(revisions.GetHighestSetIndexInRange(*fRevisedRuns, range),
                    fText.GetScript().GetDeletionMgr().GetHighestSetIndexInRange(revisions, range));
}

bool QMSPTextPrintPages::IsPageRevised(int32_t page) {
    const QMRevisionMgr& revisions = fText.GetTextData().GetRevisionMgr();
    const QMRevisionObject* first = revisions.GetFirstCountedSet();
    if (!first) return false;
    const int32_t firstIndex = revisions.IndexOfID(first->GetID());
    return firstIndex >= 0 && GetHighestRevisionIndex(page) >= firstIndex;
}

int32_t QMSPTextPrintPages::FindRevisionSet(const std::string& label) {
    const QMRevisionMgr& revisions = fText.GetTextData().GetRevisionMgr();
    const QMRevisionObject* set = revisions.FindSetByName(label);
    return set ? revisions.IndexOfID(set->GetID()) : -1;
}

int32_t QMSPTextPrintPages::GetActiveRevisionSet() { return fText.GetTextData().GetRevisionMgr().GetActiveSetIndex(); }

void QMSPTextPrintPages::DrawPage(QMPrintContext& context, int32_t pageStart) {
    // The script text's pages are laid out on its paper; the page prints
    // with its header, footer and MORE and CONTINUED marks.
    QMTxPrinter().PrintPage(Paged(), context, pageStart);
}

void QMSPTextPrintPages::DrawSidesHeading(QMPrintContext& context, const std::string& name) {
    // The name, underlined in the Character element's face at 12 points,
    // stands above the half-inch line at the Character indent.
    const QMElement* character = fText.GetElementList().GetCharacterElement();
    QMFontSpec font = character ? character->GetFontSpec() : QMElement().GetFontSpec();
    font.SetStyle(kUnderlineOnly);
    font.SetSize(kSidesHeadingSize);
    const int32_t indent = character ? character->GetParagraphSpec().GetLeftIndent() : 0;
    QMGraphics graphics = context.GetGraphics();
    const QMRect page = context.GetPageRect();
    const int32_t top = page.y + kSidesHeadingLine - (graphics.MeasureText(name, font).y + kSidesHeadingGap);
    const QMRect box(page.x + indent, top, page.width - indent, page.y + page.height - top);
    graphics.DrawRotatedText(name, font, box, 0);
}

int32_t QMSPTextPrintPages::GetTitlePageCount() {
    return fTitlePage ? fTitlePage->GetPageCount(QMLayout::kUpdate) : 0;
}

void QMSPTextPrintPages::DrawTitlePage(QMPrintContext& context, int32_t page) {
    const QMGenericRange<int> range = fTitlePage->GetPageRange(page);
    QMTxPrinter().PrintPage(*fTitlePage, context, range.GetStart());
}

QMScriptHiding QMSPTextPrintPages::GetHiding() {
    const QMScriptNoteMgr& notes = fText.GetTextData().GetScriptNoteMgr();
    return {notes.AreNotesHidden(), notes.AreOmittedScenesHidden()};
}

void QMSPTextPrintPages::SetHiding(const QMScriptHiding& hiding) {
    const QMScriptHiding was = GetHiding();
    if (hiding == was) return;
    // The note manager's switches alone: the document's own hiding
    // commands would mark the script modified.
    QMScriptNoteMgr& notes = fText.GetTextData().GetScriptNoteMgr();
    notes.SetNotesHidden(hiding.notesHidden);
    notes.SetOmittedScenesHidden(hiding.omittedHidden);
    // A note takes no room in the lines (its marker is drawn in the
    // margin, its anchor measures nothing): only omitted-scene markers,
    // which take a line's width while shown, lay the text out differently.
    // Laying a long script out again for every print job and again after
    // it would be wasted.
    if (hiding.omittedHidden != was.omittedHidden && HasOmittedSceneMarks()) fText.InvalidateAll();
}

bool QMSPTextPrintPages::HasOmittedSceneMarks() {
    QMEmbeddedRef found;
    return QMTxTextOf(fText).FindEmbeddedRef(found, 0, QMEmbeddedRefKind::kOmittedScene) >= 0;
}
