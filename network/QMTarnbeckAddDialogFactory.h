#pragma once

// Creates the dialog that adds a document to a cloud project. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMTarnbeckAddDialogFactory : public QMAbstractSingleton<QMTarnbeckAddDialogFactory> {};

// Registered while the program has no such dialog.
class QMNullTarnbeckAddDialogFactory : public QMTarnbeckAddDialogFactory {};
