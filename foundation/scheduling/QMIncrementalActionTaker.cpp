#include "QMIncrementalActionTaker.h"

bool QMIncrementalActionTaker::TakeAction(int32_t& counter) {
    if (fDone) {
        return false;
    }
    // The depth comes down also when a step throws; a depth left raised
    // would make every later call answer "more" without working, and a
    // runner looping until "no more" would never end.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(fDepth);
    if (fDepth > 1) {
        return true;
    }
    return DoStep(counter);
}

void QMIncrementalActionTaker::SetDone(bool done) {
    fDone = done;
    if (done) {
        OnDone();
    }
}
