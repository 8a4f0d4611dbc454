/*
 * Lays a rich text out as pages of a chosen paper and says where headers, footers and page numbers
 * go. A change of paper runs through AdoptPaper to SetPageArea, which gives the engine its page
 * area, invalidates the text and stores where the page came to stand. The engine calls back
 * through the installed hooks, for the reserves at the top and bottom of a page and for its frame.
 * Reserves come from the margins and the measured header and footer heights in the page data, so a
 * change there needs SetPageArea again.
 */
#include "QMMultiPageText.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "QMFilledHeaderText.h"
#include "QMIStream.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMOStream.h"
#include "QMPrintAreaInfo.h"
#include "QMTxConversions.h"
#include "QMProgressHook.h"
#include "QMTxHooks.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentQueries.h"
#include "TxDrawLines.h"
#include "TxGeometry.h"
#include "TxHooks.h"
#include "TxInvalidate.h"
#include "TxProcTable.h"

namespace {

// The engine shows pages when the page area repeats downwards, one fixed
// paper rectangle a page.
constexpr uint32_t kPageDisplayFlags = kTxInfoRepeatDown | kTxInfoFixedPageArea;

// Null when the document's text is not a multi-page text, which the hooks must allow for.
QMMultiPageText* MultiPageTextOwning(TxDocRef document) {
    return dynamic_cast<QMMultiPageText*>(QMTextOwning(document));
}

// The header and footer reserves of each page (pages count from 1 here).
void PageInsetsHook(TxDocRef document, int32_t /*page*/, TxRect* insets) {
    const QMMultiPageText* text = MultiPageTextOwning(document);
    // With no such text, or nowhere to write, the insets stay as they came in.
    if (!text || !insets) return;
    *insets = TxRect{text->GetTopReserve(), 0, text->GetBottomReserve(), 0};
}


// The page's frame: its background, extras, header and footer; the
// text's surroundings where pages are not shown.
void PageFrameHook(TxDocRef document, const TxRect* rects, int32_t count, int32_t pageIndex, const TxPoint* pageOffset,
                   int32_t drawMode, int32_t sequence) {
    QMMultiPageText* text = MultiPageTextOwning(document);
    // The rectangles are checked before the page is placed from them. When DrawPageFrame returns
    // false, the surroundings are drawn instead.
    if (text && rects && count > 0 && text->DrawPageFrame(pageIndex, QMPlacedPageRect(rects, count, pageOffset))) return;
    QMPageSurroundingsHook(document, rects, count, pageIndex, pageOffset, drawMode, sequence);
}

}  // namespace

std::string QMDecimalPageLabel(int32_t number) { return std::to_string(number); }

std::optional<int32_t> QMParseDecimalPageLabel(const std::string& label) {
    const char* first = label.data();
    const char* last = first + label.size();
    // std::from_chars takes no leading plus, so one is stepped over: "+12" reads as 12.
    if (first != last && *first == '+') ++first;
    int32_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The whole label must be the number: "12a", a lone "+", an empty label and a value beyond 32
    // bits all give nothing.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return number;
}

QMMultiPageText::QMMultiPageText(QMUndoMgr* undoMgr, QMTextListener* listener, std::optional<QMPageSize> paper)
    : QMTxText(undoMgr, listener),
      fFormatLabel(QMDecimalPageLabel),
      fParseLabel(QMParseDecimalPageLabel),
      fPaper(QMDefaultPageSize()) {
    SetPageDisplay(QMPageDisplay::kOn);
    InstallPageHooks();
    // Comes after the hooks, so that they can give the header and footer reserves for the pages
    // laid out here.
    AdoptPaper(paper ? *paper : GetPrinterPageSize());
}

QMMultiPageText::~QMMultiPageText() = default;

void QMMultiPageText::InstallPageHooks() {
    const TxDocRef document = GetEngineDocument();
    TxDocumentHooks hooks;
    // The table is read first and written back whole, so slots not set here keep their procs.
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[kTxHookPageBackground] = TxRegisterProc(&PageFrameHook);
    hooks.slot[kTxHookPageInsets] = TxRegisterProc(&PageInsetsHook);
    hooks.slot[kTxHookWait] = TxRegisterProc(&QMProgressHook);
    TxSetDocumentHooks(document, hooks, true);
}

QMRect QMMultiPageText::GetPageRect() const {
    return QMRect(fPageOrigin.x, fPageOrigin.y, fPaper.WidthInPoints(), fPaper.HeightInPoints());
}

QMPageSize QMMultiPageText::GetPrinterPageSize() {
    const QMRect paper = QMPrintAreaInfo().GetPageRect();
    return QMPageSizeForPaper(paper.width, paper.height);
}

// The paper is stored first because GetPageRect takes its size from it.
void QMMultiPageText::AdoptPaper(const QMPageSize& paper) {
    fPaper = paper;
    SetPageArea(GetPageRect());
}

void QMMultiPageText::SetPageSize(double widthInches, double heightInches) {
    QMPageSize paper;
    // A known size is tried first, then a custom one; when both refuse the measures, the printer's
    // paper is used.
    if (QMFindKnownPageSize(widthInches, heightInches, paper) || QMMakeCustomPageSize(widthInches, heightInches, paper))
        AdoptPaper(paper);
    else
        AdoptPaper(GetPrinterPageSize());
}

void QMMultiPageText::SetPageSizeByName(const std::string& name) {
    QMPageSize known;
    AdoptPaper(QMFindKnownPageSizeByName(name, known) ? known : GetPrinterPageSize());
}

void QMMultiPageText::SetPageDisplay(QMPageDisplay display) {
    const TxDocRef document = GetEngineDocument();
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    if (display == QMPageDisplay::kOn)
        info.flags |= kPageDisplayFlags;
    else
        info.flags &= ~kPageDisplayFlags;
    // Cleared whether pages are turned on or off.
    info.flags &= ~kTxInfoNoPastLastContainer;
    TxSetDocInfo(document, info, true, kTxDrawBest);
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kCheckMaxScroll, this);
}

bool QMMultiPageText::IsPageDisplayOn() const {
    TxDocInfo info;
    TxGetDocInfo(GetEngineDocument(), &info);
    // Both flags must be set; one alone does not count as page display.
    return (info.flags & kPageDisplayFlags) == kPageDisplayFlags;
}

void QMMultiPageText::SetPageArea(const QMRect& paper) {
    // Giving a page area always turns the pages on, so HidePages must not come through here.
    if (!IsPageDisplayOn()) SetPageDisplay(QMPageDisplay::kOn);
    const TxRect page{paper.y, paper.x, paper.y + paper.height, paper.x + paper.width};
    TxSetAreaRects(GetEngineDocument(), &page, nullptr);
    // The reserves may have changed with the page data even where the
    // paper did not.
    TxInvalidateAllText(GetEngineDocument());
    // With the margin flag, a window wider than the page shows it in the
    // middle; the paper keeps that place.
    CenterPageInView();
    // CenterPageInView stores the origin only with the margin flag set; this covers a text without
    // it.
    StorePageOrigin();
    AfterPageLayout();
}

void QMMultiPageText::SetLeadingLevel(int32_t level) {
    level = std::clamp(level, -1, 2);
    // Compared after clamping: at level 2, a request for 5 becomes 2 and costs no new layout.
    if (level == GetLeadingLevel()) return;
    GetDisplayData().lineHeightAdjustment = level;
    TxInvalidateAllText(GetEngineDocument());
}

// Reads the page's corner back from the view, so that the next GetPageRect keeps the paper where
// it stands.
void QMMultiPageText::StorePageOrigin() {
    const QMRect page = GetViewRect();
    fPageOrigin = QMPoint(page.x, page.y);
}

void QMMultiPageText::CenterPageInView() {
    QMTxText::CenterPageInView();
    // Without the margin flag or with pages off, the stored origin stays as it was.
    if (GetDisplayData().marginFlag && IsPageDisplayOn()) StorePageOrigin();
}

void QMMultiPageText::ShowPages() {
    SetPageArea(GetPageRect());
    fPageData.pageView = true;
}

void QMMultiPageText::HidePages() {
    SetPageDisplay(QMPageDisplay::kOff);
    fPageData.pageView = false;
}

// Lays out as ShowPages does but records that page view is not chosen, so IsPageDisplayOn can be
// true while pageView is false.
void QMMultiPageText::LayOutPages() {
    SetPageArea(GetPageRect());
    fPageData.pageView = false;
}

int32_t QMMultiPageText::GetTopReserve() const {
    const int32_t header = fPageData.headerMgr.GetHeaderHeight(GetPageRect());
    // The margin holds until the header needs more. With a margin of 72 and an offset of 36, a
    // header 12 high ends at 48 and the reserve stays 72; one 48 high makes it 84.
    return std::max(fPageData.topMargin, header + fPageData.headerOffset);
}

int32_t QMMultiPageText::GetBottomReserve() const {
    const int32_t footer = fPageData.headerMgr.GetFooterHeight(GetPageRect());
    // A hidden footer has height 0 but its offset still counts: with a margin of 20 and an offset
    // of 36, the reserve is 36.
    return std::max(fPageData.bottomMargin, footer + fPageData.footerOffset);
}

QMRect QMMultiPageText::GetHeaderRect(const QMRect& pageRect) const {
    return QMRect(pageRect.x, pageRect.y + fPageData.headerOffset, pageRect.width,
                  fPageData.headerMgr.GetHeaderHeight(pageRect));
}

QMRect QMMultiPageText::GetFooterRect(const QMRect& pageRect) const {
    const int32_t height = fPageData.headerMgr.GetFooterHeight(pageRect);
    // Measured up from the bottom edge: on a page 792 high at y 0, a footer 12 high with offset 36
    // starts at 744.
    return QMRect(pageRect.x, pageRect.y + pageRect.height - fPageData.footerOffset - height, pageRect.width,
                  height);
}

// Decides drawing, not room: GetTopReserve knows no page index, so the first page keeps the
// header's space even where the header is left out.
bool QMMultiPageText::ShowsHeaderOn(int32_t pageIndex) const {
    const QMHeaderMgr& headers = fPageData.headerMgr;
    return headers.IsHeaderShown() && (pageIndex > 0 || headers.IsHeaderOnFirstPage());
}

bool QMMultiPageText::ShowsFooterOn(int32_t pageIndex) const {
    const QMHeaderMgr& headers = fPageData.headerMgr;
    return headers.IsFooterShown() && (pageIndex > 0 || headers.IsFooterOnFirstPage());
}

// Both must be callable, since an empty std::function throws when called, and the parser should
// read what the formatter writes, or labels will not lead back to their pages.
void QMMultiPageText::SetPageLabelProcs(QMPageLabelFormatter formatter, QMPageLabelParser parser) {
    fFormatLabel = std::move(formatter);
    fParseLabel = std::move(parser);
}

std::string QMMultiPageText::GetPageLabel(int32_t pageIndex) {
    // Page indexes count from 0 and numbers from 1: with an offset of 4, index 0 is labelled from
    // number 5.
    return fFormatLabel(pageIndex + fPageData.headerMgr.GetPageNumberOffset() + 1);
}

int32_t QMMultiPageText::ParsePageLabel(const std::string& label) {
    const std::optional<int32_t> number = fParseLabel(label);
    if (!number) return kQMPageNotFound;
    // Worked out in 64 bits, as taking away a negative offset can pass the 32-bit range. With an
    // offset of 4, number 5 gives index 0, while 4 gives -1 and is not found.
    const int64_t index = int64_t{*number} - fPageData.headerMgr.GetPageNumberOffset() - 1;
    return index < 0 || index > INT32_MAX ? kQMPageNotFound : static_cast<int32_t>(index);
}

std::string QMMultiPageText::GetPageLabelAt(const QMTextPosition& position, QMLayout layout) {
    return GetPageLabel(GetPageIndexAt(position, layout));
}

QMColor QMMultiPageText::GetPageColor(int32_t) const { return GetBackgroundColor(); }

QMColor QMMultiPageText::GetDeskColor(int32_t) const { return QMColor::ButtonShadowColor(); }

void QMMultiPageText::ReadExtra(QMIStream& in) {
    // The base class's part comes first in the record, here and in WriteExtra, with the page data
    // after it.
    QMTxText::ReadExtra(in);
    in.ReadObject(fPageData);
}

void QMMultiPageText::WriteExtra(QMOStream& out) const {
    QMTxText::WriteExtra(out);
    out.WriteObject(fPageData);
}
