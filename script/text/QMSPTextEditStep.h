#pragma once

// One step of a script text edit made of several base edits: drawing waits
// until the step ends (a text beneath that draws nothing has nothing to
// hold) and the edits are one undo step (where the text keeps undo).

#include <cstdint>
#include <optional>

#include "QMTextUpdateHold.h"
#include "QMUndoable.h"

class QMSPTextBase;

class QMSPTextEditStep {
public:
    QMSPTextEditStep(QMSPTextBase& base, int32_t actionID);
    ~QMSPTextEditStep();
    QMSPTextEditStep(const QMSPTextEditStep&) = delete;
    QMSPTextEditStep& operator=(const QMSPTextEditStep&) = delete;

private:
    std::optional<QMTextUpdateHold> fHold;
    std::optional<QMUndoActionScope> fStep;
};
