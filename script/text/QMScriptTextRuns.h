#ifndef QMSCRIPTTEXTRUNS_H
#define QMSCRIPTTEXTRUNS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QMGenericRange.h"
#include "TxTypes.h"

class QMSPText;
class QMTxText;

// The paragraphs of a script text whose base is an engine text, read from
// one copy of its characters and the engine's style and paragraph runs,
// for walks over a whole script that would otherwise ask the text for each
// paragraph's bounds and element. A paragraph's element is the one of the
// named styles in force at its start, looked up once for each pair of
// records; at a caret the text itself answers, since the typing style
// speaks for the element there.
class QMScriptTextRuns {
public:
    QMScriptTextRuns(QMSPText& text, QMTxText& engineText);

    int32_t Length() const { return static_cast<int32_t>(fChars.size()); }
    const std::string& Chars() const { return fChars; }
    QMGenericRange<int> Selection() const { return fSelection; }

    // The end of the paragraph that starts at `offset`: just after its
    // break character, or the text's end.
    int32_t ParagraphEnd(int32_t offset) const;

    // The type code of the paragraph's element at `offset`; what
    // `noElement` answers where no element of the list claims its styles
    // (asked only then).
    int32_t TypeCodeAt(int32_t offset, int32_t (*noElement)());

private:
    QMSPText& fText;
    TxDocRef fDocument;
    std::string fChars;
    QMGenericRange<int> fSelection;
    std::vector<std::pair<uint64_t, int32_t>> fCodes;  // style and paragraph record numbers, type code
};

#endif
