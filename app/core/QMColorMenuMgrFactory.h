#pragma once

// Creates the managers of the colour menus of the ribbon and toolbars. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMColorMenuMgrFactory : public QMAbstractSingleton<QMColorMenuMgrFactory> {};

// Registered while the program has no colour menus.
class QMNullColorMenuMgrFactory : public QMColorMenuMgrFactory {};
