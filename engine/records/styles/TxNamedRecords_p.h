#pragma once

// The operations on named styles and named paragraph formats that are the
// same for both kinds: finding, counting and matching named records in
// their list. Private to the named-style code.

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "TxFormat.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"

namespace TxNamedRecords {

// What the named-record operations need of each kind: styles and paragraph
// formats are named the same way, in their own lists.
template <class Record>
struct NamedKind;

template <>
struct NamedKind<TxStyleInfo> {
    static TxBlockRef List(TxDocRef document) { return TxLists::Of(document).styles; }
    static TxStyleInfo& At(TxBlockRef list, int32_t i) { return TxLists::Style(list, i); }
    static void ClearMask(TxStyleInfo* mask) { TxClearStyleInfo(mask, 0xFF); }
    static void GetRange(TxDocRef document, const TxRange* range, TxStyleInfo* record, TxStyleInfo* mask) {
        TxGetStyleInfo(document, range, false, record, mask);
    }
    // Never compared by a search: the id, the metrics the font procedure
    // fills, the cached font and three further values.
    static void Unselect(TxStyleInfo* select) {
        select->namedStyleId = 0;
        select->ascent = select->descent = 0;
        select->platformFont = 0;
        select->fontCacheIndex = 0;
        std::fill(std::begin(select->values188), std::end(select->values188), 0);
    }
    // The bytes of the record a search compares.
    static constexpr size_t kComparedBytes = 292;
};

template <>
struct NamedKind<TxParInfo> {
    static TxBlockRef List(TxDocRef document) { return TxLists::Of(document).pars; }
    static TxParInfo& At(TxBlockRef list, int32_t i) { return TxLists::Par(list, i); }
    static void ClearMask(TxParInfo* mask) { TxClearParInfo(mask, 0xFF); }
    static void GetRange(TxDocRef document, const TxRange* range, TxParInfo* record, TxParInfo* mask) {
        TxGetParInfo(document, range, false, record, mask);
    }
    static void Unselect(TxParInfo* select) { select->namedStyleId = 0; }
    static constexpr size_t kComparedBytes = 664;
};

bool IsNamed(const auto& record) { return (record.recordState & kTxRecordNamedStyle) != 0; }

// The index of the named record `id` in its list, or -1.
template <class Record>
int32_t FindNamed(TxBlockRef list, int32_t id) {
    if (id <= 0) return -1;
    for (int32_t i = 0, n = TxGetBlockCount(list); i < n; ++i) {
        const Record& r = NamedKind<Record>::At(list, i);
        if (IsNamed(r) && r.namedStyleId == id) return i;
    }
    return -1;
}

template <class Record>
int32_t MaxNamedId(TxDocRef document) {
    const TxBlockRef list = NamedKind<Record>::List(document);
    int32_t max = 0;
    for (int32_t i = 0, n = TxGetBlockCount(list); i < n; ++i) {
        const Record& r = NamedKind<Record>::At(list, i);
        if (IsNamed(r)) max = std::max(max, r.namedStyleId);
    }
    return max;
}

template <class Record>
bool GetNamed(TxDocRef document, int32_t id, Record* out) {
    const TxBlockRef list = NamedKind<Record>::List(document);
    const int32_t index = FindNamed<Record>(list, id);
    if (index < 0) return false;
    if (out) *out = NamedKind<Record>::At(list, index);
    return true;
}

// The id of the n-th named record in list order, or 0.
template <class Record>
int32_t NamedByIndex(TxDocRef document, int32_t n, Record* out) {
    const TxBlockRef list = NamedKind<Record>::List(document);
    for (int32_t i = 0, count = TxGetBlockCount(list); i < count; ++i) {
        const Record& r = NamedKind<Record>::At(list, i);
        if (!IsNamed(r) || n-- != 0) continue;
        if (out) *out = r;
        return r.namedStyleId;
    }
    return 0;
}

template <class Record>
int32_t CountNamed(TxDocRef document) {
    int32_t n = 0;
    while (NamedByIndex<Record>(document, n, nullptr) != 0) ++n;
    return n;
}

// The named record all of the range is based on; false when it differs.
template <class Record>
bool RangeNamedId(TxDocRef document, const TxRange* range, int32_t* id) {
    Record record{}, mask{};
    NamedKind<Record>::GetRange(document, range, &record, &mask);
    *id = std::abs(record.namedStyleId);
    return mask.namedStyleId != 0;
}

// The first named record equal to `record` in every byte `mask` selects.
template <class Record>
int32_t FindMatchingNamed(TxDocRef document, const Record& record, const Record* mask) {
    using Kind = NamedKind<Record>;
    Record select;
    if (mask) select = *mask;
    else Kind::ClearMask(&select);
    Kind::Unselect(&select);
    const TxBlockRef list = Kind::List(document);
    for (int32_t i = 0, n = TxGetBlockCount(list); i < n; ++i) {
        const Record& r = Kind::At(list, i);
        if (!IsNamed(r)) continue;
        Record differs;
        Kind::ClearMask(&differs);
        TxMaskCompare(r, record, &differs);
        const uint8_t* d = reinterpret_cast<const uint8_t*>(&differs);
        const uint8_t* m = reinterpret_cast<const uint8_t*>(&select);
        bool equal = true;
        for (size_t b = 0; b < Kind::kComparedBytes && equal; ++b) equal = !(m[b] && !d[b]);
        if (equal) return r.namedStyleId;
    }
    return 0;
}

}  // namespace TxNamedRecords
