#pragma once

// The style runs of a whole text, read once for a write: each run's range,
// its character format and whether it holds an embedded object. A
// paragraph takes the runs over its range, clipped to it. (Asking the text
// for each paragraph's runs, or each run's format, walks the text's whole
// run list each time.)

#include <vector>

#include "QMFontDesc.h"
#include "QMGenericRange.h"

class QMTxText;

struct QMXMLStyleRun {
    QMGenericRange<int> range;
    // Every attribute valid, as the text answers for a range of one run.
    QMFontDesc font;
    bool object = false;
};

class QMXMLStyleRuns {
public:
    explicit QMXMLStyleRuns(QMTxText& text);

    // The runs that meet the range, clipped to it; none for an empty range.
    std::vector<QMXMLStyleRun> Within(QMGenericRange<int> range) const;

private:
    std::vector<QMXMLStyleRun> fRuns;  // in text order
};
