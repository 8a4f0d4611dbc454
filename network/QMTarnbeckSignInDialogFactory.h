#pragma once

// Creates the dialog that signs in to the cloud service. Held program-wide;
// its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMTarnbeckSignInDialogFactory : public QMAbstractSingleton<QMTarnbeckSignInDialogFactory> {};

// Registered while the program has no such dialog.
class QMNullTarnbeckSignInDialogFactory : public QMTarnbeckSignInDialogFactory {};
