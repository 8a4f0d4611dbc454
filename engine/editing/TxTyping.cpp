#include "TxTyping.h"

#include <algorithm>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxEditInternal_p.h"
#include "TxEditKeys.h"
#include "TxEditRedraw_p.h"
#include "TxMeasure.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxShownLines_p.h"

namespace {

constexpr uint8_t kIgnoredChar = 0;
// A quote that may be the first byte of a multi-byte character.
constexpr uint32_t kQuoteClassMask = kTxClassQuoteMask | kTxClassLeadByte;

// The style typed characters get: the typing style when there is one.
TxStyleInfo TypingStyle(TxDocRef document) {
    int32_t index = TxGetCurrentStyleIndex(document);
    if (index < 0) index = TxGetTypingStyleIndex(document);
    return TxGetStyleRecord(document, index);
}

// Hands the quote at chars[i] to kTxHookSmartQuotes and inserts what it answers.
// Answers how many typed characters the quote took.
int32_t InsertQuote(TxDocRef document, const uint8_t* chars, int32_t i, int32_t length, uint32_t quoteClass,
                    const TxStyleInfo& style, int32_t drawMode) {
    int32_t taken = (quoteClass & kTxClassLeadByte) && i + 1 < length ? 2 : 1;
    uint8_t replacement[4] = {};
    std::copy(chars + i, chars + i + taken, replacement);
    int32_t count = taken;
    TxCallHook<kTxHookSmartQuotes>(document, TxGetSelectionPoint(document), quoteClass & kTxClassQuoteMask,
                                   replacement, &count);
    // The hook's buffer holds three characters; an answer outside that is
    // taken as far as it can be.
    count = std::clamp(count, 0, 3);
    TxInsertRun(replacement, document, &style, 0, count, drawMode);
    return taken;
}

}  // namespace

void TxInsertRun(const uint8_t* chars, TxDocRef document, const TxStyleInfo* style, int32_t start, int32_t count,
                 int32_t drawMode) {
    if (count <= 0 || chars == nullptr) return;
    // A run that starts with the ignored character is refused whole, as
    // TxInsertText refuses such text, before the selection is deleted or a
    // count moves.
    if (chars[start] == kIgnoredChar) return;
    const TxRange selection = TxGetSelectionRange(document);
    bool deleted = selection.start != selection.end;
    if (deleted) TxDeleteText(document, nullptr, 0);
    TxDocLock(document)->changeCount += 1;
    int32_t at = TxGetSelectionPoint(document);
    // What shows before the key, to redraw only what it changed there.
    const TxShownLines shown = drawMode != kTxDrawNothing ? TxShownLines::Read(document) : TxShownLines{};
    TxChangeReport report;
    TxInsertCore(document, chars + start, count, at, drawMode != kTxDrawNothing ? &report : nullptr, kTxInsertFlush);
    bool rebalanced = TxBalanceAfterInsertion(document);
    uint32_t styleFlags = style != nullptr ? style->styleFlags : 0;
    TxRedrawPlan plan = TxPlanTypedRedraw(document, styleFlags, report, drawMode, rebalanced || deleted, at, count);
    shown.Narrow(document, at, count, &plan);
    TxRedrawEdit(document, plan);
}

void TxInsertWithKeys(const uint8_t* chars, TxDocRef document, int32_t length, int32_t flags, int32_t drawMode) {
    if (chars == nullptr || length <= 0) return;
    TxRange selection = TxGetSelectionRange(document);
    if (selection.start == selection.end && drawMode != kTxDrawNothing && !(flags & kTxInsertKeepCaret))
        TxRedrawCaret(kTxCaretHide, document);
    bool smartQuotes = (TxGetAttributes(document) & kTxAttrSmartQuotes) != 0;
    int32_t runStart = 0;
    for (int32_t i = 0; i < length; ++i) {
        uint8_t c = chars[i];
        if (TxIsEditingKey(document, c)) {
            TxStyleInfo style = TypingStyle(document);
            TxInsertRun(chars, document, &style, runStart, i - runStart, drawMode);
            // The caller's Shift and Control bits: an arrow extends the
            // selection or steps by words.
            TxProcessKeyChar(document, chars, i, flags & (kTxKeyExtend | kTxKeyWords), drawMode);
            runStart = i + 1;
            continue;
        }
        if (!smartQuotes) continue;
        TxStyleInfo style = TypingStyle(document);
        uint32_t quoteClass = TxCharacterClass(TxGetGlobals(document), style, chars, length, i, kQuoteClassMask);
        if (!(quoteClass & kTxClassQuoteMask)) continue;
        TxInsertRun(chars, document, &style, runStart, i - runStart, drawMode);
        i += InsertQuote(document, chars, i, length, quoteClass, style, drawMode) - 1;
        runStart = i + 1;
    }
    TxStyleInfo style = TypingStyle(document);
    TxInsertRun(chars, document, &style, runStart, length - runStart, drawMode);
}

void TxInsertPlaceholder(TxDocRef document, int32_t offset, bool redraw) {
    if (offset == -1) offset = TxGetSelectionPoint(document);
    TxFlushPendingText(document);
    TxDocLock(document)->changeCount += 1;
    const uint8_t placeholder[2] = {kIgnoredChar, kIgnoredChar};
    TxChangeReport report;
    TxInsertCore(document, placeholder, 2, offset, redraw ? &report : nullptr, kTxInsertPlaceholder);
    TxBalanceAfterInsertion(document);
    if (redraw) TxRedrawEdit(document, TxPlanRangeRedraw(kTxDrawOffscreen, report.first, report.end, &report));
}
