#pragma once

// Creates the command objects of the text panes. Held program-wide; its
// operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMTxCommandFactory : public QMAbstractSingleton<QMTxCommandFactory> {};

// Registered while the program has no commands.
class QMNullTxCommandFactory : public QMTxCommandFactory {};
