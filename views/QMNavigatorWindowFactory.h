#pragma once

// Creates the floating navigator window. Held program-wide; the window
// layer registers the factory that makes its own window.

#include "QMAbstractSingleton.h"

class QMNavigatorWindow;

class QMNavigatorWindowFactory : public QMAbstractSingleton<QMNavigatorWindowFactory> {
public:
    // A new window; the caller owns it. Null when the program has none.
    virtual QMNavigatorWindow* CreateNavigatorWindow() { return nullptr; }
};

// Registered while the program has no navigator.
class QMNullNavigatorWindowFactory : public QMNavigatorWindowFactory {};
