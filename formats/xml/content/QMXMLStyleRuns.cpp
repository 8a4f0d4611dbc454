#include "QMXMLStyleRuns.h"

#include <algorithm>

#include "QMFontStyle.h"
#include "QMRangeSpec.h"
#include "QMStyleRunWalker.h"
#include "QMTxText.h"

namespace {

// The format of the walker's run. The revision set and the drawing mark
// are style attributes 28 and 29, which are no style bits.
QMFontDesc FontOf(const QMStyleRunWalker& run) {
    return QMFontDesc::QMFontDescFromSpec(QMFontSpec(run.GetFontName(), run.GetPointSize(),
                                                     run.GetStyleBits() & QMFontStyle::kAllStyles,
                                                     run.GetTextColor(), run.GetBackgroundColor(),
                                                     run.GetRunStyleField(), run.GetAttribute29()));
}

}  // namespace

QMXMLStyleRuns::QMXMLStyleRuns(QMTxText& text) {
    QMStyleRunWalker runs(text, QMRangeSpec(0, text.GetTextLength()));
    while (runs.Next()) fRuns.push_back({runs.GetRunRange(), FontOf(runs), runs.GetEmbedReference() != 0});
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
