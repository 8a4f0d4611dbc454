#pragma once

// An idle-time worker over one text: the ranges still to be processed wait
// in two pending sets (the flag of AddPendingRange chooses), which the
// processor works through at idle time. While suspended it takes no ranges.

#include <memory>
#include <vector>

#include "QMGenericRange.h"

class QMSpellCheck;

class QMTextProcessor {
public:
    virtual ~QMTextProcessor() = default;

    void AddPendingRange(const QMGenericRange<int>& range, bool secondSet);
    const std::vector<QMGenericRange<int>>& GetPendingRanges(bool secondSet) const {
        return secondSet ? fSecond : fFirst;
    }
    void SetSuspended(bool suspended) { fSuspended = suspended; }
    bool IsSuspended() const { return fSuspended; }

private:
    std::vector<QMGenericRange<int>> fFirst;
    std::vector<QMGenericRange<int>> fSecond;
    bool fSuspended = false;
};

// A processor that checks spelling through its spell check (never empty).
class QMSpellCheckProcessor : public QMTextProcessor {
public:
    explicit QMSpellCheckProcessor(std::shared_ptr<QMSpellCheck> spellCheck) : fSpellCheck(std::move(spellCheck)) {}
    QMSpellCheck& GetSpellCheck() const { return *fSpellCheck; }

private:
    std::shared_ptr<QMSpellCheck> fSpellCheck;
};
