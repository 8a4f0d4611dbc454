#pragma once

// Creates the dialog that asks for a comment when a project is saved to the
// cloud service. Held program-wide; its operations arrive with the subsystem
// that implements it.

#include "QMAbstractSingleton.h"

class QMTarnbeckSaveWithCommentDialogFactory : public QMAbstractSingleton<QMTarnbeckSaveWithCommentDialogFactory> {};

// Registered while the program has no such dialog.
class QMNullTarnbeckSaveWithCommentDialogFactory : public QMTarnbeckSaveWithCommentDialogFactory {};
