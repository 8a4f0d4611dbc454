// The pages of a script text: the room its header, footer and MORE and
// CONTINUED lines take, the areas those are drawn in, its page labels and
// the colour of its revised pages.

#include <algorithm>
#include <climits>

#include "QMGraphics.h"
#include "QMLockedPageMgr.h"
#include "QMMoreContinued.h"
#include "QMRevisionMgr.h"
#include "QMRevisionStyling.h"
#include "QMSPPageMarks.h"
#include "QMSPText.h"
#include "QMSPTextRevisedRuns.h"
#include "QMSPTxTextBase.h"
#include "QMScriptLineHeight.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxInvalidate.h"
#include "TxStyleInfo.h"

namespace {

constexpr QMColor kWhite(65535, 65535, 65535);

// The settings of a text beneath no script: no marks shown.
const QMMoreContinued& NoMarks() {
    // Options 0 to 3 are switched off once, on the first call; later calls share the same settings
    // object.
    static const QMMoreContinued none = [] {
        QMMoreContinued settings;
        for (int32_t i = 0; i < 4; ++i) settings.SetOptionFlag(i, false);
        return settings;
    }();
    return none;
}

}  // namespace

// Collects the measured heights and leaves the arithmetic to the free function of the same name;
// the leading :: is needed there, as this method would otherwise hide it. Beneath no script the
// marks are all off and the MORE line height keeps its initial value.
QMPageMargins QMSPTxText::ComputePageMargins() const {
    const QMMultiPageData& data = GetPageData();
    const QMRect paper = GetPageRect();
    QMPageMarginInputs inputs;
    // Hidden parts take no room: their heights are not even measured.
    if (data.headerMgr.IsHeaderShown()) inputs.headerHeight = data.headerMgr.GetHeaderHeight(paper);
    if (data.headerMgr.IsFooterShown()) inputs.footerHeight = data.headerMgr.GetFooterHeight(paper);
    const QMMoreContinued& marks = fOwner ? fOwner->GetScript().GetMoreContinued() : NoMarks();
    if (fOwner) inputs.moreLineHeight = GetMoreLineHeight();
    return ::ComputePageMargins(PageValuesOf(data), marks, inputs);
}

// With a script the whole effective margin is reserved, which includes what ComputePageMargins
// worked out; otherwise the base class decides. GetBottomReserve makes the same choice, and the
// two must keep agreeing on it.
int32_t QMSPTxText::GetTopReserve() const {
    return fOwner ? GetEffectiveTopMargin() : QMMultiPageText::GetTopReserve();
}

int32_t QMSPTxText::GetBottomReserve() const {
    return fOwner ? GetEffectiveBottomMargin() : QMMultiPageText::GetBottomReserve();
}

// Derived from the point size alone, through the same function that gives the MORE line height, so
// paragraph spacing and marks are measured alike.
int32_t QMSPTxText::GetSpaceBeforeLineHeight(const TxStyleInfo& style) const {
    return QMScriptLineHeight(style.pointSize);
}

// The marks stand on the lines of the page's grid, whatever the device.
int32_t QMSPTxText::GetMoreLineHeight() const {
    return fOwner ? QMScriptLineHeight(fOwner->GetScript().GetMoreContinued().GetFontSpec()) : 0;
}

QMFontSpec QMSPTxText::GetMarkFontSpec(const std::string& name, QMFollowTextColor follow) const {
    QMFontSpec font = (fOwner ? fOwner->GetScript().GetMoreContinued() : NoMarks()).GetFontSpec();
    if (!name.empty() && fOwner) {
        // The loop runs on after a match, so of two visible entries with the same name the later
        // one sets the background.
        for (const QMCastHighlight& entry : fOwner->GetTextData().GetCastHighlights())
            if (entry.visible && entry.name == name) font.SetBackgroundColor(entry.color);
    }
    const QMColor standard = QMColor::WindowTextColor();
    // When following is off the mark is forced to the standard colour. When it is on, only a font
    // still in the standard colour takes the text's colour; a colour chosen for the marks stays.
    if (follow == QMFollowTextColor::kNo) font.SetTextColor(standard);
    else if (font.GetTextColor() == standard) font.SetTextColor(GetTextColor());
    return font;
}

// On screen marks take the text's colour; on paper only when printing in
// colour.
QMFollowTextColor QMSPTxText::FollowsTextColor() const {
    return QMPrintsWithoutColor(GetEngineDocument()) ? QMFollowTextColor::kNo : QMFollowTextColor::kYes;
}

// A page imaged for print keeps its own page colour under the marks.
void QMSPTxText::FillBackground(const QMRect& rect, QMGraphics& graphics) const {
    if (IsPrinting()) return;
    graphics.FillRect(rect, GetBackgroundColor());
}

QMRect QMSPTxText::GetPageRectOf(int32_t pageIndex) const {
    QMRect rect = GetPageRect();
    // The engine gives each page's displacement from the page rectangle, h across and v down.
    TxPoint offset{};
    TxGetPageOffset(GetEngineDocument(), pageIndex, &offset);
    rect.x += offset.h;
    rect.y += offset.v;
    return rect;
}

// A page ends where the next one starts, and the last ends at the text length. With pages starting
// at 0 and 1200 in a text of 2000, the spans are 0 to 1200 and 1200 to 2000. The final max keeps a
// span from running backwards.
QMGenericRange<int> QMSPTxText::GetPageSpan(int32_t pageIndex) {
    const int32_t count = GetPageCount(QMLayout::kAsIs);
    const int32_t start = pageIndex <= 0 ? 0 : GetPageRange(pageIndex).GetStart();
    const int32_t end = pageIndex + 1 < count ? GetPageRange(pageIndex + 1).GetStart() : GetTextLength();
    return {start, std::max(start, end)};
}

// The bottom of the line holding the page's last character.
int32_t QMSPTxText::GetLastLineBottom(int32_t pageIndex) {
    const QMGenericRange<int> span = GetPageSpan(pageIndex);
    // The span's end is already the next page's first character, whose line lies on that page: for
    // 0 to 1200 the line measured is the one holding 1199. An empty span uses its start instead.
    const int32_t last = std::max(span.GetStart(), span.GetEnd() - 1);
    const QMRect line = GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(last));
    return line.y + line.height;
}

QMPageAreas QMSPTxText::GetPageAreas(int32_t pageIndex) {
    // An index out of range, or page display switched off, gives empty areas without measuring a
    // line.
    if (pageIndex < 0 || pageIndex >= GetPageCount(QMLayout::kAsIs) || !IsPageDisplayOn()) return {};
    return ::GetPageAreas(ComputePageMargins(), PageValuesOf(GetPageData()), GetPageRectOf(pageIndex),
                          GetLastLineBottom(pageIndex));
}

void QMSPTxText::DrawPageExtras(QMGraphics& graphics, int32_t pageIndex, const QMRect& pageRect) {
    if (!fOwner || pageIndex < 0 || pageIndex >= GetPageCount(QMLayout::kAsIs)) return;
    // The areas where this page lies on the drawing.
    const QMRect place = GetPageRectOf(pageIndex);
    // The line's bottom is in document coordinates, while the page may be drawn elsewhere, so it
    // is moved by the difference between the two places. With the page at 800 in the document, a
    // line bottom at 1400 and a drawing rectangle starting at 0, the result is 600.
    const int32_t lastLine = GetLastLineBottom(pageIndex) - place.y + pageRect.y;
    const QMPageAreas areas =
        ::GetPageAreas(ComputePageMargins(), PageValuesOf(GetPageData()), pageRect, lastLine);
    QMSceneNumberMgr& numbers = fOwner->GetTextData().GetSceneNumberMgr();
    const QMPageMarkContext context{fOwner->GetPages(),
                                    fOwner->GetScript().GetMoreContinued(),
                                    {numbers.GetShowNumbersOnLeft(), numbers.GetShowNumbersOnRight(),
                                     numbers.GetLeftLocation(), numbers.GetRightLocation()},
                                    GetMoreLineHeight(),
                                    FollowsTextColor()};
    DrawPageMarks(graphics, context, pageIndex, pageRect, areas, pageRect);
}

int32_t QMSPTxText::GetPageIndexForLabel(const std::string& label) {
    const QMLockedPageMgr* locked = fOwner ? &fOwner->GetTextData().GetLockedPageMgr() : nullptr;
    // The count is taken with kUpdate before the label is looked up, so the kAsIs lookups in the
    // callback read the layout that this call left behind.
    const int32_t count = GetPageCount(QMLayout::kUpdate);
    return ::GetPageIndexForLabel(label, count, GetPageData().headerMgr.GetPageNumberOffset(), locked,
                                  [this](int32_t offset) {
                                      return GetPageIndexAt(QMTextPosition(offset), QMLayout::kAsIs);
                                  });
}

std::string QMSPTxText::GetPageLabel(int32_t pageIndex) {
    if (fOwner) {
        const QMLockedPageMgr& locked = fOwner->GetTextData().GetLockedPageMgr();
        // Once pages are locked the label depends on the text offset where the page starts, not on
        // its index; without locked pages the base class labels by index.
        if (locked.HasLockedPages()) return locked.GetPageLabel(GetPageSpan(pageIndex).GetStart());
    }
    return QMMultiPageText::GetPageLabel(pageIndex);
}

QMColor QMSPTxText::GetPageColor(int32_t pageIndex) const {
    const QMColor background = GetBackgroundColor();
    if (!fOwner) return background;
    // GetPageSpan is not const, hence the cast; it asks for the existing layout with kAsIs.
    auto& self = const_cast<QMSPTxText&>(*this);
    const QMRevisionMgr& revisions = fOwner->GetTextData().GetRevisionMgr();
    if (!revisions.GetShowPageColor()) return background;
    const QMGenericRange<int> span = self.GetPageSpan(pageIndex);
    const QMSPTextRevisedRuns runs(self);
    // Revised runs and deleted places both count, so a page whose only change is a deletion is
    // coloured too. If runs reach index 1 and deletions index 2, the set at 2 gives the colour; a
    // result below 0 means neither was found and leaves the background.
    const int32_t highest = std::max(revisions.GetHighestSetIndexInRange(runs, span),
                                     fOwner->GetScript().GetDeletionMgr().GetHighestSetIndexInRange(revisions, span));
    // An index into the sets, not an id: ids keep their gaps when sets go.
    const std::vector<QMRevisionObject>& sets = revisions.GetRevisionSets();
    if (highest < 0 || highest >= static_cast<int32_t>(sets.size())) return background;
    return sets[static_cast<size_t>(highest)].GetPageColor();
}

bool QMSPTxText::ShowsPageColors() const {
    return fOwner && fOwner->GetTextData().GetRevisionMgr().GetShowPageColor();
}

// The same for each page: white while page colours are shown, whatever set GetPageColor would
// pick, and the window colour otherwise.
QMColor QMSPTxText::GetPageBaseColor(int32_t /*pageIndex*/) const {
    if (fOwner && fOwner->GetTextData().GetRevisionMgr().GetShowPageColor()) return kWhite;
    return QMColor::WindowColor();
}

bool QMSPTxText::PageHasRevision(int32_t pageIndex, int32_t setID) {
    if (!fOwner) return false;
    const QMGenericRange<int> span = GetPageSpan(pageIndex);
    const QMSPTextRevisedRuns runs(*this);
    // Each step resumes at the end of the run just seen, and the walk stops at the first run that
    // starts at or past the page's end.
    for (auto run = runs.FindNextRevisedRun(span.GetStart()); run && run->start < span.GetEnd();
         run = runs.FindNextRevisedRun(run->end))
        if (run->id == setID) return true;
    const QMLockedPageMgr& locked = fOwner->GetTextData().GetLockedPageMgr();
    if (!locked.HasLockedPages()) return false;
    const std::vector<QMPageRun>& pages = locked.GetRuns();
    int32_t index = -1;
    // Finds the last page run starting at or before this page, which relies on the runs being
    // sorted by position. With runs at 0, 1200 and 3000, a page starting at 2000 gets index 1; if
    // the first run lies after the page, the index stays -1.
    for (size_t i = 0; i < pages.size() && pages[i].GetPosition() <= span.GetStart(); ++i)
        index = static_cast<int32_t>(i);
    return index >= 0 && pages[size_t(index)].GetLevelIndex() + 1 == setID;
}

bool QMSPTxText::PageHasAnyRevision(int32_t pageIndex) {
    if (!fOwner) return false;
    const QMRevisionMgr& revisions = fOwner->GetTextData().GetRevisionMgr();
    const QMRevisionObject* first = revisions.GetFirstCountedSet();
    if (!first) return false;
    const std::vector<QMRevisionObject>& sets = revisions.GetRevisionSets();
    // Sets before the first counted one are passed over, and the search ends at the first set
    // found on the page. The max keeps a negative index from turning into a huge size_t.
    for (size_t i = size_t(std::max(0, revisions.IndexOfID(first->GetID()))); i < sets.size(); ++i)
        if (PageHasRevision(pageIndex, sets[i].GetID())) return true;
    return false;
}

int32_t QMSPTxText::NotifyListener(int32_t flags, QMDelivery delivery) {
    // The header and footer refresh hears of the change before the base class passes it on, and
    // the base class alone determines the returned value.
    if (fOwner) fOwner->GetHeaderFooterRefresh().NotifyChanged(flags);
    return QMMultiPageText::NotifyListener(flags, delivery);
}
