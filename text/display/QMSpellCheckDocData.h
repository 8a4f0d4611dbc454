#pragma once

// The spelling state of one text, kept with its display data. The writing
// aids fill it in; until then it is an empty record that keeps its place in
// the stored display data and follows edits by doing nothing.

#include <cstdint>

#include "QMStreamObject.h"

class QMSpellCheckDocData : public QMStreamObject {
public:
    void Read(QMIStream&) override {}
    void Write(QMOStream&) const override {}
    // Text of length delta (negative: deleted) changed at the position.
    virtual void TextShifted(int32_t /*position*/, int32_t /*delta*/) {}
};
