#pragma once

// Walks the style runs of a range of a text, forwards or backwards, and
// answers the formats of the current run: how exporters and writers read a
// text run by run. A run is handed out clipped to the range. The walker
// reads the runs as they are when it starts: the text must not be edited
// while it walks.

#include <cstdint>
#include <string>
#include <vector>

#include "QMColor.h"
#include "QMGenericRange.h"
#include "QMStyleSheetID.h"
#include "TxFontInfo.h"
#include "TxParInfo.h"
#include "TxStyleInfo.h"
#include "TxStyleRun.h"

class QMRangeSpec;
class QMTxText;

class QMStyleRunWalker {
public:
    QMStyleRunWalker(QMTxText& text, const QMRangeSpec& range);

    // Moves to the next (or, from the end, the previous) run; false when
    // there is none.
    bool Next();
    bool Previous();
    // Back to before the first run.
    void Reset() { fCurrent = -1; }
    bool IsValid() const { return fCurrent >= 0 && fCurrent < int32_t(fRuns.size()); }

    int32_t GetRunStart() const;
    int32_t GetRunEnd() const;
    int32_t GetRunLength() const { return GetRunEnd() - GetRunStart(); }
    QMGenericRange<int> GetRunRange() const { return QMGenericRange<int>(GetRunStart(), GetRunEnd()); }

    std::string GetFontName() const;
    int32_t GetPointSize() const;
    int32_t GetPitchAndFamily() const;
    int32_t GetStyleBits() const;
    bool IsAllCaps() const;
    bool IsAllLowerCase() const;
    // Style attributes 28 and 29.
    int32_t GetRunStyleField() const;
    int32_t GetAttribute29() const;
    QMColor GetTextColor() const;
    QMColor GetBackgroundColor() const;
    // The embedded object of the run; 0 for text.
    uint32_t GetEmbedReference() const;
    QMStyleSheetID GetStyleSheetID() const;
    int32_t GetAlignment() const;
    int32_t GetLeftIndent() const;
    // As the engine keeps it: from the right edge.
    int32_t GetRightIndent() const;
    int32_t GetFirstIndent() const;
    int32_t GetSpaceBefore() const;
    // 1 single, 2 one and a half, 3 any other spacing.
    int32_t GetSpacingCode() const;

private:
    TxStyleInfo Style() const;
    TxParInfo Paragraph() const;

    QMTxText* fText;  // not owned
    int32_t fStart;
    int32_t fEnd;
    std::vector<TxStyleRun> fRuns;  // the runs over the range, with the one after them
    int32_t fCurrent = -1;
};
