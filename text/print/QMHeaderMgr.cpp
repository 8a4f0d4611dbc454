/*
 * Builds, stores and measures the header and footer texts of a paginated text. Pages are drawn and
 * measured from copies laid out for a page area, so filling in fields leaves the kept texts alone.
 * Making a copy stamps the kept text's engine document anew, so each text has a version beside its
 * stamp, and the stamp is taken again after copying. Measured heights are kept by page rectangle
 * and version, and are dropped on a reset, a read or a change of line mode.
 */
#include "QMHeaderMgr.h"

#include <vector>

#include "QMEmbeddedHeaderObject.h"
#include "QMFontDesc.h"
#include "QMGridLines.h"
#include "QMIStream.h"
#include "QMOStream.h"
#include "QMParagraphDesc.h"
#include "QMParagraphSpec.h"
#include "QMPrintAreaInfo.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxConversions.h"
#include "QMTxText.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentQueries.h"
#include "TxMemory.h"

namespace {

constexpr int32_t kLeftIndent = 90;    // 1.25 inches
constexpr int32_t kRightIndent = 522;  // 7.25 inches, from the left edge

// The engine's rectangle runs top, left, bottom, right: a page 612 wide and 792 high at the origin
// goes in as {0, 0, 792, 612}.
void LayOutFor(QMTxText& text, const QMRect& pageArea) {
    const TxRect page{pageArea.y, pageArea.x, pageArea.y + pageArea.height, pageArea.x + pageArea.width};
    TxSetAreaRects(text.GetEngineDocument(), &page, nullptr);
}

// Steps 2 to 5 of a reset, after the text's own content went in.
void FormatReset(QMTxText& text) {
    QMFontDesc font = QMFontDesc::QMFontDescWithName(GetDefaultFontName());
    font.SetSize(12);
    font.SetStyle(0);
    text.SetCharFormat(font, QMProgramRangeSpecs::Document(), QMPrepareUndo::kNo);
    text.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithIndents(0, kLeftIndent, kRightIndent),
                            QMProgramRangeSpecs::Document());
    text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithAlignment(kQMAlignRight),
                            QMProgramRangeSpecs::Document());
}

// Lays the text out for the printer's page and empties it; a text already empty skips the
// deletion.
void ClearForReset(QMTxText& text) {
    LayOutFor(text, QMPrintAreaInfo().GetPageRect());
    if (text.GetTextLength() > 0) text.DeleteRangeRaw(QMProgramRangeSpecs::Document());
}

// The copy gets neither an undo manager nor a listener, and it takes the content before the page
// area.
std::unique_ptr<QMTxText> CopyFor(const QMTxText& text, const QMRect& pageArea) {
    auto copy = std::make_unique<QMTxText>(nullptr, nullptr);
    copy->Assign(text);
    LayOutFor(*copy, pageArea);
    return copy;
}

// Where the text's fields stand, found before any is replaced: each is
// listed once, the walk only moves forward and ends at the text's end.
std::vector<int32_t> FieldOffsets(QMTxText& text) {
    std::vector<int32_t> offsets;
    const int32_t length = text.GetTextLength();
    QMEmbeddedRef field;
    for (int32_t from = 0; from < length;) {
        const int32_t at = text.FindEmbeddedRef(field, from, QMEmbeddedRefKind::kHeaderField);
        // An offset before the search start means there is no further field.
        if (at < from) break;
        offsets.push_back(at);
        // A field takes two characters: with fields at 3 and 5, the searches start at 0, 5 and 7.
        from = at + 2;
    }
    return offsets;
}

// Every field counts as two characters' worth of text. Replaced from the
// last, so the offsets of those before stay good.
void ReplaceFieldsWithXX(QMTxText& text) {
    const std::vector<int32_t> offsets = FieldOffsets(text);
    for (auto at = offsets.rbegin(); at != offsets.rend(); ++at) {
        text.DeleteRangeRaw(QMRangeSpec(*at, *at + 2));
        text.InsertTextRaw("XX", QMRangeSpec::QMRangeSpecAtOffset(*at));
    }
}

}  // namespace

const char* QMHeaderField::Name(uint32_t type) {
    static const char* const kNames[] = {"Page #", "Date", "Scene #", "Label", "Active Revision",
                                         "Collated Revisions"};
    // Types count from 1 and the table from 0, so kScene (3) reads kNames[2]. The table must keep
    // the order of the constants.
    return type >= kPage && type <= kCollatedRevisions ? kNames[type - 1] : "";
}

QMHeaderMgr::QMHeaderMgr()
    : fHeader(std::make_unique<QMTxText>(nullptr, nullptr)), fFooter(std::make_unique<QMTxText>(nullptr, nullptr)) {
    // Called from a constructor, the virtual resets run as this class defines them, even when a
    // derived object is being made.
    ResetHeader();
    ResetFooter();
}

QMHeaderMgr::~QMHeaderMgr() {
    fFooter.reset();
    fHeader.reset();
}

void QMHeaderMgr::Read(QMIStream& in) {
    // No keys mark the values, so this order must stay the one Write uses.
    in.ReadObject(*fHeader).ReadObject(*fFooter);
    in.ReadBool(fHeaderShown).ReadBool(fFooterShown).ReadBool(fHeaderOnFirstPage).ReadBool(fFooterOnFirstPage);
    in.ReadInt32(fStartingPage);
    // The heights were measured from the texts just read over.
    fHeaderCache = {};
    fFooterCache = {};
}

// The line mode, the replacement measurer and the caches are not part of the record, so a reader
// keeps its own line mode and measurer.
void QMHeaderMgr::Write(QMOStream& out) const {
    out.WriteObject(*fHeader).WriteObject(*fFooter);
    out.WriteBool(fHeaderShown);
    out.WriteBool(fFooterShown);
    out.WriteBool(fHeaderOnFirstPage);
    out.WriteBool(fFooterOnFirstPage);
    out.WriteInt32(fStartingPage);
}

void QMHeaderMgr::ResetHeader() {
    ClearForReset(*fHeader);
    fHeader->InsertEmbeddedRef(QMEmbeddedHeaderObject(QMHeaderField::Name(QMHeaderField::kPage), QMHeaderField::kPage),
                               QMTextPosition(0));
    fHeader->InsertTextRaw(".", QMRangeSpec::QMRangeSpecAtOffset(fHeader->GetTextLength()));
    // The format is set on the whole document, so it follows both insertions and covers the field
    // and the full stop alike.
    FormatReset(*fHeader);
    fHeaderCache = {};
}

void QMHeaderMgr::ResetFooter() {
    ClearForReset(*fFooter);
    fFooter->InsertTextRaw(" ", QMRangeSpec::QMRangeSpecAtOffset(0));
    FormatReset(*fFooter);
    fFooterCache = {};
}

// Returns the kept number while the stamp stands still and takes the next one when it has moved.
// If stamp 40 was given version 5, asking again at 40 returns 5, and at 41 a new, higher number.
uint64_t QMHeaderMgr::Version(const QMTxText& text, TextVersion& version) {
    // One counter serves the texts of all managers, so two texts never share a number. It hands
    // out 1 first, which leaves 0 to mean that no version was given yet.
    static uint64_t lastVersion = 0;
    const uint64_t stamp = TxGetChangeStamp(text.GetEngineDocument());
    if (version.version == 0 || stamp != version.stamp) {
        version.stamp = stamp;
        version.version = ++lastVersion;
    }
    return version.version;
}

std::unique_ptr<QMTxText> QMHeaderMgr::Copy(const QMTxText& text, const QMRect& pageArea, TextVersion& version,
                                            QMHeaderLines lines) {
    // Any change before the copy counts; the copy's own stamp does not.
    Version(text, version);
    std::unique_ptr<QMTxText> copy = CopyFor(text, pageArea);
    // The grid goes onto the copy alone; the kept text stays without it.
    if (lines == QMHeaderLines::kGrid) QMInstallGridLines(copy->GetEngineDocument());
    // Without taking over the stamp that copying left, the next Version call would see a change
    // and throw away a good height.
    version.stamp = TxGetChangeStamp(text.GetEngineDocument());
    return copy;
}

std::unique_ptr<QMTxText> QMHeaderMgr::CreateHeaderText(const QMRect& pageArea) const {
    return Copy(*fHeader, pageArea, fHeaderVersion, fLines);
}

std::unique_ptr<QMTxText> QMHeaderMgr::CreateFooterText(const QMRect& pageArea) const {
    return Copy(*fFooter, pageArea, fFooterVersion, fLines);
}

void QMHeaderMgr::SetLines(QMHeaderLines lines) {
    if (lines == fLines) return;
    fLines = lines;
    // The line mode is not part of what a kept height is checked against, so the old heights must
    // be dropped here.
    ForgetHeights();
}

void QMHeaderMgr::SetHeaderShown(QMShown shown, QMOnFirstPage onFirstPage) {
    fHeaderShown = shown == QMShown::kShown;
    fHeaderOnFirstPage = onFirstPage == QMOnFirstPage::kYes;
}

void QMHeaderMgr::SetFooterShown(QMShown shown, QMOnFirstPage onFirstPage) {
    fFooterShown = shown == QMShown::kShown;
    fFooterOnFirstPage = onFirstPage == QMOnFirstPage::kYes;
}

int32_t QMHeaderMgr::MeasureHeight(const QMTxText& text, const QMRect& pageRect, HeightCache& cache,
                                   TextVersion& version, QMHeaderLines lines) {
    const uint64_t current = Version(text, version);
    // A height of -1 marks an empty cache. A kept height serves only for the same rectangle,
    // origin included, and the same text version.
    if (cache.height != -1 && cache.rect == pageRect && cache.textVersion == current) return cache.height;
    {
        std::unique_ptr<QMTxText> copy = Copy(text, pageRect, version, lines);
        // The copy is measured, never shown: its edits draw nothing.
        copy->SuspendDrawing();
        ReplaceFieldsWithXX(*copy);
        cache.height = TxGetDocumentHeight(copy->GetEngineDocument(), true);
    }
    cache.rect = pageRect;
    // Taken once the copy is gone: making and releasing it stamps the
    // text anew, though nothing of it changed.
    version.stamp = TxGetChangeStamp(text.GetEngineDocument());
    cache.textVersion = current;
    return cache.height;
}

int32_t QMHeaderMgr::GetHeaderHeight(const QMRect& pageRect) const {
    // Asked before the cache, so hiding a header and showing it again does not cost its kept
    // height.
    if (!fHeaderShown) return 0;
    // A measurer given by SetTexts answers directly; its heights are not kept here.
    return fTexts ? fTexts->GetHeaderHeight(pageRect) : MeasureHeight(*fHeader, pageRect, fHeaderCache, fHeaderVersion, fLines);
}

int32_t QMHeaderMgr::GetFooterHeight(const QMRect& pageRect) const {
    if (!fFooterShown) return 0;
    return fTexts ? fTexts->GetFooterHeight(pageRect) : MeasureHeight(*fFooter, pageRect, fFooterCache, fFooterVersion, fLines);
}

void QMHeaderMgr::SetTextsBackground(const QMColor& color) {
    fHeader->SetBackgroundColor(color);
    fFooter->SetBackgroundColor(color);
}

// Passes by the text objects and hands the converted colour straight to their engine documents.
void QMHeaderMgr::ApplyTextsBackground(const QMColor& color) {
    TxSetBackgroundColor(fHeader->GetEngineDocument(), QMColorToEngineColor(color));
    TxSetBackgroundColor(fFooter->GetEngineDocument(), QMColorToEngineColor(color));
}
