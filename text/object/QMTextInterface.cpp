#include "QMTextInterface.h"

#include "QMException.h"

QMParagraphDesc QMTextInterface::GetParagraphFormat(const QMRangeSpec&) { return QMParagraphDesc(); }

QMRect QMTextInterface::GetLineRect(QMCoords, QMScaled, const QMTextPosition&) { return QMRect(); }

QMRect QMTextInterface::GetCharRect(QMCoords, QMScaled, const QMTextPosition&) { return QMRect(); }

QMRect QMTextInterface::GetCharBounds(const QMTextPosition& position) { return GetCharRect(QMCoords::kScrolled, QMScaled::kYes, position); }

QMGenericRange<int> QMTextInterface::PasteScrapMemory(QMMemObject&, const QMRangeSpec&) {
    throw QMException("This text cannot take clipboard text", 0);
}
