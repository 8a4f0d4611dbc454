#include "QMWaitCursor.h"

#include "QMUserLiason.h"

QMWaitCursor::QMWaitCursor() {
    if (auto* liason = QMUserLiason::Instance()) liason->BeginWaitCursor();
}

QMWaitCursor::~QMWaitCursor() {
    // Ending the cursor runs while an operation unwinds; a failure here must
    // not replace the failure that is already travelling.
    try {
        if (auto* liason = QMUserLiason::Instance()) liason->EndWaitCursor();
    } catch (...) {
    }
}
