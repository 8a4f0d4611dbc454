#pragma once

// A revision view with no sets, for texts whose drawing asks for one.

#include "QMRevisionView.h"

class NoRevisions : public QMRevisionView {
public:
    std::optional<QMRevisionLook> GetActiveLook() const override { return std::nullopt; }
    std::optional<QMRevisionLook> FindLook(int32_t) const override { return std::nullopt; }
    bool GetRevisionMode() const override { return false; }
    bool GetShowAllSets() const override { return false; }
    bool GetShowAllMarks() const override { return false; }
    int32_t GetDisplayMode() const override { return 0; }
};
