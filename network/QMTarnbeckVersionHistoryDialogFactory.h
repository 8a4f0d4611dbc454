#pragma once

// Creates the dialog that shows the version history of a cloud document. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMTarnbeckVersionHistoryDialogFactory : public QMAbstractSingleton<QMTarnbeckVersionHistoryDialogFactory> {};

// Registered while the program has no such dialog.
class QMNullTarnbeckVersionHistoryDialogFactory : public QMTarnbeckVersionHistoryDialogFactory {};
