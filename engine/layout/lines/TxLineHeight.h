#pragma once

// The height of a line as its pieces are added: each piece's style may
// raise the line's largest ascent, descent or leading, which lowers the
// baseline of every piece before it. The style given is the one the line
// shows (a based-on or relatively sized style already resolved).

#include <cstdint>

#include "TxLineRecord.h"
#include "TxParInfo.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

// The largest ascent, descent and leading over the line's pieces so far.
struct TxLineHeight {
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t leading = 0;
};

// Folds `piece`'s style into the line. `earlier` pieces (count `earlierCount`,
// just before `piece`) move with the line's new bottom and baseline; the
// line rectangle's bottom becomes its top plus the height.
void TxAccumulateLineHeight(TxLineHeight* height, const TxStyleInfo& style, const TxParInfo& format, TxLineRecord* piece,
                            TxLineRecord* earlier, int32_t earlierCount, TxRect* line);
