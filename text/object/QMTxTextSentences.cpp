// Sentences of a text object.

#include "QMTextPosition.h"
#include "QMTxText.h"

QMSentence QMTxText::GetSentenceAt(const QMTextPosition& position) {
    return QMFindSentenceAt(*this, *this, position.Resolve(*this));
}
