#pragma once

// A long job done in steps (exports, imports, reports, statistics), driven
// by a runner that calls TakeAction until it answers false and reports the
// steps as progress.

#include <cstdint>

class QMIncrementalActionTaker {
public:
    virtual ~QMIncrementalActionTaker() = default;

    // Not used by any job; kept as a hook.
    virtual void Prepare(int32_t) {}
    // Does the next piece of work, adds the steps done to counter and
    // answers whether more remains.
    virtual bool DoStep(int32_t& counter) = 0;
    // The total number of steps the job will report.
    virtual int32_t GetStepCount() = 0;
    virtual void OnDone() = 0;

    // False once the job is done. A call from inside the job's own DoStep
    // answers true at once and does nothing.
    bool TakeAction(int32_t& counter);

    bool IsDone() const { return fDone; }
    // Stores the flag; calls OnDone whenever it is set to true.
    void SetDone(bool done);
    int32_t StepCount() { return GetStepCount(); }

private:
    bool fDone = false;
    int fDepth = 0;
};
