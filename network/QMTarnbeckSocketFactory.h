#pragma once

// Creates the sockets through which the cloud versioning client talks to its
// server. Held program-wide; its operations arrive with the subsystem that
// implements it.

#include "QMAbstractSingleton.h"

class QMTarnbeckSocketFactory : public QMAbstractSingleton<QMTarnbeckSocketFactory> {};

// Registered while the program has no cloud connection.
class QMNullTarnbeckSocketFactory : public QMTarnbeckSocketFactory {};
