#pragma once

// The revised character runs of a script text: the engine's style runs
// whose revision attribute names a set, walked from an offset on.

#include <optional>

#include "QMRevisedRuns.h"

class QMTxText;

class QMSPTextRevisedRuns : public QMRevisedRuns {
public:
    explicit QMSPTextRevisedRuns(const QMTxText& text) : fText(text) {}

    // The run that holds `offset` or the first after it, cut to start no
    // earlier than `offset`.
    std::optional<QMRevisedRun> FindNextRevisedRun(int32_t offset) const override;

private:
    const QMTxText& fText;
};
