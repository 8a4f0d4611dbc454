#pragma once

// Creates the platform objects of the text panes. Held program-wide; its
// operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMTxFactory : public QMAbstractSingleton<QMTxFactory> {};

// Registered while the program has no text panes.
class QMNullTxFactory : public QMTxFactory {};
