#pragma once

// The context and colour menus over Qt: a QMenu built from the core's item
// list (sub-menus by the items' sub-menu titles, separators, check marks,
// colour swatches), shown at a screen point; the chosen item's copy is the
// answer. The colour-menu platform adds swatch items and the colour dialog.

#include <QColor>

#include "QMColorMenuMgr.h"
#include "QMContextMenuFactory.h"

class QPContextMenuImp : public QMContextMenuImp {
public:
    QMContextMenuItem PopUpItems(const QMContextMenuItems& items, const QMPoint& screenPoint, int32_t flags) override;
};

class QPContextMenuFactory : public QMContextMenuFactory {
public:
    std::unique_ptr<QMContextMenuImp> CreateImp() override { return std::make_unique<QPContextMenuImp>(); }
};

// An item that shows a swatch of its colour beside the title.
class QPColourMenuItem : public QMContextMenuItem {
public:
    QPColourMenuItem(const std::string& title, int32_t commandID, bool checked, const QColor& swatch)
        : QMContextMenuItem(title, commandID, true, checked, "color"), swatch(swatch) {}
    QColor swatch;
};

class QPColorMenuMgr : public QMColorMenuMgr {
public:
    // The system colour dialog; each 8-bit channel becomes 16 bits (times 257).
    bool ChooseCustomColour(const QMColor& current, QMColor& chosen) override;
    std::shared_ptr<QMContextMenuItem> MakeColourItem(const std::string& title, int32_t commandID,
                                                      bool checked) override;
};

// The program's colour for an 8-bit one.
QMColor QPColourFrom8Bit(int red, int green, int blue);
