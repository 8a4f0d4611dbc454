#pragma once

// The highlight-colour menu: a fixed list of colours with one check mark
// on the current colour, and "Custom..." for the platform's colour dialog.
// The platform supplies the swatch items and the dialog.

#include <cstdint>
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
    virtual ~QMColorMenuMgr() = default;

    // The system colour dialog: true and the colour on OK, false on Cancel
    // (the out colour untouched).
    virtual bool ChooseCustomColour(const QMColor& current, QMColor& chosen) = 0;
    // An enabled item showing the colour's swatch.
    virtual std::shared_ptr<QMContextMenuItem> MakeColourItem(const std::string& title, int32_t commandID,
                                                              bool checked) = 0;

    // " None", the bright and the soft swatches, " Custom..." (checked when
    // no other entry is the current colour), with empty items between the
    // groups.
    QMContextMenuItems BuildColourItems(const QMColor& current);
    // The chosen colour; the current one when nothing was chosen or the
    // colour dialog was cancelled.
    QMColor PickColour(const QMPoint& screenPoint, const QMColor& current);
};
