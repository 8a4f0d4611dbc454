#pragma once

// What the go-to dialogs ask of the list they show: go to an entry by its
// name, or step to the next or previous entry from the selection of the
// display.

#include <cstdint>
#include <string>

#include "QMDirection.h"

class QMTextDisplay;

class QMFinder {
public:
    virtual ~QMFinder() = default;
    virtual void FindByName(const std::string& name, QMTextDisplay* display) = 0;
    // `value` is the dialog's own and may be ignored.
    virtual void FindNext(QMDirection direction, QMTextDisplay* display, int32_t value) = 0;
};
