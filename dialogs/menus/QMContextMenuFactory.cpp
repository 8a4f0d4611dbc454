/*
 * Hands popup requests to the platform's implementation and builds lists of plain choices. The
 * constructor asks the registered factory for the implementation; where there is none, fImp stays
 * null and requests answer as if nothing had been chosen, with a default item or command 0.
 * MakeItems works without an implementation.
 */
#include "QMContextMenuFactory.h"

QMContextMenu::QMContextMenu() {
    if (QMContextMenuFactory* factory = QMContextMenuFactory::Instance()) fImp = factory->CreateImp();
}

QMContextMenu::~QMContextMenu() = default;

QMContextMenuItem QMContextMenu::PopUpItems(const QMContextMenuItems& items, const QMPoint& screenPoint,
                                            int32_t flags) {
    if (!fImp || items.empty()) return QMContextMenuItem();
    return fImp->PopUpItems(items, screenPoint, flags);
}

int32_t QMContextMenu::PopUpCommands(const std::vector<int32_t>& commandIDs, const QMPoint& screenPoint,
                                     int32_t flags) {
    if (!fImp || commandIDs.empty()) return 0;
    return fImp->PopUpCommands(commandIDs, screenPoint, flags);
}

QMContextMenuItem QMContextMenu::PopUpWithResource(int32_t resourceID, const QMPoint& screenPoint,
                                                   const QMContextMenuItems& items, int32_t flags) {
    // Resource 0 takes the PopUpItems path, where an empty list shows no menu. With a resource, an
    // empty list is still passed on, since it only means nothing is added.
    if (resourceID == 0) return PopUpItems(items, screenPoint, flags);
    if (!fImp) return QMContextMenuItem();
    return fImp->PopUpItemsFromResource(resourceID, screenPoint, items, flags);
}

int32_t QMContextMenu::PopUpResourceMenu(int32_t resourceID, const QMPoint& screenPoint, int32_t flags) {
    return fImp ? fImp->PopUpResourceMenu(resourceID, screenPoint, flags) : 0;
}

QMContextMenuItems QMContextMenu::MakeItems(const std::vector<std::string>& titles) {
    return MakeItems(titles, {});
}

QMContextMenuItems QMContextMenu::MakeItems(const std::vector<std::string>& titles, const std::vector<bool>& checked) {
    // The equal lengths also keep checked[i] inside the vector in the loop below.
    const bool useChecks = checked.size() == titles.size();
    QMContextMenuItems items;
    items.reserve(titles.size());
    // Three titles get the commands -2, -3 and -4, and ChoiceOf(-3) gives back index 1. Starting
    // at -2 keeps 0 free to mean nothing chosen.
    for (size_t i = 0; i < titles.size(); ++i)
        items.push_back(std::make_shared<QMContextMenuItem>(titles[i], -2 - static_cast<int32_t>(i), true,
                                                            useChecks && checked[i]));
    return items;
}
