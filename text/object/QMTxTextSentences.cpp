// Sentences of a text object.

#include "QMTextPosition.h"
#include "QMTxTextEditing.h"

QMSentence QMTxTextEditing::GetSentenceAt(const QMTextPosition& position) {
    return QMFindSentenceAt(*this, *this, position.Resolve(*this));
}
