/*
 * Builds a Qt menu from the core's items, runs it and answers with a copy of the picked item.
 * While the menu is filled, a map ties each selectable action to its item, and the pick is looked
 * up there afterwards. Colour items take their swatch from the command's highlight colour, scaled
 * down to Qt's 8-bit channels.
 */
#include "QPContextMenu.h"

#include <QColorDialog>
#include <QMenu>
#include <QPixmap>

#include <map>

namespace {

QIcon SwatchIcon(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The item's entry in the menu or in its sub-menu; empty items (no title or
// no command, the gaps between colour groups) are left out.
void AddItem(QMenu& menu, std::map<std::string, QMenu*>& subMenus, const std::shared_ptr<QMContextMenuItem>& item,
             std::map<QAction*, QMContextMenuItem>& chosen) {
    QMenu* target = &menu;
    if (!item->subMenu.empty()) {
        // The reference is to the map's own slot, null on first use, so the new sub-menu is
        // remembered. Later items with the same title join it even if other items came between.
        // The menu owns the sub-menus.
        QMenu*& sub = subMenus[item->subMenu];
        if (!sub) sub = menu.addMenu(QString::fromStdString(item->subMenu));
        target = sub;
    }
    if (item->IsSeparator()) {
        target->addSeparator();
        return;
    }
    if (item->title.empty() || item->commandID == 0) return;
    QAction* action = target->addAction(QString::fromStdString(item->title));
    action->setEnabled(item->enabled);
    // Qt ignores setChecked on an action that is not checkable, so this has to come first.
    action->setCheckable(item->checked);
    action->setChecked(item->checked);
    if (const auto* colour = dynamic_cast<const QPColourMenuItem*>(item.get())) action->setIcon(SwatchIcon(colour->swatch));
    chosen[action] = *item;
}

}  // namespace

QMContextMenuItem QPContextMenuImp::PopUpItems(const QMContextMenuItems& items, const QMPoint& screenPoint, int32_t) {
    QMenu menu;
    menu.setObjectName(QStringLiteral("QPContextMenu"));
    std::map<std::string, QMenu*> subMenus;
    std::map<QAction*, QMContextMenuItem> chosen;
    for (const auto& item : items)
        if (item) AddItem(menu, subMenus, item, chosen);
    QAction* picked = menu.exec(QPoint(screenPoint.x, screenPoint.y));
    // Dismissing the menu makes exec return null, which is not in the map, so the caller gets a
    // default-constructed item.
    const auto found = chosen.find(picked);
    return found == chosen.end() ? QMContextMenuItem() : found->second;
}

// 257 maps the 8-bit range exactly onto 16 bits: 255 becomes 65535 and 128 becomes 32896.
// MakeColourItem divides by the same number to get back.
QMColor QPColourFrom8Bit(int red, int green, int blue) { return QMColor(red * 257, green * 257, blue * 257); }

bool QPColorMenuMgr::ChooseCustomColour(const QMColor&, QMColor& chosen) {
    const QColor picked = QColorDialog::getColor(Qt::black);
    // Cancelling the dialog gives an invalid colour; chosen is then left untouched.
    if (!picked.isValid()) return false;
    chosen = QPColourFrom8Bit(picked.red(), picked.green(), picked.blue());
    return true;
}

std::shared_ptr<QMContextMenuItem> QPColorMenuMgr::MakeColourItem(const std::string& title, int32_t commandID,
                                                                  bool checked) {
    const QMColor colour = QMHighlightColourOf(commandID);
    return std::make_shared<QPColourMenuItem>(title, commandID, checked,
                                              QColor(colour.GetRed() / 257, colour.GetGreen() / 257, colour.GetBlue() / 257));
}
