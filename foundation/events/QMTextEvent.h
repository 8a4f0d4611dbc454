#pragma once

// A text object's report of what changed since its last report. The
// change bits belong to the text model; the event only carries them.

#include <cstdint>

#include "QMEvent.h"

class QMTextEvent : public QMEvent {
public:
    // No modifiers, the current clock.
    explicit QMTextEvent(int32_t changes);
    ~QMTextEvent() override;

    int32_t GetChanges() const { return fChanges; }

private:
    int32_t fChanges;
};
