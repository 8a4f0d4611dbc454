#pragma once

// The records of older (version-4) documents: everything a script keeps
// beside its engine text (elements, macros, Typefill names, page layout
// ...), each packed with the engine's number codec as one item of the
// engine file or nested inside another record. Every record reads itself
// from a packed stream in its fixed item order; none is ever written.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QLPackStream.h"
#include "TxTypes.h"

class TxMemoryGlobals;

class QLPackObject {
public:
    virtual ~QLPackObject() = default;
    void SetName(const std::string& name) { fName = name; }
    std::string GetName() const { return fName; }
    // Reads the record's items in their order; the base reads nothing.
    virtual void Unpack(QLPackStream& in);
    // A new record of the same class in its default state.
    virtual std::unique_ptr<QLPackObject> NewInstance() const = 0;

    // One record from a whole item.
    void UnpackFromBlock(TxMemoryGlobals* memory, TxBlockRef block);

private:
    std::string fName;
};

// An owning list of records of one kind: a 16-bit count, then each record
// as a nested item. A count below 1 gives an empty list. A list whose item
// ends before its count of records is damaged and refused: its records
// would otherwise be made up.
class QLPackObjectArray {
public:
    void Unpack(TxMemoryGlobals* memory, TxBlockRef block, const QLPackObject& prototype);
    int32_t GetCount() const { return static_cast<int32_t>(fRecords.size()); }
    const QLPackObject& At(int32_t index) const { return *fRecords.at(static_cast<size_t>(index)); }
    template <class Record>
    const Record& As(int32_t index) const {
        return static_cast<const Record&>(At(index));
    }

private:
    std::vector<std::unique_ptr<QLPackObject>> fRecords;
};

// A font; only ever nested inside another record.
class QLFontPackObject : public QLPackObject {
public:
    void Unpack(QLPackStream& in) override;
    std::unique_ptr<QLPackObject> NewInstance() const override { return std::make_unique<QLFontPackObject>(); }

    QLText name;
    int32_t size = 0;
    int32_t style = 0;  // the style bits of the font the record describes
    QMColor color;
    int32_t alignment = 0;  // paragraph alignment, used by elements only
};
