#pragma once

// Small stream objects shared by the stream tests.

#include <cstdint>
#include <string>
#include <vector>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStreamObject.h"

namespace qmtest {

// Writes and reads a run of 32-bit integers. A reader made with more
// defaults than were written keeps the extra ones; one with fewer leaves
// the rest of the record unread.
class IntsObject : public QMStreamObject {
public:
    explicit IntsObject(std::vector<int32_t> values = {}) : fValues(std::move(values)) {}

    void Read(QMIStream& in) override {
        for (auto& v : fValues) in.ReadInt32(v);
    }
    void Write(QMOStream& out) const override {
        for (auto v : fValues) out.WriteInt32(v);
    }

    std::vector<int32_t> fValues;
};

// A record that holds one integer and then a nested record of its own.
class OuterObject : public QMStreamObject {
public:
    void Read(QMIStream& in) override { in.ReadInt32(fValue).ReadObject(fInner); }
    void Write(QMOStream& out) const override { out.WriteInt32(fValue).WriteObject(fInner); }

    int32_t fValue = 0;
    IntsObject fInner{{0}};
};

}  // namespace qmtest
