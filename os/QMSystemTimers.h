#pragma once

// Timers of the main thread, tied to no window, on which the periodic and
// one-shot timer invokers are built. A timer is due every interval
// milliseconds of the process clock; the event loop calls DispatchDue when
// the timer it arms for NextDueIn() fires (and tests call it directly after
// moving a fake clock). A timer that fell behind fires once, not once per
// missed interval, so a main thread that was busy gets no burst of calls.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>

#include "QMProcessClock.h"

namespace QMSystemTimers {

using Callback = std::function<void(unsigned id)>;

// Creates a timer that calls callback every interval ms, the first time one
// interval from now. Answers its id (never 0), or 0 when the timer is
// refused: a negative interval or no callback.
unsigned SetTimer(int32_t intervalMs, Callback callback);

// Stops the timer. Unknown ids are ignored. Safe inside a callback, also
// for the timer that is running.
void KillTimer(unsigned id);

// Calls the callback of every timer that is due, earliest first, each at
// most once per call. Timers set by a callback are first considered by the
// next call. Answers how many callbacks ran.
int DispatchDue();

// Milliseconds until the next timer is due (0 when one is due already), or
// nothing when no timer exists.
std::optional<int32_t> NextDueIn();

// Called on the main thread after a timer was set or killed, so that the
// event loop can arm its wake-up for the new NextDueIn(). Null sets none.
void SetChangeHandler(std::function<void()> handler);

}  // namespace QMSystemTimers
