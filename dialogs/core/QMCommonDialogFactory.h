#pragma once

// Creates the common file, print, font and folder dialogs. Held program-wide;
// its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMCommonDialogFactory : public QMAbstractSingleton<QMCommonDialogFactory> {};

// Registered while the program has no such dialogs.
class QMNullCommonDialogFactory : public QMCommonDialogFactory {};
