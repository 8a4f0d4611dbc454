/*
 * Builds QMenus from item lists, command lists or resource tables, shows them at a screen point
 * and turns the chosen action back into an item or a command number. Each entry carries its
 * command in the action's data, and the answer is found from that. The Build methods only make a
 * menu; the PopUp methods call them, run the menu and read the answer while the menu still lives,
 * because the chosen action belongs to it. One process-wide callback supplies the state of
 * resource entries.
 */
#include "QPContextMenu.h"

#include <QColorDialog>
#include <QMenu>
#include <QPixmap>

#include <map>

#include "QMCodePage.h"
#include "QMStringResource.h"
#include "QPHandedness.h"
#include "QPMenuResources.h"

namespace {

const QString kSynonyms = QStringLiteral("Synonyms");

QString ToQString(const std::string& text) { return QString::fromUtf8(QMCodePage::ToUTF8(text)); }

QIcon SwatchIcon(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

bool IsSynonym(const QMContextMenuItem& item) { return item.kind == "thesaurus"; }
bool IsEmpty(const QMContextMenuItem& item) { return item.title.empty() || item.commandID == 0; }

void AddEntry(QMenu& menu, const QMContextMenuItem& item) {
    QAction* action = menu.addAction(ToQString(item.title));
    action->setData(item.commandID);
    action->setEnabled(item.enabled);
    // Checkable only when checked, so an entry without a mark stays a plain one that a click does
    // not toggle.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    // The channels have 16 bits and QColor takes 8: 65535 / 257 is 255, the reverse of
    // QPColourFrom8Bit.
    if (item.swatch)
        action->setIcon(SwatchIcon(QColor(item.swatch->GetRed() / 257, item.swatch->GetGreen() / 257, item.swatch->GetBlue() / 257)));
}

// The item's entry in the menu or in its sub-menu; empty items (no title or
// no command, the gaps between colour groups) and synonyms are left out.
void AddItem(QMenu& menu, std::map<std::string, QMenu*>& subMenus, const QMContextMenuItem& item) {
    QMenu* target = &menu;
    if (!item.subMenu.empty()) {
        // A reference into the map: the first item with this title finds null and stores the new
        // sub-menu, later ones reuse it.
        QMenu*& sub = subMenus[item.subMenu];
        if (!sub) sub = menu.addMenu(ToQString(item.subMenu));
        target = sub;
    }
    // Tested before IsEmpty, which would drop a separator that has no title or no command.
    if (item.IsSeparator()) {
        target->addSeparator();
        return;
    }
    if (IsEmpty(item) || IsSynonym(item)) return;
    AddEntry(*target, item);
}

bool HoldsSubMenu(const QMenu& menu, const QString& title) {
    for (const QAction* action : menu.actions())
        if (action->menu() && action->text() == title) return true;
    return false;
}

// The synonyms go into one sub-menu of their own; a menu that holds one
// already gets no second, and a sub-menu without entries is not added.
void AddSynonyms(QMenu& menu, const QMContextMenuItems& items) {
    if (HoldsSubMenu(menu, kSynonyms)) return;
    // Built apart from the menu, so that one without entries can simply be dropped.
    auto synonyms = std::make_unique<QMenu>(kSynonyms);
    for (const auto& item : items)
        if (item && IsSynonym(*item) && !item->IsSeparator() && !IsEmpty(*item)) AddEntry(*synonyms, *item);
    if (synonyms->isEmpty()) return;
    QMenu* added = synonyms.release();
    // The menu becomes the owner here, as addMenu(QMenu*) takes no ownership. Passing the window
    // flags keeps the sub-menu a popup; setParent with the parent alone would reset them.
    added->setParent(&menu, added->windowFlags());
    menu.addMenu(added);
}

// Empty in a program without its numbered texts.
std::string CommandTitle(int32_t commandID) { return QMStringResource::Find(commandID).value_or(std::string()); }

// A menu opens beside the point on the side away from a tablet user's hand.
QPoint DropPoint(const QMenu& menu, const QMPoint& screenPoint) {
    return QPMenuDropPoint(QPoint(screenPoint.x, screenPoint.y), menu.sizeHint().width());
}

// Created on first use and empty until SetCommandStates is called, so callers test it before
// calling it.
QPContextMenuImp::CommandStates& States() {
    static QPContextMenuImp::CommandStates states;
    return states;
}

// The entries of a resource's menu, their depths counted from `base`.
void AddResourceEntries(QMenu& menu, std::span<const QPMenuEntry> entries, int base, bool updateStates) {
    std::vector<QMenu*> open{&menu};  // the menu at each depth
    for (const QPMenuEntry& entry : entries) {
        const int depth = entry.depth - base;
        if (depth < 0 || size_t(depth) >= open.size()) continue;  // a table fault: left out
        // Closes the menus deeper than this entry, so that the last one open is its parent. With
        // base 1, Bold at table depth 2 has depth 1 and goes into the Style menu at open[1]; an
        // entry back at table depth 1 would cut the list to the root menu alone.
        open.resize(size_t(depth) + 1);
        QMenu* parent = open.back();
        const QString label = QString::fromUtf8(entry.label);
        if (entry.command == kQPMenuPopup) {
            // Becomes the parent for entries one deeper, until a shallower entry or one of the
            // same depth closes it.
            open.push_back(parent->addMenu(label));
        } else if (entry.command == kQPMenuSeparator) {
            parent->addSeparator();
        } else {
            QAction* action = parent->addAction(label);
            action->setData(entry.command);
            if (updateStates && States()) States()(*action);
        }
    }
}

}  // namespace

void QPContextMenuImp::SetCommandStates(CommandStates states) { States() = std::move(states); }

void QPContextMenuImp::AppendItems(QMenu& menu, const QMContextMenuItems& items) {
    std::map<std::string, QMenu*> subMenus;
    for (const auto& item : items)
        if (item) AddItem(menu, subMenus, *item);
    // Comes last, so that a "Synonyms" sub-menu made by the items themselves is already there to
    // be found.
    AddSynonyms(menu, items);
}

std::unique_ptr<QMenu> QPContextMenuImp::BuildMenu(const QMContextMenuItems& items) {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("QPContextMenu"));
    AppendItems(*menu, items);
    return menu;
}

std::unique_ptr<QMenu> QPContextMenuImp::BuildResourceMenu(int32_t resourceID, const QMContextMenuItems& items,
                                                           bool updateStates) {
    const std::span<const QPMenuEntry> first = QPFirstSubMenu(QPFindMenuResource(resourceID));
    if (first.empty()) return nullptr;
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("QPContextMenu"));
    // The span keeps the depths of the table, where the first menu's items stand at 1; base 1
    // brings them to 0.
    AddResourceEntries(*menu, first, 1, updateStates);
    AppendItems(*menu, items);
    return menu;
}

QMContextMenuItem QPContextMenuImp::PopUpItemsFromResource(int32_t resourceID, const QMPoint& screenPoint,
                                                           const QMContextMenuItems& items, int32_t updateStates) {
    const std::unique_ptr<QMenu> menu = BuildResourceMenu(resourceID, items, updateStates != 0);
    if (!menu) return QMContextMenuItem();
    // exec returns null when the menu is dismissed, and ResultOf then gives the default item.
    return ResultOf(items, menu->exec(DropPoint(*menu, screenPoint)));
}

int32_t QPContextMenuImp::PopUpResourceMenu(int32_t resourceID, const QMPoint& screenPoint, int32_t updateStates) {
    const std::unique_ptr<QMenu> menu = BuildResourceMenu(resourceID, {}, updateStates != 0);
    if (!menu) return 0;
    const QAction* chosen = menu->exec(DropPoint(*menu, screenPoint));
    return chosen ? chosen->data().toInt() : 0;
}

QMContextMenuItem QPContextMenuImp::ResultOf(const QMContextMenuItems& items, const QAction* chosen) {
    if (!chosen) return QMContextMenuItem();
    const int32_t commandID = chosen->data().toInt();
    // The first item with the command wins, so items that share one all answer as the first.
    // Command 0 matches none.
    for (const auto& item : items)
        if (item && commandID != 0 && item->commandID == commandID) return *item;
    // Reached for entries that came from the resource and not from the items. text() returns a
    // copy, so the action keeps its title.
    QByteArray title = chosen->text().remove(QLatin1Char('&')).toUtf8();
    return QMContextMenuItem(QMCodePage::FromUTF8(std::string_view(title.constData(), size_t(title.size()))), commandID,
                             true, false);
}

QMContextMenuItem QPContextMenuImp::PopUpItems(const QMContextMenuItems& items, const QMPoint& screenPoint, int32_t) {
    const std::unique_ptr<QMenu> menu = BuildMenu(items);
    return ResultOf(items, menu->exec(DropPoint(*menu, screenPoint)));
}

std::unique_ptr<QMenu> QPContextMenuImp::BuildCommandMenu(const std::vector<int32_t>& commandIDs) {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("QPContextMenu"));
    for (const int32_t commandID : commandIDs) {
        if (commandID == 0) {
            menu->addSeparator();
            continue;
        }
        // A command without a numbered text still gets an entry, with an empty title.
        menu->addAction(ToQString(CommandTitle(commandID)))->setData(commandID);
    }
    return menu;
}

int32_t QPContextMenuImp::PopUpCommands(const std::vector<int32_t>& commandIDs, const QMPoint& screenPoint, int32_t) {
    const std::unique_ptr<QMenu> menu = BuildCommandMenu(commandIDs);
    const QAction* chosen = menu->exec(DropPoint(*menu, screenPoint));
    // 0 means nothing was chosen; it cannot be mistaken for a command, since 0 in the list makes a
    // separator.
    return chosen ? chosen->data().toInt() : 0;
}

// Times 257 repeats the byte in both halves: 0x80 becomes 0x8080, and 255 becomes 65535, the full
// 16-bit range.
QMColor QPColourFrom8Bit(int red, int green, int blue) { return QMColor(red * 257, green * 257, blue * 257); }

namespace {

// The system colour dialog; each 8-bit channel becomes 16 bits (times 257).
bool ShowColourDialog(const QMColor&, QMColor& chosen) {
    const QColor picked = QColorDialog::getColor(Qt::black);
    // The dialog gives an invalid colour when it is cancelled; `chosen` is then left as it was.
    if (!picked.isValid()) return false;
    chosen = QPColourFrom8Bit(picked.red(), picked.green(), picked.blue());
    return true;
}

}  // namespace

QPColorMenuMgr::QPColorMenuMgr() : QMColorMenuMgr(ShowColourDialog) {}
