#pragma once

// Formatting ranges of text: style and paragraph records read and set
// through masks, the conveniences built on them, and tab stops. A range of
// null means the selection; at a caret a style change goes to the typing
// style.

#include <cstdint>
#include <vector>

#include "TxParInfo.h"
#include "TxRuns.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

// Answers the first offset of the range. Without compare the first run's
// record is copied out and the mask marks the fields equal throughout; with
// compare the record is left alone and the mask marks the fields in which
// some run equals it.
int32_t TxGetStyleInfo(TxDocRef document, const TxRange* range, bool compare, TxStyleInfo* style, TxStyleInfo* mask);
void TxSetStyleInfo(TxDocRef document, const TxRange* range, const TxStyleInfo& style, const TxStyleInfo& mask,
                    int32_t drawMode);
int32_t TxGetParInfo(TxDocRef document, const TxRange* range, bool merge, TxParInfo* par, TxParInfo* mask);
void TxSetParInfo(TxDocRef document, const TxRange* range, const TxParInfo& par, const TxParInfo& mask,
                  int32_t drawMode);
TxParInfo TxGetParInfoAt(TxDocRef document, int32_t offset);

void TxSetTextColor(TxDocRef document, uint8_t red, uint8_t green, uint8_t blue, const TxRange* range, int32_t drawMode);
void TxSetBackColor(TxDocRef document, uint8_t red, uint8_t green, uint8_t blue, const TxRange* range, int32_t drawMode);
bool TxGetTextColor(TxDocRef document, TxColorRef* color);
bool TxGetBackColor(TxDocRef document, TxColorRef* color);
void TxToggleStyleBits(TxDocRef document, uint32_t bits, uint32_t maskBits, const TxRange* range, int32_t drawMode);
void TxSetPointSize(TxDocRef document, int32_t points, const TxRange* range, int32_t drawMode);
bool TxGetPointSize(TxDocRef document, int32_t* points);
void TxGetStyleBits(TxDocRef document, uint32_t* bits, uint32_t* uniform);
void TxSetStyleFlags(TxDocRef document, const TxRange* range, uint32_t keepMask, uint32_t setBits, int32_t drawMode);

// Tabs of the range's paragraphs. A paragraph holding 32 tabs takes no new
// tab, but its tabs can still be replaced and removed. A selector of 0
// skips that paragraph (selectors follow the paragraphs of the range).
void TxSetTab(TxDocRef document, const TxRange* range, const TxTab& tab, int32_t drawMode);
void TxSetTabs(TxDocRef document, const TxRange* range, const std::vector<TxTab>& tabs,
               const std::vector<int32_t>* selectors, int32_t drawMode);
// The union of the tabs (by position, in order of first appearance); a flag
// is -1 when the same tab is in every paragraph of the range that has tabs.
std::vector<TxTab> TxGetTabs(TxDocRef document, const TxRange* range, std::vector<int32_t>* flags);
// One tab into a paragraph record as TxSetTab puts it (a kind of 0 removes
// the tab at its position); whether the record changed.
bool TxApplyTab(TxParInfo& par, const TxTab& tab);
void TxSetTabFlags(TxDocRef document, const TxRange* range, const std::vector<int32_t>& values, bool invalidate,
                   int32_t drawMode);
void TxClearTabFlags(TxDocRef document, const TxRange* range, bool invalidate, int32_t drawMode);

namespace TxFormatDetail {
// The formatting core shared with named styles and font operations.
// `keepLocal` applies a named style so that a run derived from another named
// style keeps its local changes.
// Each redraws the changed text by the draw mode.
void FormatStyleRange(TxDocRef document, const TxRange* range, const TxStyleInfo& style, const TxStyleInfo& mask,
                      bool keepLocal, int32_t drawMode);
void FormatParRange(TxDocRef document, const TxRange* range, const TxParInfo& par, const TxParInfo& mask,
                    int32_t drawMode);
// Changes every paragraph record of the range through `change`, which
// answers whether it changed the copy it was given.
void ChangeParRecords(TxDocRef document, const TxRange* range, const std::function<bool(TxParInfo&, int32_t)>& change,
                      int32_t drawMode, bool invalidate = true);
// The same over the paragraphs that hold any of the ranges, in one pass:
// the runs are tidied and the text marked for layout once.
void ChangeParRecordsInRanges(TxDocRef document, const std::vector<TxRange>& ranges,
                              const std::function<bool(TxParInfo&, int32_t)>& change, int32_t drawMode,
                              bool invalidate = true);
// While it lives, a named style given to text leaves the local changes of
// runs derived from another named style; the document's attributes are
// put back at its end.
class KeepLocalChangesScope {
public:
    explicit KeepLocalChangesScope(TxDocRef document);
    ~KeepLocalChangesScope();
    KeepLocalChangesScope(const KeepLocalChangesScope&) = delete;
    KeepLocalChangesScope& operator=(const KeepLocalChangesScope&) = delete;

private:
    TxDocRef fDocument;
    uint32_t fAttributes2;
};
}  // namespace TxFormatDetail
