/*
 * Gathers the style runs that overlap a range, then steps an index over them and answers the
 * formats at the current one. The constructor keeps its own list of runs, but the format getters
 * fetch their records from the engine document at each call. They index the list without a check,
 * so a successful Next or Previous has to come first.
 */
#include "QMStyleRunWalker.h"

#include <algorithm>
#include <cstdlib>

#include "QMRangeSpec.h"
#include "QMTxConversions.h"
#include "QMTxText.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxUtilities.h"

QMStyleRunWalker::QMStyleRunWalker(QMTxText& text, const QMRangeSpec& range) : fText(&text) {
    const QMGenericRange<int> resolved = text.ResolveRange(range);
    fStart = std::clamp(resolved.GetStart(), 0, text.GetTextLength());
    // Clamped against the start already clamped, so the range never turns negative: in a text of
    // 100, a range of 120 to 150 becomes 100 to 100.
    fEnd = std::clamp(resolved.GetEnd(), fStart, text.GetTextLength());
    // The run list stays empty, and both Next and Previous then answer false.
    if (fStart >= fEnd) return;
    const std::vector<TxStyleRun> runs = TxGetRuns(text.GetEngineDocument(), TxRunKind::Style);
    // A run ends where the next entry begins, so the last entry only closes the one before it.
    // With entries at 0, 10, 25 and 40 and a range of 10 to 30, the runs at 10 and 25 are kept;
    // the one at 0 ends at 10 and only touches the range.
    for (size_t i = 0; i + 1 < runs.size(); ++i)
        if (runs[i + 1].offset > fStart && runs[i].offset < fEnd) fRuns.push_back(runs[i]);
}

bool QMStyleRunWalker::Next() {
    // The index stops at the list's size, from where Previous goes to the last run.
    if (fCurrent >= int32_t(fRuns.size())) return false;
    ++fCurrent;
    return IsValid();
}

bool QMStyleRunWalker::Previous() {
    // From before the first run it jumps to the last, so a new walker can go backwards at once:
    // three runs are visited as 2, 1, 0.
    fCurrent = fCurrent < 0 ? int32_t(fRuns.size()) - 1 : fCurrent - 1;
    // Next stays false from here, while another Previous starts again at the last run.
    if (fCurrent < 0) fCurrent = int32_t(fRuns.size());  // past both ends
    return IsValid();
}

int32_t QMStyleRunWalker::GetRunStart() const { return std::max(fRuns[size_t(fCurrent)].offset, fStart); }

int32_t QMStyleRunWalker::GetRunEnd() const {
    // The last run kept has no follower in the list, so it ends with the range.
    if (size_t(fCurrent) + 1 < fRuns.size()) return std::min(fRuns[size_t(fCurrent) + 1].offset, fEnd);
    return fEnd;
}

TxStyleInfo QMStyleRunWalker::Style() const {
    return TxGetStyleRecord(fText->GetEngineDocument(), fRuns[size_t(fCurrent)].index);
}

TxParInfo QMStyleRunWalker::Paragraph() const {
    const TxDocRef document = fText->GetEngineDocument();
    // A style run may span several paragraphs; the paragraph at its clipped start answers for all
    // of it.
    return TxGetParRecord(document, TxParIndexAt(document, GetRunStart()));
}

std::string QMStyleRunWalker::GetFontName() const {
    const TxFontInfo font = TxGetFontRecord(fText->GetEngineDocument(), Style().fontIndex);
    // The first byte of the name is its length and the characters follow it; the cap keeps a large
    // length byte from reading past the name's bytes.
    return std::string(reinterpret_cast<const char*>(font.faceName + 1),
                       std::min<size_t>(font.faceName[0], kTxFontNameBytes - 1));
}

int32_t QMStyleRunWalker::GetPointSize() const { return TxPointSizeInForce(Style()); }

int32_t QMStyleRunWalker::GetPitchAndFamily() const {
    return TxGetFontRecord(fText->GetEngineDocument(), Style().fontIndex).pitchAndFamily;
}

int32_t QMStyleRunWalker::GetStyleBits() const { return int32_t(TxMaskToBits(Style())); }
bool QMStyleRunWalker::IsAllCaps() const { return Style().attributes[kTxAttrAllCaps] != 0; }
bool QMStyleRunWalker::IsAllLowerCase() const { return Style().attributes[kTxAttrAllLower] != 0; }
int32_t QMStyleRunWalker::GetRunStyleField() const { return Style().attributes[28]; }
int32_t QMStyleRunWalker::GetAttribute29() const { return Style().attributes[29]; }
QMColor QMStyleRunWalker::GetTextColor() const { return QMColorFromEngineColor(Style().textColor); }
QMColor QMStyleRunWalker::GetBackgroundColor() const { return QMColorFromEngineColor(Style().backColor); }
uint32_t QMStyleRunWalker::GetEmbedReference() const { return Style().embedRef; }

QMStyleSheetID QMStyleRunWalker::GetStyleSheetID() const {
    // Both ids go out as magnitudes, so -7 becomes 7. The consistent flag is set without comparing
    // the paragraph with its style.
    return QMStyleSheetID::QMStyleSheetIDWithValues(std::abs(Style().namedStyleId), std::abs(Paragraph().namedStyleId),
                                                    true);
}

int32_t QMStyleRunWalker::GetAlignment() const { return Paragraph().justification; }
int32_t QMStyleRunWalker::GetLeftIndent() const { return Paragraph().leftIndent; }
int32_t QMStyleRunWalker::GetRightIndent() const { return Paragraph().rightIndent; }
int32_t QMStyleRunWalker::GetFirstIndent() const { return Paragraph().firstIndent; }
int32_t QMStyleRunWalker::GetSpaceBefore() const { return Paragraph().spaceBefore; }

int32_t QMStyleRunWalker::GetSpacingCode() const {
    const TxFixed spacing = Paragraph().lineSpacing;
    // The engine lays a factor of 0 out as single spacing too.
    if (spacing == 0 || spacing == 0x10000) return 1;
    // The match is exact in 16.16 fixed point: 0x18000 is 1.5, and 0x20000, double spacing, falls
    // through to 3.
    if (spacing == 0x18000) return 2;
    return 3;
}
