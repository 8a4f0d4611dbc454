/*
 * Finds the maker stored for an identifier and passes that identifier on to it, so one maker can
 * serve a whole range.
 */
#include "QMCommandTable.h"

void QMCommandTable::Add(int32_t commandID, Maker maker) { fMakers[commandID] = std::move(maker); }

void QMCommandTable::AddRange(int32_t first, int32_t last, const Maker& maker) {
    for (int32_t id = first; id <= last; ++id) fMakers[id] = maker;
}

QMCommand QMCommandTable::Make(int32_t commandID, QMTextPane* pane) const {
    const auto found = fMakers.find(commandID);
    return found == fMakers.end() ? QMCommand() : found->second(commandID, pane);
}
