/*
 * Builds the standard scene colours from a constant table, taking each name from the string
 * resources or, failing that, from the table. The position in the table is both the colour value
 * scenes store and the offset of the name's text, so the order must not change.
 */
#include "QMSceneColors.h"

#include <string>

#include "QMStringResource.h"

namespace {

struct StandardColor {
    const char* name;
    QMColor color;
};

constexpr StandardColor kStandard[] = {
    {"No Color", QMColor(-1, -1, -1)},
    {"Red", QMColor(0xFFFF, 0, 0)},
    {"Orange", QMColor(0xFFFF, 0xC8C8, 0)},
    {"Yellow", QMColor(0xFFFF, 0xFFFF, 0)},
    {"Green", QMColor(0, 0xFFFF, 0)},
    {"Blue", QMColor(0, 0, 0xFFFF)},
    {"Purple", QMColor(0xFFFF, 0, 0xFFFF)},
    {"Grey", QMColor(0x8080, 0x8080, 0x8080)},
};

std::string NameOf(int32_t index, const char* builtIn) {
    // Index 3, "Yellow", asks for text 32923.
    return QMStringResource::TextOr(kQMFirstSceneColorString + index, builtIn);
}

}  // namespace

std::vector<QMNamedColor> QMStandardSceneColors() {
    std::vector<QMNamedColor> colors;
    int32_t index = 0;
    for (const StandardColor& standard : kStandard) colors.emplace_back(NameOf(index++, standard.name), standard.color);
    return colors;
}
