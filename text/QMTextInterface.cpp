/*
 * Fallback answers for a text without a layout of its own: a default paragraph format and default
 * rectangles. Pasting throws instead, so the caller learns that nothing was inserted.
 */
#include "QMTextInterface.h"

#include "QMException.h"

QMParagraphDesc QMTextInterface::GetParagraphFormat(const QMRangeSpec&) { return QMParagraphDesc(); }

QMRect QMTextInterface::GetLineRect(bool, bool, const QMTextPosition&) { return QMRect(); }

QMRect QMTextInterface::GetCharRect(bool, bool, const QMTextPosition&) { return QMRect(); }

QMRect QMTextInterface::GetCharBounds(const QMTextPosition& position) { return GetCharRect(true, true, position); }

QMGenericRange<int> QMTextInterface::PasteScrapMemory(QMMemObject&, const QMRangeSpec&) {
    throw QMException("This text cannot take clipboard text", 0);
}
