#pragma once

// The highlight-colour menu: a fixed list of colours with one check mark
// on the current colour, and "Custom..." for the platform's colour dialog.
// Each colour item carries its swatch; the platform hands in the dialog
// when it makes the manager.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "QMColor.h"
#include "QMContextMenuFactory.h"
#include "QMPoint.h"

// The colour of a menu command; white (the colour of " None") for any
// identifier that is not one of the swatches.
QMColor QMHighlightColourOf(int32_t commandID);

class QMColorMenuMgr {
public:
    // The system colour dialog: true and the colour on OK, false on Cancel
    // (the out colour untouched).
    using CustomColourChooser = std::function<bool(const QMColor& current, QMColor& chosen)>;

    explicit QMColorMenuMgr(CustomColourChooser chooseCustom) : fChooseCustom(std::move(chooseCustom)) {}
    virtual ~QMColorMenuMgr() = default;

    // " None", the bright and the soft swatches, " Custom..." (checked when
    // no other entry is the current colour), with empty items between the
    // groups.
    QMContextMenuItems BuildColourItems(const QMColor& current);
    // The colour dialog it was made with; false without one.
    bool ChooseCustomColour(const QMColor& current, QMColor& chosen) const {
        return fChooseCustom && fChooseCustom(current, chosen);
    }
    // The chosen colour; the current one when nothing was chosen or the
    // colour dialog was cancelled.
    QMColor PickColour(const QMPoint& screenPoint, const QMColor& current);

private:
    CustomColourChooser fChooseCustom;
};
