#pragma once

// Creates the context menus of panes and views. Held program-wide; its
// operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMContextMenuFactory : public QMAbstractSingleton<QMContextMenuFactory> {};

// Registered while the program has no context menus.
class QMNullContextMenuFactory : public QMContextMenuFactory {};
