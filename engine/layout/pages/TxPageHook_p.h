#pragma once

// Private to the engine: what the default page hook shares with the calling
// of page hooks and the stretches their layouts build.

#include <cstdint>

#include "TxTypes.h"

namespace TxPageHookDetail {

// Sends the paragraph (or run) whose first line starts at `offset` to the
// next container: the blocks from the one holding it up to `blockIndex`
// are laid out again with the forced-break offset set. In the block holding
// it only the lines from that line on are built again: the lines before
// stay where they are, and with them every paragraph or run that an
// earlier call sent on. Answers the start of the earliest block laid out
// again.
int32_t SendOn(TxDocRef document, int32_t blockIndex, int32_t offset);

}  // namespace TxPageHookDetail
