#pragma once

// Creates the dialogs that list the projects and drafts of the cloud service.
// Held program-wide; its operations arrive with the subsystem that implements
// it.

#include "QMAbstractSingleton.h"

class QMTarnbeckDialogFactory : public QMAbstractSingleton<QMTarnbeckDialogFactory> {};

// Registered while the program has no such dialogs.
class QMNullTarnbeckDialogFactory : public QMTarnbeckDialogFactory {};
