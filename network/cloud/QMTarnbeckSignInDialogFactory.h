#pragma once

// Runs the dialog that signs in to the cloud service. Held program-wide.

#include "QMAbstractSingleton.h"

class QMTarnbeckSignInDialogFactory : public QMAbstractSingleton<QMTarnbeckSignInDialogFactory> {
public:
    // "Tarnbeck Sign In" with Sign In and Work Offline.
    virtual void RunSignInDialog() {}
    // The same, headed "To add a file to Tarnbeck you must sign in.", with
    // Sign In and Don't Add.
    virtual void RunSignInToAddDialog() {}
};

// Registered while the program has no such dialog.
class QMNullTarnbeckSignInDialogFactory : public QMTarnbeckSignInDialogFactory {};
