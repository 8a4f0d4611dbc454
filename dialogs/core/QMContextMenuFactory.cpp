/*
 * Takes a platform popup from the registered factory once, at construction, and hands it the
 * items; an empty list never reaches the platform.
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
