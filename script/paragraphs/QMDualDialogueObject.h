#pragma once

// The text offset of a dual-dialogue block that was split into plain
// paragraphs, remembered until the block is made again.

#include <cstdint>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStreamObject.h"

class QMDualDialogueObject : public QMStreamObject {
public:
    QMDualDialogueObject() = default;
    explicit QMDualDialogueObject(int32_t value) : fValue(value) {}

    void Read(QMIStream& in) override { in.ReadInt32(fValue); }
    void Write(QMOStream& out) const override { out.WriteInt32(fValue); }

    int32_t GetValue() const { return fValue; }
    void SetValue(int32_t value) { fValue = value; }

private:
    int32_t fValue = 0;
};
