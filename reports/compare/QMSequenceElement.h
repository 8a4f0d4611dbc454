#pragma once

// The elements two scripts are compared by: paragraphs, and inside
// stretches that differ, words. Two elements are the same when their texts
// are byte for byte equal; where they came from takes no part.

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

class QMScript;
class QMTxText;

// Where an element came from, and the kind of text the compare writes it
// as.
namespace QMSequenceSource {
inline constexpr int32_t kSecond = 0;   // the newer script: added text
inline constexpr int32_t kFirst = 1;    // the older script: removed text
inline constexpr int32_t kMatched = 2;  // in a list of matches: unchanged text
}  // namespace QMSequenceSource

class QMSequenceElement {
public:
    QMSequenceElement() = default;
    virtual ~QMSequenceElement() = default;
    QMSequenceElement(const QMSequenceElement&) = default;
    QMSequenceElement& operator=(const QMSequenceElement&) = default;

    bool IsLastInDocument() const { return fLastInDocument; }
    void SetLastInDocument(bool last) { fLastInDocument = last; }
    std::pair<int32_t, int32_t> GetRange() const { return {fStart, fEnd}; }
    int32_t GetSource() const { return fSource; }
    void SetSource(int32_t source) { fSource = source; }
    int32_t GetStart() const { return fStart; }
    int32_t GetEnd() const { return fEnd; }
    const std::string& GetText() const { return fText; }
    QMScript* GetScript() const { return fScript; }

    // By the texts alone: same length and bytes.
    friend bool operator==(const QMSequenceElement& a, const QMSequenceElement& b) { return a.fText == b.fText; }
    // Byte by byte as unsigned values; a prefix comes first.
    friend bool operator<(const QMSequenceElement& a, const QMSequenceElement& b) { return a.fText < b.fText; }

protected:
    QMSequenceElement(QMScript* script, int32_t source) : fScript(script), fSource(source) {}

    bool fLastInDocument = false;
    QMScript* fScript = nullptr;
    int32_t fSource = 0;
    std::string fText;
    int32_t fStart = std::numeric_limits<int32_t>::max();
    int32_t fEnd = 0;
};

// The paragraph that holds the offset: its text without the closing
// return, its range with it.
class QMParagraphElement : public QMSequenceElement {
public:
    QMParagraphElement() = default;
    QMParagraphElement(QMScript& script, int32_t offset, int32_t source);
};

// The word at the offset with the blanks that follow it, or the characters
// between the offset and the next word.
class QMWordElement : public QMSequenceElement {
public:
    QMWordElement() = default;
    QMWordElement(QMScript& script, int32_t offset, int32_t source);
    // The end of the script's text, taken as the return that closes its
    // last paragraph: it holds no characters of the text, and writing it
    // writes that return.
    static QMWordElement EndOfText(QMScript& script, int32_t textEnd, int32_t source);
};

// The text object of the script's text, which the elements read.
QMTxText& QMScriptTextObject(QMScript& script);
