#pragma once

// Command identifiers mapped to the makers of their commands. A factory
// answers the commands of its own layer itself and keeps a table for those
// of the subsystems above it (find and spelling, the navigator, the view
// commands), which add their makers at start-up: a factory cannot name a
// command its layer cannot see.

#include <cstdint>
#include <functional>
#include <map>

#include "QMCommand.h"

class QMTextPane;

class QMCommandTable {
public:
    // The pane is null for factories that serve no pane.
    using Maker = std::function<QMCommand(int32_t commandID, QMTextPane* pane)>;

    // A later maker for an identifier replaces the earlier one.
    void Add(int32_t commandID, Maker maker);
    void AddRange(int32_t first, int32_t last, const Maker& maker);
    void Clear() { fMakers.clear(); }

    bool Contains(int32_t commandID) const { return fMakers.count(commandID) != 0; }
    // An empty command for an identifier the table does not hold.
    QMCommand Make(int32_t commandID, QMTextPane* pane) const;

private:
    std::map<int32_t, Maker> fMakers;
};
