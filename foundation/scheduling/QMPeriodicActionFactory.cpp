/*
 * Converts a rate into a timer interval and refuses rates outside the range.
 */
#include "QMPeriodicActionFactory.h"

#include <cmath>
#include <string>

#include "QMException.h"

int QMPeriodicActionFactory::IntervalForRate(double rate) {
    // Written so that NaN fails the test too.
    if (!(rate > 0.0 && rate <= 1000.0)) {
        throw QMException("A periodic action needs a rate above 0 and at most 1000 runs a second, not " +
                              std::to_string(rate),
                          0);
    }
    // A rate of 3 gives 333, and the top rate of 1000 still gives 1.
    return static_cast<int>(std::trunc(1000.0 / rate));
}
