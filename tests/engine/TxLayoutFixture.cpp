/*
 * Measures text in the engine's default style, giving one position more than characters because
 * both outer edges are included.
 */
#include "TxLayoutFixture.h"

#include "TxMeasure.h"

std::vector<int32_t> TxLayoutTest::MeasureInDefaultStyle(const std::string& text) {
    std::vector<int32_t> positions(text.size() + 1);
    TxMeasureText(fDoc, &fEngine.globals.defaultStyle, reinterpret_cast<const uint8_t*>(text.data()),
                  int32_t(text.size()), 0, positions.data(), nullptr);
    return positions;
}
