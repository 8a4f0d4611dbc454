#include "QMColorMenuMgr.h"
#include "QMCommandIDs.h"

#include <array>

namespace {

struct Swatch {
    const char* title;
    int32_t id;
    QMColor colour;
};

const QMColor kWhite(65535, 65535, 65535);

// Display order; an entry with no title is the empty item between groups.
const std::array<Swatch, 14> kSwatches{{
    {" Bright Yellow", 34015, QMColor(65535, 65535, 0)},
    {" Bright Green", 34016, QMColor(13107, 65535, 0)},
    {" Bright Blue", 34017, QMColor(13107, 65535, 65535)},
    {" Bright Pink", 34018, QMColor(65535, 13107, 65535)},
    {" Bright Orange", 34019, QMColor(65535, 39321, 0)},
    {nullptr, 0, QMColor()},
    {" Red", 34020, QMColor(64507, 49601, 49601)},
    {" Orange", 34021, QMColor(65535, 55512, 49087)},
    {" Yellow", 34022, QMColor(65535, 63993, 47288)},
    {" Green", 34023, QMColor(49344, 61423, 48573)},
    {" Blue", 34024, QMColor(47031, 57311, 65021)},
    {" Purple", 34025, QMColor(53456, 48316, 60652)},
    {" Grey", 34026, QMColor(54227, 54227, 54227)},
    {nullptr, 0, QMColor()},
}};

}  // namespace

QMColor QMHighlightColourOf(int32_t commandID) {
    for (const Swatch& swatch : kSwatches)
        if (swatch.title && swatch.id == commandID) return swatch.colour;
    return kWhite;
}

QMContextMenuItems QMColorMenuMgr::BuildColourItems(const QMColor& current) {
    QMContextMenuItems items;
    bool matched = current == kWhite;
    items.push_back(std::make_shared<QMContextMenuItem>(" None", QMCommandIDs::kHighlightNone, true, matched));
    items.push_back(std::make_shared<QMContextMenuItem>());
    for (const Swatch& swatch : kSwatches) {
        if (!swatch.title) {
            items.push_back(std::make_shared<QMContextMenuItem>());
            continue;
        }
        const bool checked = current == swatch.colour;
        matched = matched || checked;
        items.push_back(MakeColourItem(swatch.title, swatch.id, checked));
    }
    items.push_back(std::make_shared<QMContextMenuItem>(" Custom...", QMCommandIDs::kHighlightCustom, true, !matched));
    return items;
}

QMColor QMColorMenuMgr::PickColour(const QMPoint& screenPoint, const QMColor& current) {
    QMContextMenu menu;
    const QMContextMenuItem chosen = menu.PopUpItems(BuildColourItems(current), screenPoint, 0);
    if (chosen.commandID == QMCommandIDs::kHighlightCustom) {
        QMColor custom = current;
        return ChooseCustomColour(current, custom) ? custom : current;
    }
    if (chosen.commandID == 0) return current;
    return QMHighlightColourOf(chosen.commandID);
}
