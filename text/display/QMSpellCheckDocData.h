#pragma once

// The spelling state of one text, kept with its display data: the
// stretches of text and the words the writer told the spelling check to
// ignore. The text moves the ignored stretches with its edits (QMTxText).
//
// Record: the ignored stretches as one record (a flag, always false, a
// 32-bit count, then each stretch's start and end), then the ignored words
// in sorted order as a counted string vector (a 32-bit count, then each
// word as a string). An empty record, as earlier versions wrote, reads as
// nothing ignored.

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "QMGenericRange.h"
#include "QMStreamObject.h"

class QMSpellCheckDocData : public QMStreamObject {
public:
    QMSpellCheckDocData() : fId(NextId()) {}
    // A copy holds the same words but is a text's data of its own.
    QMSpellCheckDocData(const QMSpellCheckDocData& other)
        : QMStreamObject(other), fIgnoredRanges(other.fIgnoredRanges), fIgnoredWords(other.fIgnoredWords), fId(NextId()) {}
    QMSpellCheckDocData& operator=(const QMSpellCheckDocData& other) {
        fIgnoredRanges = other.fIgnoredRanges;
        fIgnoredWords = other.fIgnoredWords;
        return *this;
    }

    // Names this data for as long as the process runs, never reused (the
    // spelling engine notes whose ignored words it holds by it).
    uint64_t GetId() const { return fId; }

    // Replaces both lists; a damaged record ("Corrupted file") leaves them
    // as they were.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;
    // Text of length delta (negative: deleted) changed at the position.
    virtual void TextShifted(int32_t /*position*/, int32_t /*delta*/) {}

    // Start inclusive, end exclusive, in the order they were added.
    const std::vector<QMGenericRange<int>>& GetIgnoredRanges() const { return fIgnoredRanges; }
    void SetIgnoredRanges(std::vector<QMGenericRange<int>> ranges) { fIgnoredRanges = std::move(ranges); }
    const std::set<std::string>& GetIgnoredWords() const { return fIgnoredWords; }
    void SetIgnoredWords(std::set<std::string> words) { fIgnoredWords = std::move(words); }

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
    std::vector<QMGenericRange<int>> fIgnoredRanges;
    std::set<std::string> fIgnoredWords;
    uint64_t fId;
};
