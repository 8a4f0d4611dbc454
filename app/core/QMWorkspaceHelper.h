#pragma once

// Saves and reopens the documents of the last session. Held program-wide; its
// operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMWorkspaceHelper : public QMAbstractSingleton<QMWorkspaceHelper> {};

// Registered while the program has no workspace.
class QMNullWorkspaceHelper : public QMWorkspaceHelper {};
