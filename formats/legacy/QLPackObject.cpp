/*
 * Fills records from packed streams, either one from a whole block or a counted list, for which
 * the prototype makes each record and ReadNested fills it.
 */
#include "QLPackObject.h"

#include <string>

#include "QMException.h"
#include "TxMemory.h"

void QLPackObject::Unpack(QLPackStream&) {}

void QLPackObject::UnpackFromBlock(TxMemoryGlobals* memory, TxBlockRef block) {
    QLPackStream in(memory, block);
    Unpack(in);
}

void QLPackObjectArray::Unpack(TxMemoryGlobals* memory, TxBlockRef block, const QLPackObject& prototype) {
    fRecords.clear();
    QLPackStream in(memory, block);
    const int32_t count = in.ReadInt16();
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<QLPackObject> record = prototype.NewInstance();
        // When this throws, the records read before it stay in fRecords.
        if (!in.ReadNested(*record))
            throw QMFileException("a list of " + std::to_string(count) + " records ends after " +
                                  std::to_string(i) + " of them");
        fRecords.push_back(std::move(record));
    }
}

void QLFontPackObject::Unpack(QLPackStream& in) {
    in.ReadText(name);
    // Items are told apart by position alone, so an unused one must still be consumed or size
    // would be read from the wrong place.
    in.SkipBytes();
    size = in.ReadInt16();
    style = in.ReadInt32();
    color = in.ReadColor();
    alignment = in.ReadInt16();
    in.ReadInt16();
}
