/*
 * Builds the highlight-colour popup from a table of swatches and turns the chosen command back
 * into a colour. PickColour shows the items from BuildColourItems, then keeps the current colour,
 * asks the colour dialog, or looks the command up with QMHighlightColourOf. The menu and the
 * lookup read the same table, so a swatch added there reaches both.
 */
#include "QMColorMenuMgr.h"
#include "QMCommandIDs.h"

#include <array>
#include <utility>

namespace {

struct Swatch {
    const char* title;
    // Has to be unique among the titled entries, because the lookup answers the first match.
    int32_t id;
    QMColor colour;
};

const QMColor kWhite(65535, 65535, 65535);

// Display order; an entry with no title is the empty item between groups.
const std::array<Swatch, 14> kSwatches{{
    {" Bright Yellow", QMCommandIDs::kHighlightSwatchFirst, QMColor(65535, 65535, 0)},
    {" Bright Green", QMCommandIDs::kHighlightSwatchFirst + 1, QMColor(13107, 65535, 0)},
    {" Bright Blue", QMCommandIDs::kHighlightSwatchFirst + 2, QMColor(13107, 65535, 65535)},
    {" Bright Pink", QMCommandIDs::kHighlightSwatchFirst + 3, QMColor(65535, 13107, 65535)},
    {" Bright Orange", QMCommandIDs::kHighlightSwatchFirst + 4, QMColor(65535, 39321, 0)},
    {nullptr, 0, QMColor()},
    {" Red", QMCommandIDs::kHighlightSwatchFirst + 5, QMColor(64507, 49601, 49601)},
    {" Orange", QMCommandIDs::kHighlightSwatchFirst + 6, QMColor(65535, 55512, 49087)},
    {" Yellow", QMCommandIDs::kHighlightSwatchFirst + 7, QMColor(65535, 63993, 47288)},
    {" Green", QMCommandIDs::kHighlightSwatchFirst + 8, QMColor(49344, 61423, 48573)},
    {" Blue", QMCommandIDs::kHighlightSwatchFirst + 9, QMColor(47031, 57311, 65021)},
    {" Purple", QMCommandIDs::kHighlightSwatchFirst + 10, QMColor(53456, 48316, 60652)},
    {" Grey", QMCommandIDs::kHighlightSwatchLast, QMColor(54227, 54227, 54227)},
    {nullptr, 0, QMColor()},
}};

}  // namespace

QMColor QMHighlightColourOf(int32_t commandID) {
    // The title check keeps the empty entries, whose id is 0, from answering for command 0.
    for (const Swatch& swatch : kSwatches)
        if (swatch.title && swatch.id == commandID) return swatch.colour;
    return kWhite;
}

QMContextMenuItems QMColorMenuMgr::BuildColourItems(const QMColor& current) {
    QMContextMenuItems items;
    // White is not in the table, so it is settled here: " None" gets the check mark and "
    // Custom..." goes without.
    bool matched = current == kWhite;
    items.push_back(std::make_shared<QMContextMenuItem>(" None", QMCommandIDs::kHighlightNone, true, matched));
    items.push_back(std::make_shared<QMContextMenuItem>());
    for (const Swatch& swatch : kSwatches) {
        if (!swatch.title) {
            items.push_back(std::make_shared<QMContextMenuItem>());
            continue;
        }
        const bool checked = current == swatch.colour;
        // Carries a match past the loop to the " Custom..." item. A current colour of (65535, 0,
        // 0) equals no entry, so matched stays false and " Custom..." is checked.
        matched = matched || checked;
        auto item = std::make_shared<QMContextMenuItem>(swatch.title, swatch.id, true, checked, "color");
        item->swatch = swatch.colour;
        items.push_back(std::move(item));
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
    // Has to come before the lookup, which answers white for command 0: dismissing the menu would
    // otherwise replace the current colour with white.
    if (chosen.commandID == 0) return current;
    return QMHighlightColourOf(chosen.commandID);
}
