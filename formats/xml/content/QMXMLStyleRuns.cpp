#include "QMXMLStyleRuns.h"

#include <algorithm>

#include "QMFontStyle.h"
#include "QMRangeSpec.h"
#include "QMStyleRunWalker.h"
#include "QMTxText.h"

namespace {

// The adornment of text that no mark is drawn on.
constexpr int32_t kUnmarked = 0;

// The format of the walker's run. The revision set and the drawing mark
// are style attributes 28 and 29, which are no style bits.
QMFontDesc FontOf(const QMStyleRunWalker& run) {
    return QMFontDesc::QMFontDescFromSpec(QMFontSpec(run.GetFontName(), run.GetPointSize(),
                                                     run.GetStyleBits() & QMFontStyle::kAllStyles,
                                                     run.GetTextColor(), run.GetBackgroundColor(),
                                                     run.GetRunStyleField(), run.GetAttribute29()));
}

}  // namespace

// Misspelling marks are no part of the writer's format: the checker sets
// them as it reaches each part of the text, so a file that kept them would
// depend on how far the checker had got (two copies of one script would
// save different files). Runs that differ only by the mark are one run.
QMXMLStyleRuns::QMXMLStyleRuns(QMTxText& text) {
    QMStyleRunWalker runs(text, QMRangeSpec(0, text.GetTextLength()));
    while (runs.Next()) {
        QMXMLStyleRun run{runs.GetRunRange(), FontOf(runs), runs.GetEmbedReference() != 0};
        run.font.SetAdornmentStyle(kUnmarked);
        if (!fRuns.empty()) {
            QMXMLStyleRun& last = fRuns.back();
            if (!last.object && !run.object && last.range.GetEnd() == run.range.GetStart() &&
                last.font.Equals(run.font)) {
                last.range = QMGenericRange<int>(last.range.GetStart(), run.range.GetEnd());
                continue;
            }
        }
        fRuns.push_back(run);
    }
}

std::vector<QMXMLStyleRun> QMXMLStyleRuns::Within(QMGenericRange<int> range) const {
    std::vector<QMXMLStyleRun> within;
    if (range.GetStart() >= range.GetEnd()) return within;
    auto run = std::upper_bound(fRuns.begin(), fRuns.end(), range.GetStart(),
                                [](int32_t offset, const QMXMLStyleRun& r) { return offset < r.range.GetEnd(); });
    for (; run != fRuns.end() && run->range.GetStart() < range.GetEnd(); ++run)
        within.push_back({QMGenericRange<int>(std::max(run->range.GetStart(), range.GetStart()),
                                              std::min(run->range.GetEnd(), range.GetEnd())),
                          run->font, run->object});
    return within;
}
