#pragma once

// Gives every new document the commands layer's undo manager.

#include <memory>

#include "QMUndoMgrFactory.h"
#include "QMUndoMgrImp.h"

class QMUndoMgrFactoryImp : public QMUndoMgrFactory {
public:
    std::unique_ptr<QMUndoHistory> CreateUndoMgr() override { return std::make_unique<QMUndoMgrImp>(); }
};
