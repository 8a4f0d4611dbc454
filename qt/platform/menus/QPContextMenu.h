#pragma once

// The context and colour menus over Qt: a QMenu built from the core's item
// list (sub-menus by the items' sub-menu titles, separators, check marks,
// colour swatches, the synonyms gathered into "Synonyms"), shown at a
// screen point; the chosen item's copy is the answer. The colour-menu
// platform adds swatch items and the colour dialog.

#include <QColor>
#include <functional>
#include <memory>
#include <span>

#include "QMColorMenuMgr.h"
#include "QMColorMenuMgrFactory.h"
#include "QMContextMenuFactory.h"

class QAction;
class QMenu;
struct QPMenuEntry;

class QPContextMenuImp : public QMContextMenuImp {
public:
    QMContextMenuItem PopUpItems(const QMContextMenuItems& items, const QMPoint& screenPoint, int32_t flags) override;
    int32_t PopUpCommands(const std::vector<int32_t>& commandIDs, const QMPoint& screenPoint, int32_t flags) override;
    QMContextMenuItem PopUpItemsFromResource(int32_t resourceID, const QMPoint& screenPoint,
                                             const QMContextMenuItems& items, int32_t updateStates) override;
    int32_t PopUpResourceMenu(int32_t resourceID, const QMPoint& screenPoint, int32_t updateStates) override;

    // The first menu of the resource, its entries' data their commands,
    // with the items added at its end as BuildMenu adds them; null for a
    // resource that does not exist or holds no menu. With `updateStates`
    // each command of the resource takes its state from the program's
    // command states (below).
    static std::unique_ptr<QMenu> BuildResourceMenu(int32_t resourceID, const QMContextMenuItems& items,
                                                    bool updateStates);
    // How an entry that is a program command takes its enabled, checked
    // and title state: the main window installs its commands' update.
    using CommandStates = std::function<void(QAction&)>;
    static void SetCommandStates(CommandStates states);

    // The menu the items make, not yet shown. Each entry's data is its
    // item's command. Separators: the kind "seperator" or the title "-".
    // Left out: items without a title or a command. Synonyms (kind
    // "thesaurus") go into a "Synonyms" sub-menu at the end, unless the
    // items already make one.
    static std::unique_ptr<QMenu> BuildMenu(const QMContextMenuItems& items);
    // Adds the items to a menu: entries, separators, and the synonyms in a
    // "Synonyms" sub-menu unless the menu holds one.
    static void AppendItems(QMenu& menu, const QMContextMenuItems& items);
    // The menu of commands, each titled with its numbered text; 0 a separator.
    static std::unique_ptr<QMenu> BuildCommandMenu(const std::vector<int32_t>& commandIDs);
    // The answer for a chosen command: a copy of the first item that has
    // it, or, for none of them, an item of the command and the entry's
    // title without its "&" (the default item when nothing was chosen).
    static QMContextMenuItem ResultOf(const QMContextMenuItems& items, const QAction* chosen);
};

class QPContextMenuFactory : public QMContextMenuFactory {
public:
    std::unique_ptr<QMContextMenuImp> CreateImp() override { return std::make_unique<QPContextMenuImp>(); }
};

// The colour menus with the system colour dialog for "Custom...".
class QPColorMenuMgr : public QMColorMenuMgr {
public:
    QPColorMenuMgr();
};

class QPColorMenuMgrFactory : public QMColorMenuMgrFactory {
public:
    std::unique_ptr<QMColorMenuMgr> Create() override { return std::make_unique<QPColorMenuMgr>(); }
};

// The program's colour for an 8-bit one.
QMColor QPColourFrom8Bit(int red, int green, int blue);
