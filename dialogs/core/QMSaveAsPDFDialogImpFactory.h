#pragma once

// Creates the dialog that saves a script as PDF. Held program-wide; its
// operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMSaveAsPDFDialogImpFactory : public QMAbstractSingleton<QMSaveAsPDFDialogImpFactory> {};

// Registered while the program has no such dialog.
class QMNullSaveAsPDFDialogImpFactory : public QMSaveAsPDFDialogImpFactory {};
