#pragma once

// The context menus of panes and views as plain data: a list of items that
// the platform turns into a popup, tracks at a screen point and answers the
// chosen item of. The platform registers the factory that makes its popups.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMColor.h"
#include "QMPoint.h"

// One entry. Kinds: "" an ordinary item, "seperator" a separator line
// (spelt as stored), "color", "spelling", and "thesaurus", a synonym that
// the menu gathers into its "Synonyms" sub-menu. An item without a title
// or without a command is left out. The default item (command 0) stands
// for nothing chosen.
class QMContextMenuItem {
public:
    QMContextMenuItem() = default;
    QMContextMenuItem(std::string title, int32_t commandID, bool enabled, bool checked, std::string kind = {})
        : title(std::move(title)), commandID(commandID), enabled(enabled), checked(checked), kind(std::move(kind)) {}
    virtual ~QMContextMenuItem() = default;
    QMContextMenuItem(const QMContextMenuItem&) = default;
    QMContextMenuItem& operator=(const QMContextMenuItem&) = default;

    // A separator: the kind says so, or the title is exactly "-".
    bool IsSeparator() const { return kind == "seperator" || title == "-"; }

    std::string title;
    int32_t commandID = 0;
    bool enabled = false;
    bool checked = false;
    std::string kind;
    // The title of the sub-menu the item sits in; empty for the menu itself.
    std::string subMenu;
    // The colour a "color" item shows as a swatch beside its title.
    std::optional<QMColor> swatch;
};

using QMContextMenuItems = std::vector<std::shared_ptr<QMContextMenuItem>>;

// The platform's popup: shows the items at a screen point and answers a
// copy of the chosen one, or the default item when the menu was dismissed.
class QMContextMenuImp {
public:
    virtual ~QMContextMenuImp() = default;
    virtual QMContextMenuItem PopUpItems(const QMContextMenuItems& items, const QMPoint& screenPoint, int32_t flags) = 0;
    // A menu of program commands, each entry titled with the numbered text
    // of its command (0 a separator); answers the chosen command, 0 for none.
    virtual int32_t PopUpCommands(const std::vector<int32_t>&, const QMPoint&, int32_t) { return 0; }
    // The first menu of the menu resource with the items added at its end;
    // an entry of the resource chosen answers an item of its command and
    // its title (without the access key's "&"). With `updateStates` the
    // resource's entries take their enabled and checked states from the
    // program's commands first.
    virtual QMContextMenuItem PopUpItemsFromResource(int32_t, const QMPoint&, const QMContextMenuItems&, int32_t) {
        return QMContextMenuItem();
    }
    // The first menu of the menu resource; the chosen command, 0 for none.
    virtual int32_t PopUpResourceMenu(int32_t, const QMPoint&, int32_t) { return 0; }
};

class QMContextMenuFactory : public QMAbstractSingleton<QMContextMenuFactory> {
public:
    // Null where the program shows no menus.
    virtual std::unique_ptr<QMContextMenuImp> CreateImp() { return nullptr; }
};

// Registered while the program has no context menus.
class QMNullContextMenuFactory : public QMContextMenuFactory {};

// One popup, made, used and dropped by its caller.
class QMContextMenu {
public:
    QMContextMenu();
    virtual ~QMContextMenu();
    QMContextMenu(const QMContextMenu&) = delete;
    QMContextMenu& operator=(const QMContextMenu&) = delete;

    // Nothing chosen (or no platform menu) answers the default item.
    QMContextMenuItem PopUpItems(const QMContextMenuItems& items, const QMPoint& screenPoint, int32_t flags);
    int32_t PopUpCommands(const std::vector<int32_t>& commandIDs, const QMPoint& screenPoint, int32_t flags);
    // The first menu of the menu resource with the items after it; with
    // resource 0, the items alone.
    QMContextMenuItem PopUpWithResource(int32_t resourceID, const QMPoint& screenPoint,
                                        const QMContextMenuItems& items, int32_t flags);
    int32_t PopUpResourceMenu(int32_t resourceID, const QMPoint& screenPoint, int32_t flags);

    // Items for a menu of plain choices, one per title in order: item i has
    // the command -2 - i (so a chosen command c is the choice -2 - c), is
    // enabled and is checked by flag i. Flags that do not match the titles
    // one for one check nothing.
    static QMContextMenuItems MakeItems(const std::vector<std::string>& titles);
    static QMContextMenuItems MakeItems(const std::vector<std::string>& titles, const std::vector<bool>& checked);
    // The choice of a command that MakeItems gave, -1 for none.
    static int ChoiceOf(int32_t commandID) { return commandID <= -2 ? -2 - commandID : -1; }

private:
    std::unique_ptr<QMContextMenuImp> fImp;
};
