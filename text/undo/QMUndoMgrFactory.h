#pragma once

// Makes the undo manager of each new document. The documents sit below the
// commands layer that builds the manager, so they ask this program-wide
// factory; start-up binds the commands layer's factory. Without one (a
// core program, most tests) documents keep no undo history.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMUndoHistory.h"

class QMUndoMgrFactory : public QMAbstractSingleton<QMUndoMgrFactory> {
public:
    virtual std::unique_ptr<QMUndoHistory> CreateUndoMgr() = 0;

    // The bound factory's manager; null without a factory.
    static std::unique_ptr<QMUndoHistory> MakeUndoMgr();
};

// Bound while the program keeps no undo history.
class QMNullUndoMgrFactory : public QMUndoMgrFactory {
public:
    std::unique_ptr<QMUndoHistory> CreateUndoMgr() override { return nullptr; }
};
