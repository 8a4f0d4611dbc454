#pragma once

// A stream object holding a list of ranges and a flag whose meaning
// belongs to the owner: the serialisable range list of the script's
// ignored stretches and the base of QMRangeRegion. Stored as the flag, a
// 32-bit count, then each range (start, end) in list order.
//
// AddRange keeps a list sorted by start when it was sorted before: a new
// range goes after every range whose start is not greater than its own,
// then the list is tidied (RemoveEmpty here; QMRangeRegion merges).

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStreamObject.h"

template <class Range>
class QMSmartRanges : public QMStreamObject {
public:
    QMSmartRanges() = default;
    explicit QMSmartRanges(bool flag) : fFlag(flag) {}
    QMSmartRanges(std::vector<Range> ranges, bool flag) : fRanges(std::move(ranges)), fFlag(flag) {}
    static QMSmartRanges QMSmartRangesFromRanges(std::vector<Range> ranges, bool flag) {
        return QMSmartRanges(std::move(ranges), flag);
    }

    // Empties the list first. A count that is negative or runs past the
    // data is damage (every range takes eight bytes), and the list stays
    // as it was.
    void Read(QMIStream& in) override {
        bool flag = false;
        in.ReadBool(flag);
        int32_t count = 0;
        in.ReadInt32(count);
        if (count < 0) QMIStream::ThrowCorrupted();
        std::vector<Range> ranges;
        for (int32_t i = 0; i < count; ++i) {
            if (!in.CanRead()) QMIStream::ThrowCorrupted();
            Range range;
            in.ReadRange(range);
            ranges.push_back(range);
        }
        fRanges = std::move(ranges);
        fFlag = flag;
    }
    void Write(QMOStream& out) const override {
        out.WriteBool(fFlag);
        out.WriteInt32(static_cast<int32_t>(fRanges.size()));
        for (const Range& range : fRanges) out.WriteRange(range);
    }

    // The list's tidying: here every empty range goes, the others keep
    // their order.
    virtual void RemoveEmpty() {
        std::erase_if(fRanges, [](const Range& r) { return r.IsEmpty(); });
    }
    void AddRange(const Range& range) {
        const auto at = std::find_if(fRanges.begin(), fRanges.end(),
                                     [&](const Range& r) { return r.GetStart() > range.GetStart(); });
        fRanges.insert(at, range);
        RemoveEmpty();
    }

    const std::vector<Range>& GetRanges() const { return fRanges; }
    void SetRanges(std::vector<Range> ranges) { fRanges = std::move(ranges); }
    bool GetFlag() const { return fFlag; }
    bool IsEmpty() const { return fRanges.empty(); }
    void Clear() { fRanges.clear(); }

protected:
    std::vector<Range> fRanges;
    bool fFlag = false;
};
