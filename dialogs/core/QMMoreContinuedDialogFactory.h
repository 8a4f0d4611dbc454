#pragma once

// Creates the dialog of the MORE and CONTINUED settings. Held program-wide;
// its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMMoreContinuedDialogFactory : public QMAbstractSingleton<QMMoreContinuedDialogFactory> {};

// Registered while the program has no such dialog.
class QMNullMoreContinuedDialogFactory : public QMMoreContinuedDialogFactory {};
