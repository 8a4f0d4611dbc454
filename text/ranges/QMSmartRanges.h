#pragma once

// A stream object holding a vector of ranges and a flag: the script's
// serialisable range list and the base of QMRangeRegion. Stored as the
// count, each range, then the flag.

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
    QMSmartRanges(std::vector<Range> ranges, bool flag) : fRanges(std::move(ranges)), fFlag(flag) {}
    static QMSmartRanges QMSmartRangesFromRanges(std::vector<Range> ranges, bool flag) {
        return QMSmartRanges(std::move(ranges), flag);
    }

    void Read(QMIStream& in) override {
        int32_t count = 0;
        in.ReadInt32(count);
        // Every range takes eight bytes: a count past the data is damage.
        if (count < 0) QMIStream::ThrowCorrupted();
        std::vector<Range> ranges;
        for (int32_t i = 0; i < count; ++i) {
            if (!in.CanRead()) QMIStream::ThrowCorrupted();
            Range range;
            in.ReadRange(range);
            ranges.push_back(range);
        }
        fRanges = std::move(ranges);
        in.ReadBool(fFlag);
    }
    void Write(QMOStream& out) const override {
        out.WriteInt32(static_cast<int32_t>(fRanges.size()));
        for (const Range& range : fRanges) out.WriteRange(range);
        out.WriteBool(fFlag);
    }

    const std::vector<Range>& GetRanges() const { return fRanges; }
    bool GetFlag() const { return fFlag; }

protected:
    std::vector<Range> fRanges;
    bool fFlag = false;
};
