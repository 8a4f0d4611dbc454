#include "QMIndexCardPrinter.h"

#include <algorithm>
#include <cmath>

#include "QMIndexCardPrefs.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSceneItem.h"
#include "QMScript.h"

int32_t QMInchesToPoints(double inches) { return static_cast<int32_t>(std::floor(inches * 72.0 + 0.5)); }

QMIndexCardPrinter::QMIndexCardPrinter(QMScript& script, bool showScriptText, const QMPrintCardsSettings& settings)
    : fScript(script), fShowScriptText(showScriptText), fSettings(settings) {
    if (settings.layout == QMPrintCardsSettings::kCustom) {
        fAcross = std::clamp(settings.across, 1, 9);
        fDown = std::clamp(settings.down, 1, 9);
    } else if (settings.layout == QMPrintCardsSettings::kCardStock) {
        fAcross = 1;
        fDown = 1;
    }
}

QMPoint QMIndexCardPrinter::GetPaperSize() const {
    if (fSettings.layout != QMPrintCardsSettings::kCardStock) return {};
    // A card lies on its long side: 5 (or 6) inches wide.
    return fSettings.largeCards ? QMPoint(6 * 72, 4 * 72) : QMPoint(5 * 72, 3 * 72);
}

QMRect QMIndexCardPrinter::GetPrintableRect(const QMRect& page) const {
    if (fSettings.layout != QMPrintCardsSettings::kCardPaper) return page;
    const int32_t dx = QMInchesToPoints(fSettings.adjustH / 100.0);
    const int32_t dy = QMInchesToPoints(fSettings.adjustV / 100.0);
    return {page.x + dx + 126, page.y + dy + 72, page.width - 252, page.height - 144};
}

QMRect QMIndexCardPrinter::GetCardRect(const QMRect& r, int32_t i) const {
    const int32_t w = r.width / fAcross;
    const int32_t h = r.height / fDown;
    return {r.x + w * (i % fAcross), r.y + h * (i / fAcross), w - 18, h - 18};
}

std::vector<std::vector<int32_t>> QMIndexCardPrinter::Paginate(const std::vector<int32_t>& scenes) const {
    std::vector<std::vector<int32_t>> pages;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (i % static_cast<size_t>(GetCardsPerPage()) == 0) pages.emplace_back();
        pages.back().push_back(scenes[i]);
    }
    return pages;
}

void QMIndexCardPrinter::PrintCard(QMGraphics& graphics, int32_t sceneIndex, const QMRect& bounds) const {
    const QMFontSpec font = fScript.GetText().GetTextData().GetIndexCardPrefs().GetFont();
    QMIndexCard card(sceneIndex, bounds, &fScript, graphics, font,
                     QMSceneItemFlags{true, false, false, fSettings.frameCards}, fShowScriptText);
    card.Draw();
}

void QMIndexCardPrinter::PrintPage(QMGraphics& graphics, const QMRect& pageRect,
                                   const std::vector<int32_t>& scenes) const {
    const QMRect printable = GetPrintableRect(pageRect);
    for (size_t i = 0; i < scenes.size(); ++i)
        PrintCard(graphics, scenes[i], GetCardRect(printable, static_cast<int32_t>(i)));
}
