#pragma once

// The context menus of panes and views as plain data: a list of items that
// the platform turns into a popup, tracks at a screen point and answers the
// chosen item of. The platform registers the factory that makes its popups.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMPoint.h"

// One entry. Kinds: "" an ordinary item, "seperator" a separator line
// (spelt as stored), "color", "spelling", "thesaurus". The default item
// (command 0) stands for nothing chosen.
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
};

using QMContextMenuItems = std::vector<std::shared_ptr<QMContextMenuItem>>;

// The platform's popup: shows the items at a screen point and answers a
// copy of the chosen one, or the default item when the menu was dismissed.
class QMContextMenuImp {
public:
    virtual ~QMContextMenuImp() = default;
    virtual QMContextMenuItem PopUpItems(const QMContextMenuItems& items, const QMPoint& screenPoint, int32_t flags) = 0;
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

private:
    std::unique_ptr<QMContextMenuImp> fImp;
};
