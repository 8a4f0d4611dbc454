#pragma once

// The character runs of a text that carry a revision id, as the revision
// and deletion managers walk them: the script text answers it.

#include <cstdint>
#include <optional>

struct QMRevisedRun {
    int32_t start = 0;
    int32_t end = 0;
    int32_t id = 0;
};

class QMRevisedRuns {
public:
    virtual ~QMRevisedRuns() = default;
    // The first run at or after `offset` whose revision id is not 0; none
    // at the end of the text.
    virtual std::optional<QMRevisedRun> FindNextRevisedRun(int32_t offset) const = 0;
};
