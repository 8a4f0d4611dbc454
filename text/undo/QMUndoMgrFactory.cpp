/*
 * Gets a new document's history from the bound factory, or null.
 */
#include "QMUndoMgrFactory.h"

std::unique_ptr<QMUndoHistory> QMUndoMgrFactory::MakeUndoMgr() {
    QMUndoMgrFactory* factory = Instance();
    return factory ? factory->CreateUndoMgr() : nullptr;
}
