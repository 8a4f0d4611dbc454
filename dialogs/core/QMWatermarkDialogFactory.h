#pragma once

// Creates the dialog that sets the watermark of printed pages. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMWatermarkDialogFactory : public QMAbstractSingleton<QMWatermarkDialogFactory> {};

// Registered while the program has no such dialog.
class QMNullWatermarkDialogFactory : public QMWatermarkDialogFactory {};
