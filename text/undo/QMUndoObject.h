#pragma once

// One undo record of the program's undo manager. Undo answers the record
// that redoes it (owned by the caller). While its action is open the
// edited object adds steps to it; a following action may merge into it.

#include <cstdint>
#include <memory>
#include <string>

#include "TxTypes.h"

// The values of one recorded step; which of them count depends on the kind.
struct QMUndoStepValues {
    int32_t first = 0;   // a key, a start, a length
    int32_t second = 0;  // an end, an offset
    const std::string* typed = nullptr;  // a typed string, when no key is given
    TxDocRef source = 0;                 // the document being pasted
};

class QMUndoObject {
public:
    virtual ~QMUndoObject() = default;
    virtual std::unique_ptr<QMUndoObject> Undo() = 0;
    virtual std::string GetName() const { return std::string(); }
    virtual void AddKeyStroke(int32_t /*kind*/, const QMUndoStepValues& /*values*/) {}
    virtual bool IsEmpty() const { return true; }
    // Whether an action with this id, opening now, joins `candidate`.
    virtual bool CanMerge(int32_t /*actionID*/, QMUndoObject& /*candidate*/) { return false; }
};
