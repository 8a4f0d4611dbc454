/*
 * Streams the two ignore lists, ranges first and then words, an order that reading and writing
 * must share.
 */
#include "QMSpellCheckDocData.h"

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMSmartRanges.h"
#include "QMStreamObjectVector.h"

void QMSpellCheckDocData::Read(QMIStream& in) {
    // An exhausted stream returns before any assignment, so both lists keep what they held.
    if (in.Remaining() <= 0) return;
    QMSmartRanges<QMGenericRange<int>> ranges;
    in.ReadObject(ranges);
    std::vector<std::string> words;
    QMStreamObjectVector<std::string>(words).Read(in);
    // The members change only once both reads have succeeded.
    fIgnoredRanges = ranges.GetRanges();
    fIgnoredWords = std::set<std::string>(words.begin(), words.end());
}

void QMSpellCheckDocData::Write(QMOStream& out) const {
    out.WriteObject(QMSmartRanges<QMGenericRange<int>>(fIgnoredRanges, false));
    const std::vector<std::string> words(fIgnoredWords.begin(), fIgnoredWords.end());
    QMStreamObjectVector<std::string>(words).Write(out);
}
