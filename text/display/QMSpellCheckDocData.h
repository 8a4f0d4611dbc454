#pragma once

// The spelling state of one text, kept with its display data: the
// stretches of text and the words the writer told the spelling check to
// ignore. The document file keeps both; the binary record keeps neither
// yet (it stays an empty record that keeps its place in the stored display
// data); the text moves the ignored stretches with its edits (QMTxText).

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "QMGenericRange.h"
#include "QMStreamObject.h"

class QMSpellCheckDocData : public QMStreamObject {
public:
    void Read(QMIStream&) override {}
    void Write(QMOStream&) const override {}
    // Text of length delta (negative: deleted) changed at the position.
    virtual void TextShifted(int32_t /*position*/, int32_t /*delta*/) {}

    // Start inclusive, end exclusive, in the order they were added.
    const std::vector<QMGenericRange<int>>& GetIgnoredRanges() const { return fIgnoredRanges; }
    void SetIgnoredRanges(std::vector<QMGenericRange<int>> ranges) { fIgnoredRanges = std::move(ranges); }
    const std::set<std::string>& GetIgnoredWords() const { return fIgnoredWords; }
    void SetIgnoredWords(std::set<std::string> words) { fIgnoredWords = std::move(words); }

private:
    std::vector<QMGenericRange<int>> fIgnoredRanges;
    std::set<std::string> fIgnoredWords;
};
