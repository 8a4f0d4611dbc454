#pragma once

// Creates the managers of the colour menus (the highlighter's colours and
// the colour dialog). Held program-wide; the window layer registers its
// own, which supplies the swatches and the system colour dialog.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMColorMenuMgr.h"

class QMColorMenuMgrFactory : public QMAbstractSingleton<QMColorMenuMgrFactory> {
public:
    // A manager owned by the caller; null where the program has no colour
    // menus.
    virtual std::unique_ptr<QMColorMenuMgr> Create() { return nullptr; }
};

// Registered while the program has no colour menus.
class QMNullColorMenuMgrFactory : public QMColorMenuMgrFactory {};
