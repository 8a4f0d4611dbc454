/*
 * Defaults for a text without geometry or clipboard input: queries answer empty values, while
 * pasting a scrap throws, so a caller cannot take it for done.
 */
#include "QMTextInterface.h"

#include <memory>

#include "QMException.h"
#include "QMGraphics.h"
#include "QMGraphicsImp.h"

QMParagraphDesc QMTextInterface::GetParagraphFormat(const QMRangeSpec&) { return QMParagraphDesc(); }

QMRect QMTextInterface::GetLineRect(QMCoords, QMScaled, const QMTextPosition&) { return QMRect(); }

QMRect QMTextInterface::GetCharRect(QMCoords, QMScaled, const QMTextPosition&) { return QMRect(); }

// Calls the virtual GetCharRect, so a text that overrides only that one answers matching bounds
// here.
QMRect QMTextInterface::GetCharBounds(const QMTextPosition& position) { return GetCharRect(QMCoords::kScrolled, QMScaled::kYes, position); }

QMGraphics QMTextInterface::CreateGraphics() { return QMGraphics(std::make_shared<QMNullGraphicsImp>()); }

QMGenericRange<int> QMTextInterface::PasteScrapMemory(QMMemObject&, const QMRangeSpec&) {
    throw QMException("This text cannot take clipboard text", 0);
}
