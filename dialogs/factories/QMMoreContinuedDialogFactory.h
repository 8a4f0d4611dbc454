#pragma once

// Creates the dialog of the MORE and CONTINUED settings. Held program-wide;
// the window layer registers the factory of its dialog.

#include "QMAbstractSingleton.h"

class QMMoreContinuedDialog;
class QMScript;

class QMMoreContinuedDialogFactory : public QMAbstractSingleton<QMMoreContinuedDialogFactory> {
public:
    virtual ~QMMoreContinuedDialogFactory() = default;
    // A new dialog over the script's settings, owned by the caller; null
    // where the program has no such dialog.
    virtual QMMoreContinuedDialog* Create(QMScript&) { return nullptr; }
};

// Registered while the program has no such dialog.
class QMNullMoreContinuedDialogFactory : public QMMoreContinuedDialogFactory {};
